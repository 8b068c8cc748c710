#pragma once
// The buttons of the heart-shop warning, owned (and deleted) by its message popup.
#include "Classes/foundation/PopupObserver.h"

class TicketPopup;

class TicketPopupCallback : public PopupObserver {
public:
    explicit TicketPopupCallback(TicketPopup* owner) : m_owner(owner) {}
    ~TicketPopupCallback() override;

    // OK opens the heart shop; every button then removes the warning (and with it the
    // message, which deletes this observer once the button's call has returned).
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

private:
    TicketPopup* m_owner;  // the layer holding the message, which outlives it
};
