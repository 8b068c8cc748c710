#pragma once
// The important notice: a full-screen popup that shows the maker's notice page in the web
// view, with a box for not showing the notice again.
//
// It decides by itself whether to appear: show() builds it hidden and probes the page; the
// page's "version=N" (PageNumberScan's rule, 0 when absent) must be newer than the version
// the player last dismissed with the box ticked ("last_notice_version_<language folder>",
// 0 when absent), else it closes unseen, as it does when the probe fails. The close button
// acts once and stores N only when the box is ticked at that moment.
//
// While it is open the start page's buttons are inert: the start page clears
// StartPageScene::isFront after show(), and every way the popup ends (close button, probe,
// leaving the scene graph) sets it again.
//
// Page messages follow the notice convention (WebPageProbe.h): links open the browser, and
// "show_container_popup" opens the guidance popup over this one, which keeps the delegate
// slot so that links in the guidance page still reach it. Leaving the scene graph destroys
// the web view if no close path did and releases the slot if the popup still holds it.
//
// Rendering thread.
#include <string>
#include <string_view>

#include "Classes/foundation/FullScreenBasePopup.h"
#include "Classes/home/PageWebView.h"
#include "engine/ui/WebViewDelegate.h"

namespace zorvi {
class MenuItemToggle;
}

class ImportantNoticePopup : public FullScreenBasePopup, public zorvi::WebViewDelegate {
public:
    // The notice version dismissed with the box ticked, of the current display language.
    static void setLastNoticeVersion(int version);
    static int getLastNoticeVersion();

    ZORVI_CREATE_FUNC(ImportantNoticePopup)
    ~ImportantNoticePopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    void show() override;
    void onExit() override;

    // The page probe of `url`, answered by onNoticeHttpRequestCompleted.
    void getNoticeFromServer(const std::string& url);
    void onNoticeHttpRequestCompleted(bool succeeded, std::string_view body);

    void toggleAction(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);
    void callbackFromJS(zorvi::WebView* view, const std::string& message) override;

    zorvi::WebView* getWebView() const { return m_webView.get(); }
    bool isTicked() const { return m_ticked; }
    int getNoticeVersion() const { return m_noticeVersion; }

private:
    // The first close: true when this call may act.
    bool beginClosing();
    void close();

    PageWebView m_webView;
    zorvi::MenuItemToggle* m_toggle = nullptr;  // a child of the content
    bool m_ticked = false;
    int m_noticeVersion = 0;
    bool m_closing = false;
};
