/*
 * Fills a message popup with the fixed warning texts and shows it on this layer; the button press
 * is then handled by TicketPopupCallback, not here. The shorter create() overloads all lead to the
 * one that takes a text.
 */
#include "Classes/story/TicketPopup.h"

#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPopupCallback.h"
#include "Classes/story/TicketPopupSupport.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

TicketPopup* TicketPopup::create(_e_popup_type type, const std::string& text) {
    return createAutoreleased<TicketPopup>(type, text);
}

TicketPopup* TicketPopup::create(_e_popup_type type) { return create(type, ""); }

TicketPopup* TicketPopup::create() { return create(E_POPUP_TYPE_OK_CANCEL, ""); }

bool TicketPopup::isEnoughTicket() {
    // Both counts are widened before the addition, so two large values cannot overflow int.
    const long long owned = TicketManager::getInstance()->getTicketNum();
    const long long stock = SettingsStore::getInstance()->getIntegerForKey("heart_stock_num", 0);
    // An exact match is enough: 7 owned plus a daily count of 5 covers a need of 12.
    return owned + stock >= TicketManager::calcNeedTicketNum();
}

TicketPopup::~TicketPopup() = default;

bool TicketPopup::onTouchBegan(Touch*) { return true; }

bool TicketPopup::init(_e_popup_type type, const std::string&) {
    if (!Layer::init()) return false;
    log("E_POPUP_TYPE = %d", type);

    PopupModalLayer* message = PopupModalLayer::create();
    message->setText(LanguageManager::LocalizedString("ハート購入画面に進みます", "none"));
    // The count is worked out once, here, and inserted as text, so a popup already on screen does
    // not follow later changes.
    message->setSubText(replace(LanguageManager::LocalizedString(
                                    "購入しすぎたハートは払い戻しできません！\n全ストーリー読むのに\n必要なハートは%d個です。",
                                    "none"),
                                "%d", std::to_string(TicketManager::calcNeedTicketNum())));
    message->setType(type);
    // The callback gets this layer as its owner and removes it after a click, opening the shop
    // first when the button was OK.
    message->setCallBack(new TicketPopupCallback(this));
    // Presenting comes last, when the message already has its texts, type and callback.
    ticket_popup_support::present(this, message);
    return true;
}

PopupModalLayer* TicketPopup::getMessage() const { return ticket_popup_support::messageOf(this); }
