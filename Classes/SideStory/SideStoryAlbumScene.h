#pragma once
// The album of one side story for one hero, on the two-tab album screen: the story tab holds
// the chapter list, the still tab the still grid, under
// "Album/Side/zorviforeign_album_header_story_<hero>.jpg" and "..._still_<hero>.jpg" with the
// side story's title on the header (its right edge 20 design units inside the header's, its
// centre 90 below the header's top; size 22 when the screen is built, 24 after a tab switch).
// Opening it marks the side story viewed.
//
// The to-title button, the back key and "EVENT_KEY_BACK" lead back to the main title, also in
// event mode, through one fade. Reached without the character popup (mode 0) the screen has
// the to-title and to-list buttons; reached through it, or back from a played episode
// (mode 1), also the to-character button, with the to-list button drawn over the to-title
// one. Both store "album_old_tab" = 0 and open their popup over the album. Entering switches
// the title screen's movie balloon off. The screen takes no touches of its own.
#include "Classes/Album/AlbumTabScreenLayer.h"
#include "Classes/SideStory/SideStoryTables.h"

// How a side-story album screen was reached, which decides its back buttons.
enum _e_side_story_comefrom_mode : int {
    E_SIDE_STORY_COMEFROM_SIDE_SELECT = 0,   // without the character popup
    E_SIDE_STORY_COMEFROM_CHARA_SELECT = 1,  // through the character popup, or back from an episode
};

class SideStoryAlbumScene : public AlbumTabScreenLayer {
public:
    static constexpr int TAG = 10006;

    // A new scene holding create(side, hero, mode) tagged 10006.
    // Logs "SideStoryAlbumScene::scene(%d, %d, %d)".
    static zorvi::Scene* scene(_e_side_story_id side, int chara_id, _e_side_story_comefrom_mode mode);
    // Null when init fails (a side story outside 0-12).
    static SideStoryAlbumScene* create(_e_side_story_id side, int chara_id, _e_side_story_comefrom_mode mode);
    bool init(_e_side_story_id side, int chara_id, _e_side_story_comefrom_mode mode);

    void onEnter() override;

    void onBtnBackSideStory(zorvi::Ref* sender);
    void onBtnBackChara(zorvi::Ref* sender);
    // The story tab at (0, 194), z 2, tag 20001; nothing calls it.
    void createSideStoryAlbumTableView();

    _e_side_story_id getSideStoryId() const { return m_side; }
    _e_side_story_comefrom_mode getComeFromMode() const { return m_mode; }

protected:
    zorvi::Node* createTabList(bool still, int height) override;
    zorvi::Node* createTabHeader(bool still) override;
    zorvi::Scene* backScene() override;
    int enterBgm() const override;

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
    bool m_built = false;  // the title is drawn larger once the screen stands
};
