#pragma once
// The still tab of the side-story album: one side story's stills for one hero, four to a row
// (rows of 180 design units, the last row centred). A still is opened when a chapter that
// opens it counts as unlocked (the chapter table or a ticket); opened stills show their
// thumbnail "Album/Side/Thumbnail/zorviforeign_<hero>_<folder>_<still>.png" and open the
// side-story still viewer, the album then coming back on its still tab; the others show
// "Album/still_icon_unknown.jpg" and ignore touches. Without stills the tab says so in its
// middle. Like the main grid it asks for the storage permission the viewer's saving needs.
#include <vector>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumStillTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 180;

    static SideStoryAlbumStillTableView* create(_e_side_story_id side, int chara, int height,
                                                _e_side_story_comefrom_mode mode);
    // A scene holding only such a grid; nothing calls it.
    static zorvi::Scene* scene(_e_side_story_id side, int chara, int height, _e_side_story_comefrom_mode mode);
    bool init(_e_side_story_id side, int chara, int height, _e_side_story_comefrom_mode mode);

    int numberOfCellsInTableView(zorvi::TableView*) override { return stillRowCount(m_stillNum); }

    // Leaves for the still viewer of still s.
    void onActionStill(int still);

    int getStillNum() const { return m_stillNum; }
    bool isStillOpened(int still) const;

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onItemTouched(int tag) override;

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
    int m_stillNum = 0;
    std::vector<int> m_opened;  // entry s - 1: 1 when still s is opened
};
