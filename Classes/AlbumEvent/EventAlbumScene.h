#pragma once
// The event album of one event and hero. Only its scene factory and its layer tag exist yet;
// the screen comes with the albums.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class EventAlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // Logs "EventAlbumScene::scene(%d, %d)" (event, hero).
    static zorvi::Scene* scene(int event_id, int chara_id);

    ZORVI_CREATE_FUNC(EventAlbumScene)
};
