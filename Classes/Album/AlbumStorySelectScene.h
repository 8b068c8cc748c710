#pragma once
// The album's episode tiles of one chapter and route. Only its scene factory and its layer
// tag exist yet; the screen comes with the albums.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class AlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // Logs "AlbumStorySelectScene::scene(%d, %d, %d)" (hero, chapter, route).
    static zorvi::Scene* scene(int chara_id, int scenario_num, int scenario_sub_num);

    ZORVI_CREATE_FUNC(AlbumStorySelectScene)
};
