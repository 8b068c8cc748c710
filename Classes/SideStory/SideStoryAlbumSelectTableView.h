#pragma once
// The list inside the side-story list popup: one row of 231 design units per side story of
// createSideStoryList(E_SIDE_STORY_LIST_TYPE_HAS_UNLOCK_FIRST), as wide as the popup's window
// and with no background of its own. A row shows the side story's banner
// "Album/SideSelect/zorviforeign_side_<id + 1>.png" at 0.9 with its lock-state icon and, while
// the side story has not been viewed in the album, the new mark; under the banner the outline
// button. Lock icons and new marks are those of the moment the list was made.
//
// Touches: the table takes them at the popup's priority (-128); the layer's own touch-began
// (priority 0, so only the popup hands it a touch) keeps the window point where the touch
// began. A touched row plays the OK sound whatever is hit; the banner or the outline button
// under that point acts: the banner marks the side story viewed, redraws the title's badge
// when the title is the running screen, and the list goes, handing the side story to its
// popup; the outline button hides the popup and shows the side story's synopsis with a back
// button, whose back shows the popup again as it was and whose close closes the popup too.
// No row takes a highlight.
//
// Rendering thread.
#include <vector>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/SideStory/SideStoryArasuziPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"

// What a side-story list is shown for; the album is the only one used.
enum _e_side_story_mode : int {
    E_SIDE_STORY_MODE_ALBUM = 1,
};

class SideStoryAlbumSelectModalLayer;

class SideStoryAlbumSelectTableView : public AlbumTableView, public SideStoryArasuziPopupListener {
public:
    static constexpr int ROW_HEIGHT = 231;
    static constexpr int CELL_TAG = 100;
    static constexpr int BANNER_TAG_BASE = 10000;   // + side-story id
    static constexpr int OUTLINE_TAG_BASE = 20000;  // + side-story id
    static constexpr int LOCK_ICON_TAG = 102;       // on the banner
    static constexpr int NEW_MARK_TAG = 103;        // on the banner

    // `width` and `height` in whole points; the table is one point taller.
    static SideStoryAlbumSelectTableView* create(int width, int height, _e_side_story_mode mode);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(int width, int height, _e_side_story_mode mode);
    bool init(int width, int height, _e_side_story_mode mode);

    // Keeps the window point of the touch.
    bool onTouchBegan(zorvi::Touch* touch) override;
    int numberOfCellsInTableView(zorvi::TableView*) override { return static_cast<int>(m_ids.size()); }
    void tableCellTouched(zorvi::TableView* table, zorvi::TableViewCell* cell) override;

    // A banner was touched: viewed, the title's badge, then the popup opens the side story.
    void onActionAlbum(_e_side_story_id side);
    // An outline button was touched: the synopsis over the hidden popup.
    void onActionArasuzi(_e_side_story_id side);
    // Logs the sender's tag; nothing uses it.
    void menuOutlineCallBack(zorvi::Ref* sender);

    // The synopsis' back and close buttons.
    void onClickBtnBack() override;
    void onClickBtnClose() override;

    const std::vector<int>& getSideStoryList() const { return m_ids; }
    _e_side_story_mode getMode() const { return m_mode; }
    // The row's node of that tag (banner or outline base + id); null when the row is not shown.
    zorvi::Node* rowNode(int idx, int tag) const;

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    int listTouchPriority() const override { return -128; }
    float listWidth() const override { return static_cast<float>(m_width); }
    bool hasBackground() const override { return false; }

private:
    // The popup holding this list (the parent of its window); null outside one.
    SideStoryAlbumSelectModalLayer* popup() const;

    int m_width = 0;
    _e_side_story_mode m_mode = E_SIDE_STORY_MODE_ALBUM;
    std::vector<int> m_ids;
    zorvi::Vec2 m_point;  // window coordinates, where the touch began
};
