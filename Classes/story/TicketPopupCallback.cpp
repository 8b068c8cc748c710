#include "Classes/story/TicketPopupCallback.h"

#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPopup.h"
#include "engine/base/Log.h"

using namespace zorvi;

TicketPopupCallback::~TicketPopupCallback() = default;

void TicketPopupCallback::onClickButton(PopupModalLayer*, _e_onclick_event_ event) {
    log("  ----- onclick() event=%d", event);
    if (event == E_ONCLICK_EVENT_OK) TicketManager::getInstance()->callPurchase();
    // Last: nothing of this observer is used after its layer has gone.
    m_owner->removeFromParentAndCleanup(true);
}
