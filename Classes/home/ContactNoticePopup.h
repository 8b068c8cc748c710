#pragma once
// The notice page "url_important_notice_android" in a framed popup, opened from the contact
// screen's notice strip. It claims the delegate slot and follows the notice convention
// (WebPageProbe.h): links open the browser, "show_container_popup" opens the guidance popup
// over it. Behaviour otherwise: FramedPagePopup.
//
// Every close (close button, failed probe) tells the listener, so the contact screen can show
// its strips again; the popup never tells it when it only leaves with the screen. The
// caller sets the listener and parentNode, then calls show().
#include <string>

#include "Classes/home/FramedPagePopup.h"

class ContactNoticePopupListener {
public:
    virtual ~ContactNoticePopupListener() = default;
    virtual void onContactNoticeClosed() = 0;
};

class ContactNoticePopup : public FramedPagePopup {
public:
    // A new popup (the int is kept; every caller gives 800); null when it cannot be made.
    static ContactNoticePopup* create(int height) { return zorvi::createAutoreleased<ContactNoticePopup>(height); }

    // Not owned; the opener outlives the popup.
    void setListener(ContactNoticePopupListener* listener) { m_listener = listener; }

    // The page probe of `url`, answered by onNoticeHttpRequestCompleted.
    void getNoticeFromServer(const std::string& url) { probePage(url); }
    void onNoticeHttpRequestCompleted(bool succeeded) { onProbeCompleted(succeeded); }

    void callbackFromJS(zorvi::WebView* view, const std::string& message) override;

protected:
    const char* pageKey() const override { return "url_important_notice_android"; }
    const char* owner() const override { return "ContactNoticePopup"; }
    bool claimsReceiver() const override { return true; }
    void onPageClosed() override;

private:
    ContactNoticePopupListener* m_listener = nullptr;
};
