/*
 * Passes page messages to the shared notice handler and reports the page's closing to the
 * listener, if set.
 */
#include "Classes/home/ContactNoticePopup.h"

#include "Classes/home/WebPageProbe.h"

void ContactNoticePopup::callbackFromJS(zorvi::WebView*, const std::string& message) {
    web_page::handleNoticeMessage(this, "ContactNoticePopup", message);
}

void ContactNoticePopup::onPageClosed() {
    if (m_listener) m_listener->onContactNoticeClosed();
}
