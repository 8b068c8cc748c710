#pragma once
// The episode tiles of one chapter (or one ending route of chapter 20) of a hero's main story:
// 4 rows of 118 design units, five tiles a row, tile t = 5 x row + column for t up to the
// episode count. Tile 0 is the advert wall; tile t >= 1 is episode t, greyed and inert while
// unread. A read episode replays, or opens the bonus choice over the tiles at a bonus point
// (the tiles stay). Tile 0 and read tiles take the touch veil.
//
// A replay stores the ending's flags under "album_story_flag" ("flag1", "flag2", "" for routes
// 1-3 of chapter 20, "" elsewhere) and passes the ending's love point (100, 90, 0; 0
// elsewhere).
#include <vector>

#include "Classes/Album/AlbumTableView.h"

class AlbumStorySelectTableView : public AlbumTableView {
public:
    static constexpr int ROW_NUM = 4;
    static constexpr int ROW_HEIGHT = 118;
    static constexpr int BONUS_POPUP_Z = 1000;

    static AlbumStorySelectTableView* create(int chara, int chapter, int route, int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(int chara, int chapter, int route, int height);
    bool init(int chara, int chapter, int route, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return ROW_NUM; }

    // Replays episode e, or opens the bonus choice at a bonus point.
    void onActionStory(int episode);
    // Shows the advert wall.
    void onActionAd();

    int getEpisodeNum() const { return m_episodeNum; }
    bool isRead(int episode) const;

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onItemTouched(int tag) override;
    bool isItemHighlighted(int tag) const override { return tag == 0 || isRead(tag); }

private:
    int m_chapter = 1;
    int m_route = 1;
    int m_episodeNum = 0;
    std::vector<int> m_status;  // entry e - 1: 2 when episode e was read, else 0
};
