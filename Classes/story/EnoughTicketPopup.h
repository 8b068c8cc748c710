#pragma once
// Shown in place of the heart shop when the owned hearts and the daily story count already
// cover every story ("no need to buy hearts"); its OK only removes it.
//
// A layer dimming the screen with a message popup on it (z MESSAGE_Z), modal like
// TicketPopup: it swallows every touch at priority -128 while in the scene graph.
#include "Classes/story/TicketPopupSupport.h"
#include "engine/scene/Layer.h"

class PopupModalLayer;

class EnoughTicketPopup : public zorvi::Layer {
public:
    static constexpr int MESSAGE_Z = ticket_popup_support::kMessageZ;

    ZORVI_CREATE_FUNC(EnoughTicketPopup)

    ~EnoughTicketPopup() override;
    bool init() override;
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Null when it could not be made.
    PopupModalLayer* getMessage() const;
};
