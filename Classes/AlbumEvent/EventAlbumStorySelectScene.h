#pragma once
// The event album's episode tiles of one part. Only its scene factory and its layer tag exist
// yet; the screen comes with the albums.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class EventAlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // Logs "EventAlbumStorySelectScene::scene(%d, %d, %d, %d)" (event, hero, part, route).
    static zorvi::Scene* scene(int event_id, int chara_id, int part, int sub);

    ZORVI_CREATE_FUNC(EventAlbumStorySelectScene)
};
