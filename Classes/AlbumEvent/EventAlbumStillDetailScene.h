#pragma once
// One opened still of a hero's event story, full screen, with saving into the gallery folder:
// the still viewer (StillDetailLayer) showing "Album/Event/Still/event_still_<event>_<hero>_<NN>.jpg"
// (event id 0-11), saving the English high-definition picture of that name as
// "event_<month>_<hero>_<NN>.jpg" (month = event id + 1) and going back to
// EventAlbumScene(event, hero) on its still tab. Its save result waits in its own slot.
#include "Classes/Album/StillDetailLayer.h"
#include "Classes/foundation/StoryTables.h"

class EventAlbumStillDetailScene : public StillDetailLayer {
public:
    // The result of the last save press of an event viewer that no frame has shown yet.
    static StillSaver::Result isShowPopup;

    // A new scene holding create(event, chara) tagged 10007 with still `still` (from 1); the
    // scene is empty when the layer cannot be made.
    static zorvi::Scene* scene(_e_event_id event, int chara, int still);
    // Null when init fails (an event outside 0-11 or a hero outside 0-3).
    static EventAlbumStillDetailScene* create(_e_event_id event, int chara);
    bool init(_e_event_id event, int chara);

    // Only logs; no button is bound to it.
    void onBtnGoFaq(zorvi::Ref* sender);

    _e_event_id getEventId() const { return m_eventId; }

protected:
    const char* logName() const override { return "EventAlbumStillDetailScene"; }
    std::string stillPicture() const override;
    std::string savedSource() const override;
    std::string savedFileName() const override;
    zorvi::Scene* albumScene() const override;
    StillSaver::Result& pendingResult() const override { return isShowPopup; }

private:
    // "<number>_<hero>_<NN>".
    std::string stillName(int number) const;

    _e_event_id m_eventId = E_EVENT_ID_JANUARY;
};
