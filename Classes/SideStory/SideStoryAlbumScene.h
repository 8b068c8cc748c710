#pragma once
// The side-story album of one side story and hero. Its content is built by the side-story
// screens; here it is the layer and the scene factory.
#include "Classes/SideStory/SideStoryTables.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// How a side-story album screen was reached, which decides its back buttons.
enum _e_side_story_comefrom_mode : int {
    E_SIDE_STORY_COMEFROM_SIDE_SELECT = 0,   // without the character popup
    E_SIDE_STORY_COMEFROM_CHARA_SELECT = 1,  // through the character popup, or back from an episode
};

class SideStoryAlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // Logs "SideStoryAlbumScene::scene(%d, %d, %d)".
    static zorvi::Scene* scene(_e_side_story_id side, int chara_id,
                               _e_side_story_comefrom_mode mode);

    _e_side_story_id getSideStoryId() const { return m_side; }
    int getCharaId() const { return m_charaId; }
    _e_side_story_comefrom_mode getComeFromMode() const { return m_mode; }

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    int m_charaId = 0;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
};
