#pragma once
// The OK of "no need to buy hearts", owned (and deleted) by its message popup.
#include "Classes/foundation/PopupObserver.h"

class EnoughTicketPopup;

class EnoughTicketPopupCallback : public PopupObserver {
public:
    explicit EnoughTicketPopupCallback(EnoughTicketPopup* owner) : m_owner(owner) {}
    ~EnoughTicketPopupCallback() override;

    // Removes the popup (and with it the message, which deletes this observer once the
    // button's call has returned).
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

private:
    EnoughTicketPopup* m_owner;  // the layer holding the message, which outlives it
};
