#pragma once
// The still tab of an event album: the hero's stills of the event four to a row (rows of 180
// design units, the last row centred), a thumbnail for every still a read episode of parts 1-5
// (episodes 1-8) opened and the placeholder "Album/still_icon_unknown.jpg" for the others.
// Touching an opened still opens the event still viewer; the album then comes back on its
// still tab ("album_old_tab" = 1). Unlike the main grid it asks for no storage permission.
#include <vector>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumStillTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 180;
    static constexpr int EPISODES_READ = 8;

    static EventAlbumStillTableView* create(_e_event_id event, int chara, int height);
    // A scene holding only such a grid; nothing calls it.
    static zorvi::Scene* scene(_e_event_id event, int chara, int height);
    bool init(_e_event_id event, int chara, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return stillRowCount(m_stillNum); }

    // Leaves for the still viewer of still v.
    void onActionStill(int still);

    int getStillNum() const { return m_stillNum; }
    // Whether still v (from 1) is opened.
    bool isStillOpened(int still) const;

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onItemTouched(int tag) override;

private:
    _e_event_id m_event = E_EVENT_ID_JANUARY;
    int m_stillNum = 0;
    std::vector<int> m_opened;  // entry v - 1: 1 when still v is opened
};
