#pragma once
// Holds the flag that a new monthly event has started ("is_new_event") and can derive the
// current event from the month of the synchronised clock.
//
// The month check is the per-frame update. The singleton is never given a per-frame update,
// so the check runs only when someone calls update(); until then "select_event_id" keeps its
// stored value and "is_new_event" is never raised by it.
#include "engine/scene/Node.h"

class EventManager : public zorvi::Node {
public:
    // Created on first use and kept for the process; never placed in a scene.
    static EventManager* getInstance();
    // A new instance handed to the release pool.
    static EventManager* create();

    ~EventManager() override;
    bool init() override;
    // The month check.
    void update(float dt) override;

    bool isHasNewEvent() const;
    void setHasNewEvent(bool hasNewEvent);
    // While set, the month check does nothing.
    void setTestMode(bool testMode);

private:
    bool _isHasNewEvent = false;
    int _eventIndex = 0;
    bool _testMode = false;
};
