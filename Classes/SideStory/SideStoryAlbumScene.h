#pragma once
// The side-story album of one side story and hero. Only its scene factory and its layer tag
// exist yet; the screen comes with the side stories.
#include "Classes/SideStory/SideStoryTables.h"
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

// How a side-story album screen was reached; it decides the screen's back buttons.
enum _e_side_story_comefrom_mode : int {
    E_SIDE_STORY_COMEFROM_SIDE_SELECT = 0,
    E_SIDE_STORY_COMEFROM_CHARA_SELECT = 1,
};

class SideStoryAlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // Logs "SideStoryAlbumScene::scene(%d, %d, %d)" (side story, hero, come-from mode).
    static zorvi::Scene* scene(_e_side_story_id side_story_id, int chara_id,
                               _e_side_story_comefrom_mode mode);

    ZORVI_CREATE_FUNC(SideStoryAlbumScene)
};
