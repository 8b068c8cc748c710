#pragma once
// The framed popup that only shows a web page: the base of ContactNoticePopup and
// ContainerGuidancePopup.
//
// A window 800 design units high without the rectangle advert. When the pop-in ends, the
// page's probe is sent, the 564 x 720 body is laid in, the web view is created hidden over
// the window (claiming the delegate slot first when the subclass receives page messages) and
// the close button goes on the frame's top-right corner. A successful probe shows the view;
// a failed one closes the popup. The close button acts once: cancel sound, then the popup
// closes. Every close runs onPageClosed(); a probe answer that comes after the popup closed
// does nothing. Leaving the scene graph destroys the view if no close path did and releases
// the slot if the popup still holds it.
//
// Rendering thread.
#include <string>
#include <string_view>

#include "Classes/foundation/BasePopup.h"
#include "Classes/home/PageWebView.h"
#include "engine/ui/WebViewDelegate.h"

class FramedPagePopup : public BasePopup, public zorvi::WebViewDelegate {
public:
    static constexpr int POPUP_HEIGHT = 800;

    ~FramedPagePopup() override;

    // The int every caller gives to create (800); it has no further effect.
    using BasePopup::init;
    bool init(int height);

    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }
    void setPopupContent(zorvi::Node* frame) override;
    void onExit() override;

    void onClickBtnClose(zorvi::Ref* sender);

    zorvi::WebView* getWebView() const { return m_webView.get(); }
    bool isClosing() const { return m_closing; }

protected:
    // The strings-file entry of the page, the class name for the log, and whether the popup
    // claims the delegate slot.
    virtual const char* pageKey() const = 0;
    virtual const char* owner() const = 0;
    virtual bool claimsReceiver() const { return false; }
    // After every close (close button or failed probe).
    virtual void onPageClosed() {}

    // The probe of `url` and its completion.
    void probePage(const std::string& url);
    void onProbeCompleted(bool succeeded);

private:
    // The first close: true when this call may act.
    bool beginClosing();
    void close();

    PageWebView m_webView;
    bool m_closing = false;
    int m_createHeight = 0;
};
