#pragma once
// The episode tiles of one event part (or sub-event) of a hero: 2 rows of 118 design units,
// five tiles a row, tile t = 5 x row + column for t up to the part's episode count. Tile 0 is
// the advert wall; tile t >= 1 is episode t, greyed and inert while unread. A read episode
// replays with the first ending's flags ("flag1" under "album_story_flag") and love point
// (100), and the replay comes back to these tiles. Tile 0 and read tiles take the touch veil.
#include <string>
#include <vector>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumStorySelectTableView : public AlbumTableView {
public:
    static constexpr int ROW_NUM = 2;
    static constexpr int ROW_HEIGHT = 118;

    static EventAlbumStorySelectTableView* create(_e_event_id event, int chara, int part, int route, int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(_e_event_id event, int chara, int part, int route, int height);
    bool init(_e_event_id event, int chara, int part, int route, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return ROW_NUM; }

    // Replays episode e.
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
    std::string recordKey(int episode) const;

    _e_event_id m_event = E_EVENT_ID_JANUARY;
    int m_part = 1;
    int m_route = 1;
    int m_episodeNum = 0;
    std::vector<int> m_status;  // entry e - 1: 2 when episode e was read, else 0
};
