/*
 * Compares the stored event with the month of the synchronised clock and keeps the new-event flag.
 * init() loads the flag and the event from the settings store, update() moves the event on when
 * the month differs, and setHasNewEvent() writes field and store together so that a later init()
 * reads the same value.
 */
#include "Classes/foundation/EventManager.h"

#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

EventManager* EventManager::getInstance() {
    // Kept for the process: the first reference is never released.
    static EventManager* instance = [] {
        auto* manager = new EventManager();
        manager->init();
        return manager;
    }();
    return instance;
}

EventManager* EventManager::create() { return createAutoreleased<EventManager>(); }

EventManager::~EventManager() = default;

bool EventManager::init() {
    if (!Node::init()) return false;
    _isHasNewEvent = SettingsStore::getInstance()->getBoolForKey("is_new_event", false);
    log("load: _isHasNewEvent=%d", _isHasNewEvent ? 1 : 0);
    _testMode = false;
    // Read once: a later EventUtils::setEventId() changes the store but not this copy.
    _eventIndex = EventUtils::getEventIndexFromId(EventUtils::getEventId());
    return true;
}

void EventManager::update(float) {
    if (_testMode) return;
    const int month = TimeManager::getInstance()->getTime().tm_mon;
    // tm_mon runs from 0 to 11, like the index: with index 3 nothing happens in April (3), while
    // in May (4) the index becomes 4 and the flag is raised.
    if (_eventIndex != 0) {
        if (_eventIndex == month) return;
        _eventIndex = month;
        setHasNewEvent(true);
    } else {
        // Index 0 counts as not known yet: the first check announces nothing.
        _eventIndex = month;
        setHasNewEvent(false);
    }
    SettingsStore::getInstance()->setIntegerForKey("select_event_id",
                                                   EventUtils::getEventIdFormIndex(_eventIndex));
}

bool EventManager::isHasNewEvent() const { return _isHasNewEvent; }

void EventManager::setHasNewEvent(bool hasNewEvent) {
    log("_isHasNewEvent=%d", hasNewEvent ? 1 : 0);
    SettingsStore::getInstance()->setBoolForKey("is_new_event", hasNewEvent);
    _isHasNewEvent = hasNewEvent;
}

void EventManager::setTestMode(bool testMode) { _testMode = testMode; }
