#pragma once
// A side story's episode tiles. Its content is built by the side-story screens; here it is the
// layer and the scene factory.
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SideStoryAlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // prologue: the tiles of the side story's prologue rather than of the hero's chapter.
    // Logs "SideStoryAlbumStorySelectScene::scene(%d, %d, %d, %d, %d)".
    static zorvi::Scene* scene(_e_side_story_id side, int chara_id, int chapter, bool prologue,
                               _e_side_story_comefrom_mode mode);

    _e_side_story_id getSideStoryId() const { return m_side; }
    int getCharaId() const { return m_charaId; }
    int getChapter() const { return m_chapter; }
    bool isPrologue() const { return m_prologue; }
    _e_side_story_comefrom_mode getComeFromMode() const { return m_mode; }

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    int m_charaId = 0;
    int m_chapter = 1;
    bool m_prologue = false;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
};
