#pragma once
// Story mode and the current monthly event, kept in the settings store.
//
// Keys (type, default): "select_typeof_story" (int, 1), "select_event_id" (int, 0),
// "select_character_id" (int, 0), "select_event_character_id" (int, 0),
// "prologue_state_event%d" (int, 0), "event_show_notify_popup_after_count" (int, 0),
// "is_event_story_is_show_open_popup" (bool, false); "continue_login_days" (int, 0) is
// only read. Event index and event id are the same number (0-11).
#include <string>

#include "Classes/foundation/StoryTables.h"

namespace zorvi {
class Node;
}
class EventDetailPopupListener;

enum _e_mode_type : int {
    E_MODE_MAIN = 1,
    E_MODE_EVENT = 2,
};

class EventUtils {
public:
    static int getModeEvent();
    static void setModeEvent(_e_mode_type mode);

    // Both read "select_event_id".
    static int getEventId();
    static int getEventIndex();
    static void setEventId(_e_event_id event);

    static int getEventIndexFromId(int id);
    // The index for 0-11, otherwise -1.
    static int getEventIdFormIndex(int index);

    // Whether the event's prologue has been entered.
    static bool isEnterEvent(int event);
    static void setEnterEvent(int event);

    static int getShowEventStoryNotifyPopupAfterCount();
    static void setShowEventStoryNotifyPopupAfterCount(int count);
    // The daily step: +1 when "continue_login_days" is 2 or more.
    static void updateShowEventStoryNotifyPopupAfterCount();

    static bool isShowOpenPopup();
    static void setShowOpenPopup(bool shown);

    // Shows the event notice on `parent` when it is due; true when a notice was shown.
    static bool showEventStoryDescPopupIfNeed(zorvi::Node* parent, EventDetailPopupListener* listener);

    static std::string makeEventString(int n);
    // Entry `index` of g_character_names; "" outside 0-4.
    static std::string makeCharaName(int index);
    static int getMainCharaId();
    static int getEventCharaId();
};
