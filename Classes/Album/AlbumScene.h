#pragma once
// The main album of one hero. Only its scene factory and its layer tag exist yet; the screen
// comes with the albums.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class AlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // A scene holding a new album layer of hero `chara_id` (0-3) tagged TAG. Logs
    // "AlbumScene::scene(%d)".
    static zorvi::Scene* scene(int chara_id);

    ZORVI_CREATE_FUNC(AlbumScene)
};
