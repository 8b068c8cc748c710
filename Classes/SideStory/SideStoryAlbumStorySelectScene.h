#pragma once
// A side story's episode tiles of one chapter (or of its prologue) for one hero: the hero's
// header base with the chapter's title "Album/Story/Detail/zorviforeign_album_story_header_<chapter file>.png"
// on it, the frame, the tile list (tag 20002) and the back button, which leads to the
// side-story album of the same side story, hero and come-from mode on its story tab (building
// this screen stores "album_old_tab" = 0). Episodes played from here come back here. The top
// music plays in every story mode, and the screen always asks for the text advert.
#include "Classes/Album/AlbumScreenLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumStorySelectScene : public AlbumScreenLayer {
public:
    static constexpr int TAG = 10008;
    static constexpr int LIST_TAG = 20002;

    // prologue: the tiles of the side story's prologue rather than of the hero's chapter.
    // Logs "SideStoryAlbumStorySelectScene::scene(%d, %d, %d, %d, %d)".
    static zorvi::Scene* scene(_e_side_story_id side, int chara_id, int chapter, bool prologue,
                               _e_side_story_comefrom_mode mode);
    // Null when init fails (a side story outside 0-12 or a chapter outside 1-4).
    static SideStoryAlbumStorySelectScene* create(_e_side_story_id side, int chara_id, int chapter, bool prologue,
                                                  _e_side_story_comefrom_mode mode);
    bool init(_e_side_story_id side, int chara_id, int chapter, bool prologue, _e_side_story_comefrom_mode mode);

    _e_side_story_id getSideStoryId() const { return m_side; }
    int getChapter() const { return m_chapter; }
    bool isPrologue() const { return m_prologue; }
    _e_side_story_comefrom_mode getComeFromMode() const { return m_mode; }

protected:
    zorvi::Scene* backScene() override;
    int enterBgm() const override;

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    int m_chapter = 1;
    bool m_prologue = false;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
};
