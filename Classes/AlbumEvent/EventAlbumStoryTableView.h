#pragma once
// The story tab of an event album: whole rows of 94 design units, one per part of the event
// (five for an event of one story set, one per sub-event for an event made of sub-events),
// after a prologue row when the event's prologue has an episode. A part row is enabled when one
// of its episodes (up to the part's episode count) was read (record 2) when the list was made;
// touching it opens that part's episode tiles. The prologue row is always enabled and replays
// the event prologue at once, ending in this hero's event album. Disabled rows are greyed
// (black at alpha 156) and inert.
#include <array>
#include <string>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumStoryTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 94;
    static constexpr int EPISODES_READ = 8;  // episodes read per part

    static EventAlbumStoryTableView* create(_e_event_id event, int chara, int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(_e_event_id event, int chara, int height);
    bool init(_e_event_id event, int chara, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override;
    bool isRowEnabled(int row) const override;

    // Replays the event prologue.
    void startPrologue();
    // Leaves for the episode tiles of (part, route).
    void moveStoryScene(int part, int route);

    bool hasPrologue() const { return m_hasPrologue; }
    // The part a row shows; 0 for the prologue row.
    int partOfRow(int row) const { return m_hasPrologue ? row : row + 1; }

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onRowTouched(int row) override;

private:
    _e_event_id m_event = E_EVENT_ID_JANUARY;
    std::string m_name;
    bool m_hasPrologue = false;
    int m_partNum = 0;
    // By part - 1 and episode - 1: 2 when the episode was read, else 0.
    std::array<std::array<int, EPISODES_READ>, EVENT_PART_NUM> m_read{};
};
