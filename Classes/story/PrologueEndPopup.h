#pragma once
// The message that follows the common prologue (on to the how-to screen) or an event's
// prologue (on to that event's title screen). A layer darkening the screen with a message popup
// on it; the story scene adds it to the running scene. Only event_id decides what it says and
// does; the mode is kept as given. Like the other modal popups it claims and swallows every
// touch at priority -128 while it is in the scene graph (its message's OK, at -130, comes
// first), so the story below takes none.
#include "engine/scene/Layer.h"

class PrologueEndPopup : public zorvi::Layer {
public:
    static constexpr int MESSAGE_Z = 1000;

    // event_id -1: the common prologue.
    static PrologueEndPopup* create(int mode, int event_id);

    ~PrologueEndPopup() override;
    virtual bool init(int mode, int event_id);
    bool onTouchBegan(zorvi::Touch* touch) override;

    int getMode() const { return m_mode; }
    int getEventId() const { return m_eventId; }

private:
    int m_mode = 0;
    int m_eventId = -1;
};
