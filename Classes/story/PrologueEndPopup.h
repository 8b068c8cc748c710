#pragma once
// The message that follows the common prologue (on to the how-to screen) or an event's
// prologue (on to that event's title screen). A layer darkening the screen with a message popup
// on it; the story scene adds it to the running scene. Only event_id decides what it says and
// does; the mode is kept as given.
#include "engine/scene/Layer.h"

class PrologueEndPopup : public zorvi::Layer {
public:
    static constexpr int MESSAGE_Z = 1000;

    // event_id -1: the common prologue.
    static PrologueEndPopup* create(int mode, int event_id);

    ~PrologueEndPopup() override;
    virtual bool init(int mode, int event_id);

    int getMode() const { return m_mode; }
    int getEventId() const { return m_eventId; }

private:
    int m_mode = 0;
    int m_eventId = -1;
};
