#pragma once
// The warning before the heart shop: "on to the heart purchase screen", with a second text
// saying that hearts bought in excess are not refunded and how many hearts reading every
// story needs (TicketManager::calcNeedTicketNum, as it stands when the popup is made). OK
// opens the shop; every button removes the warning.
//
// A layer dimming the screen with a message popup on it (z MESSAGE_Z). Like the other modal
// popups it claims and swallows every touch at priority -128 while it is in the scene graph
// (the message's buttons, at -130, come first), so the screen below takes none. Callers use
// E_POPUP_TYPE_OK_CANCEL and add it at z 1000.
//
// Which warning a shop button opens (the title screen, the ending choice): isEnoughTicket()
// -> EnoughTicketPopup; else a shortfall (TicketManager::calcShortTicketNum) above 100 -> the
// shop at once; else this popup.
#include <string>

#include "Classes/foundation/PopupObserver.h"
#include "Classes/story/TicketPopupSupport.h"
#include "engine/scene/Layer.h"

class PopupModalLayer;

class TicketPopup : public zorvi::Layer {
public:
    static constexpr int MESSAGE_Z = ticket_popup_support::kMessageZ;

    // `text` is not shown: the texts are fixed.
    static TicketPopup* create(_e_popup_type type, const std::string& text);
    static TicketPopup* create(_e_popup_type type);
    // E_POPUP_TYPE_OK_CANCEL.
    static TicketPopup* create();

    // Owned hearts + the daily story count ("heart_stock_num", default 0) cover every story.
    static bool isEnoughTicket();

    ~TicketPopup() override;
    using zorvi::Layer::init;
    virtual bool init(_e_popup_type type, const std::string& text);
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Null when it could not be made.
    PopupModalLayer* getMessage() const;
};
