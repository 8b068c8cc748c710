#pragma once
// The album of one monthly event for one hero, on the two-tab album screen: the story tab holds
// the event's parts list, the still tab its still grid, under
// "Album/Event/event_album_header_story_<hero>.jpg" and "..._still_<hero>.jpg" with the event's
// title on the header (its right edge 20 design units inside the header's, its centre 90 below
// the header's top). The to-title button, the back key and "EVENT_KEY_BACK" lead back to the
// title of the stored story mode; the event button (6 design units right of the to-title
// button and drawn above it) opens the event selector, the character button the character
// selector for this event. Both store "album_old_tab" = 0 first, so an album opened from
// them shows the story tab.
#include "Classes/Album/AlbumTabScreenLayer.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumScene : public AlbumTabScreenLayer {
public:
    static constexpr int TAG = 10006;

    // A new scene holding create(event, hero) tagged 10006. Logs "EventAlbumScene::scene(%d, %d)".
    static zorvi::Scene* scene(_e_event_id event_id, int chara_id);
    // Null when init fails (an event outside 0-11).
    static EventAlbumScene* create(_e_event_id event_id, int chara_id);
    bool init(_e_event_id event_id, int chara_id);

    void onBtnBackEvent(zorvi::Ref* sender);
    void onBtnBackChara(zorvi::Ref* sender);

    _e_event_id getEventId() const { return m_eventId; }

protected:
    zorvi::Node* createTabList(bool still, int height) override;
    zorvi::Node* createTabHeader(bool still) override;

private:
    _e_event_id m_eventId = E_EVENT_ID_JANUARY;
};
