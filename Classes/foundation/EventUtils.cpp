/*
 * Reads and writes story mode, current event and notice bookkeeping in the settings store, and
 * decides from them whether an event notice is due. The functions hold no state themselves, so a
 * getter sees the last value stored. The notice count is raised by
 * updateShowEventStoryNotifyPopupAfterCount() and used up by showEventStoryDescPopupIfNeed(),
 * which also takes the new-event flag from EventManager and clears it after use.
 */
#include "Classes/foundation/EventUtils.h"

#include "Classes/foundation/EventManager.h"
#include "Classes/home/EventDetailPopup.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

SettingsStore* settings() { return SettingsStore::getInstance(); }

// One key per event, so event 3 has its own "prologue_state_event3"; changing the text would lose
// the entries already stored.
std::string prologueKey(int event) { return "prologue_state_event" + std::to_string(event); }

const char* const kNotifyCountKey = "event_show_notify_popup_after_count";
const char* const kShowOpenPopupKey = "is_event_story_is_show_open_popup";

void showEventDetailPopup(Node* parent, EventDetailPopupListener* listener,
                          _e_event_detail_popup_header_type_ header) {
    EventDetailPopup* popup = EventDetailPopup::create();
    if (!popup) return;
    popup->setHeaderType(header);
    popup->setListener(listener);
    popup->parentNode = parent;
    popup->show();
}

}  // namespace

int EventUtils::getModeEvent() { return settings()->getIntegerForKey("select_typeof_story", E_MODE_MAIN); }

void EventUtils::setModeEvent(_e_mode_type mode) { settings()->setIntegerForKey("select_typeof_story", mode); }

int EventUtils::getEventId() { return settings()->getIntegerForKey("select_event_id", 0); }

int EventUtils::getEventIndex() { return getEventId(); }

void EventUtils::setEventId(_e_event_id event) { settings()->setIntegerForKey("select_event_id", event); }

int EventUtils::getEventIndexFromId(int id) { return id; }

int EventUtils::getEventIdFormIndex(int index) { return index >= 0 && index < EVENT_NUM ? index : -1; }

bool EventUtils::isEnterEvent(int event) { return settings()->getIntegerForKey(prologueKey(event), 0) != 0; }

void EventUtils::setEnterEvent(int event) { settings()->setIntegerForKey(prologueKey(event), 1); }

int EventUtils::getShowEventStoryNotifyPopupAfterCount() { return settings()->getIntegerForKey(kNotifyCountKey, 0); }

void EventUtils::setShowEventStoryNotifyPopupAfterCount(int count) {
    settings()->setIntegerForKey(kNotifyCountKey, count);
}

// With fewer than 2 login days the count stands still; from then on three calls take it from 0 to
// 3, where the notice check acts on it.
void EventUtils::updateShowEventStoryNotifyPopupAfterCount() {
    if (settings()->getIntegerForKey("continue_login_days", 0) >= 2)
        setShowEventStoryNotifyPopupAfterCount(getShowEventStoryNotifyPopupAfterCount() + 1);
}

// True means the opening notice has already been shown, not that it is due.
bool EventUtils::isShowOpenPopup() { return settings()->getBoolForKey(kShowOpenPopupKey, false); }

void EventUtils::setShowOpenPopup(bool shown) { settings()->setBoolForKey(kShowOpenPopupKey, shown); }

bool EventUtils::showEventStoryDescPopupIfNeed(Node* parent, EventDetailPopupListener* listener) {
    const int loginDays = settings()->getIntegerForKey("continue_login_days", 0);
    const int count = getShowEventStoryNotifyPopupAfterCount();
    const bool entered = isEnterEvent(getEventId());
    const bool openShown = isShowOpenPopup();
    log("**************** after count = %d, isEnterEvent = %d, isShowOpenPopup = %d", count,
        entered ? 1 : 0, openShown ? 1 : 0);

    // The opening notice comes first: until it has been shown, neither the new-event flag nor the
    // count can bring up another notice.
    if (!openShown) {
        if (loginDays < 2) return false;
        log("EventDetailPopup: NewOpen");
        showEventDetailPopup(parent, listener, E_EVENT_DETAIL_HEADER_EVENT_OPEN);
        setShowOpenPopup(true);
        setShowEventStoryNotifyPopupAfterCount(0);
        return true;
    }
    // Depends on neither the count nor the prologue state; clearing the flag afterwards keeps the
    // next call from showing the same notice again.
    if (EventManager::getInstance()->isHasNewEvent()) {
        log("EventDetailPopup: NewOpen 2");
        showEventDetailPopup(parent, listener, E_EVENT_DETAIL_HEADER_EVENT_OPEN);
        setShowEventStoryNotifyPopupAfterCount(0);
        EventManager::getInstance()->setHasNewEvent(false);
        return true;
    }
    if (count < 3) return false;
    bool shown = false;
    if (!entered) {
        log("EventDetailPopup: NewEvent");
        showEventDetailPopup(parent, listener, E_EVENT_DETAIL_HEADER_NEW_EVENT);
        shown = true;
    }
    // Reset even when nothing was shown: at count 3 with the prologue entered the result is false,
    // and the count has to climb from 0 to 3 again before the next try.
    setShowEventStoryNotifyPopupAfterCount(0);
    return shown;
}

std::string EventUtils::makeEventString(int n) { return "event" + std::to_string(n); }

std::string EventUtils::makeCharaName(int index) {
    return index >= 0 && index < STORY_CHARA_NUM ? g_character_names[index] : "";
}

int EventUtils::getMainCharaId() { return settings()->getIntegerForKey("select_character_id", 0); }

int EventUtils::getEventCharaId() {
    const int chara = settings()->getIntegerForKey("select_event_character_id", 0);
    log("getEventCharaId::%d", chara);
    return chara;
}
