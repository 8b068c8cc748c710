#pragma once
// The button handler of the prologue-end message, owned (and deleted) by the message popup.
#include "Classes/foundation/PopupObserver.h"

class PrologueEndPopup;

class PrologueEndPopupCallback : public PopupObserver {
public:
    explicit PrologueEndPopupCallback(PrologueEndPopup* owner) : m_owner(owner) {}
    ~PrologueEndPopupCallback() override;

    // OK: records the end of the prologue and fades (0.3 s) to what follows it. Every button
    // closes the message.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

private:
    PrologueEndPopup* m_owner;  // the layer holding the message, which outlives it
};
