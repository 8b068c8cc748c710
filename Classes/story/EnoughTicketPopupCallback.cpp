/*
 * Turns the message's button event into removal of the layer that holds it, whichever event value
 * arrives.
 */
#include "Classes/story/EnoughTicketPopupCallback.h"

#include "Classes/story/EnoughTicketPopup.h"
#include "engine/base/Log.h"

using namespace zorvi;

EnoughTicketPopupCallback::~EnoughTicketPopupCallback() = default;

void EnoughTicketPopupCallback::onClickButton(PopupModalLayer*, _e_onclick_event_ event) {
    log("  ----- onclick() event=%d", event);
    m_owner->removeFromParentAndCleanup(true);
}
