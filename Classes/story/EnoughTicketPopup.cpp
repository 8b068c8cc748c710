/*
 * Builds a one-button message on a touch-swallowing layer; init gives the message its text, type
 * and callback before presenting it.
 */
#include "Classes/story/EnoughTicketPopup.h"

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/story/EnoughTicketPopupCallback.h"
#include "Classes/story/TicketPopupSupport.h"

using namespace zorvi;

EnoughTicketPopup::~EnoughTicketPopup() = default;

bool EnoughTicketPopup::onTouchBegan(Touch*) { return true; }

bool EnoughTicketPopup::init() {
    if (!Layer::init()) return false;
    PopupModalLayer* message = PopupModalLayer::create();
    message->setText(LanguageManager::LocalizedString("ハートの購入は必要ありません", "none"));
    message->setType(E_POPUP_TYPE_OK);
    // The message deletes its observer, so this is a separate heap object and not the layer
    // itself.
    message->setCallBack(new EnoughTicketPopupCallback(this));
    ticket_popup_support::present(this, message);
    return true;
}

PopupModalLayer* EnoughTicketPopup::getMessage() const { return ticket_popup_support::messageOf(this); }
