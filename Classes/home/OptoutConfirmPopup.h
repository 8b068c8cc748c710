#pragma once
// The opt-out confirmation, opened by the contact screen's opt-out strip: a framed popup 800
// high without the rectangle advert that shows the explanation page
// ("url_optout_confirm_link_android", at once, without a probe) over an execute and a cancel
// button, with the close button on its top-right corner. It does not claim the web-view
// delegate slot: messages of its page go to the contact screen.
//
// Execute (OK sound) sends the opt-out request to the opt-out service: a POST of
// TakeoverNetwork's opt-out body with the install identity (TakeoverUtils::getUUID, made and
// stored on first use). The request keeps the popup alive until it is answered, and one
// request runs at a time. Success (status 200) resets the privacy consent of the current
// language (version 0) and shows OptoutCompletePopup on the running scene, also when the
// popup has closed meanwhile; it stays underneath. Failure sets ContactScene::is_front, closes
// the popup if it is still open and shows the message "通信エラーが発生しました" (localised);
// the consent stays as it was.
//
// Cancel and close act once: cancel sound, the page is destroyed, the popup closes and
// ContactScene::is_front is set, so the contact screen shows its strips again. Leaving the
// scene graph destroys the page if no close path did.
//
// Rendering thread.
#include <string>

#include "Classes/foundation/BasePopup.h"
#include "Classes/home/PageWebView.h"

class OptoutConfirmPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 800;
    // This application's identifier, as the opt-out service knows it.
    static constexpr const char* kAppName = "jp.co.quorvel.vedad.games.zorviforeign";
    static constexpr const char* kRequestPath = "/pro/optoutrequest";
    // The message popup's z on the running scene.
    static constexpr int MESSAGE_Z = 10000;

    // A new popup (the int is kept; every caller gives 800); null when it cannot be made.
    static OptoutConfirmPopup* create(int height) { return zorvi::createAutoreleased<OptoutConfirmPopup>(height); }
    using BasePopup::init;
    bool init(int height);

    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }
    void setPopupContent(zorvi::Node* frame) override;
    void onExit() override;

    void onClickExecute(zorvi::Ref* sender);
    void onClickCancel(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);
    // The opt-out request's answer: whether it completed with status 200.
    void onHttpRequestCompleted(bool succeeded);
    // A message popup with one OK button and `text`, on the running scene.
    static void showPopup(const std::string& text);

    // The opt-out service's address of the request.
    static std::string requestUrl();

    zorvi::WebView* getWebView() const { return m_webView.get(); }
    bool isClosing() const { return m_closing; }

private:
    // The first cancel, close or failure: true when this call may act.
    bool beginClosing();
    void close();

    PageWebView m_webView;
    bool m_closing = false;
    bool m_requesting = false;
    int m_createHeight = 0;
};

namespace optout_popup {

// The page of an opt-out popup: the 564 x 720 body in `frame` and the web view over the
// window's upper part (left W/2 - 252 s, top H/2 - 340 s, 504 s x 520 s), loading the
// strings-file entry `key` and shown at once.
void addPage(zorvi::Node* frame, PageWebView& view, const char* key, const zorvi::Size& winSize, float scale);

}  // namespace optout_popup
