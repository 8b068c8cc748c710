#pragma once
// The buttons of the continue-the-story question, owned (and deleted) by its message popup.
#include "Classes/foundation/PopupObserver.h"

class StoryCheckPopup;

class StoryCheckPopupCallback : public PopupObserver {
public:
    explicit StoryCheckPopupCallback(StoryCheckPopup* owner) : m_owner(owner) {}
    ~StoryCheckPopupCallback() override;

    // Closes the message and removes the popup; this observer is deleted once the button's
    // call has returned.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

private:
    StoryCheckPopup* m_owner;  // the layer holding the message, which outlives it
};
