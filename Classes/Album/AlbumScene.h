#pragma once
// One hero's main album, with two tabs: the story tab holds the chapter list (tag 20001), the
// still tab the still grid (tag 20002), each under its header (tag 30001). The tab shown when
// the screen is built is "album_old_tab": 0 the story tab, anything else the still tab; the
// other screens write it (the still viewer 1, the episode tiles and the title 0), this screen
// only before it opens the character selector. Touching the tab on view rebuilds nothing; the
// other tab is built anew from the settings store.
//
// The to-title button, the back key and "EVENT_KEY_BACK" lead back to the title of the current
// mode (the main title, or the current event's); the to-character button opens the character
// selector over the album.
#include "Classes/Album/AlbumScreenLayer.h"
#include "engine/scene/MenuItemToggle.h"

class AlbumScene : public AlbumScreenLayer {
public:
    static constexpr int TAG = 10006;
    static constexpr int STORY_LIST_TAG = 20001;
    static constexpr int STILL_LIST_TAG = 20002;
    static constexpr int HEADER_TAG = 30001;
    static constexpr int SELECTOR_Z = 1000;

    // A new scene holding the album of hero chara_id (0-3). Logs "AlbumScene::scene(%d)".
    static zorvi::Scene* scene(int chara_id);
    static AlbumScene* create(int chara_id);
    bool init(int chara_id);

    void toggleActionMenu1(zorvi::Ref* sender);
    void toggleActionMenu2(zorvi::Ref* sender);
    // Called after the toggle `sender` changed its item; type 1 the story tab, 2 the still tab.
    void menuAction(zorvi::Ref* sender, int type);
    void onBtnBackChara(zorvi::Ref* sender);

    zorvi::MenuItemToggle* getStoryToggle() const { return m_storyToggle; }
    zorvi::MenuItemToggle* getStillToggle() const { return m_stillToggle; }

protected:
    zorvi::Scene* backScene() override;
    void onLeaveBack() override;

private:
    // The tab's list and header in place of the other tab's.
    void showTab(int type);
    zorvi::MenuItemToggle* createToggle(const char* format, void (AlbumScene::*handler)(zorvi::Ref*));

    zorvi::MenuItemToggle* m_storyToggle = nullptr;  // children of the tab menu
    zorvi::MenuItemToggle* m_stillToggle = nullptr;
};
