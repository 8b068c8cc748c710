#pragma once
// The event album's episode-tile screen of one part (for the event made of sub-events: one
// sub-event) of a hero: the hero's header base with the part's title on it (the main album's
// chapter header of that number, route 1), the frame, the tile list (tag 20002) and the back
// button, which leads to the event album on its story tab (building this screen stores
// "album_old_tab" = 0). Replays of its tiles come back here.
#include "Classes/Album/AlbumScreenLayer.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumStorySelectScene : public AlbumScreenLayer {
public:
    static constexpr int TAG = 10008;
    static constexpr int LIST_TAG = 20002;

    // Logs "EventAlbumStorySelectScene::scene(%d, %d, %d, %d)".
    static zorvi::Scene* scene(_e_event_id event_id, int chara_id, int part, int route);
    // Null when init fails (an event outside 0-11).
    static EventAlbumStorySelectScene* create(_e_event_id event_id, int chara_id, int part, int route);
    bool init(_e_event_id event_id, int chara_id, int part, int route);

    _e_event_id getEventId() const { return m_eventId; }
    int getPart() const { return m_part; }
    int getRoute() const { return m_route; }

protected:
    zorvi::Scene* backScene() override;

private:
    _e_event_id m_eventId = E_EVENT_ID_JANUARY;
    int m_part = 1;
    int m_route = 1;
};
