#pragma once
// The contact screen, reached from the menu: the FAQ link, the button that opens the mail
// composer to support, two one-line web strips (the opt-out strip and the notice strip) and
// the way back to the title ("Common/btn_to_top.png" and the back key, BackToTitleLayer).
//
// Strips. Each page is probed when the screen is built, and both views are shown at once. A
// successful probe marks the page reachable and shows its strip; a failed one destroys the
// strip for the rest of the visit; an answer that comes once the screen began to leave
// destroys it. While `is_front` is set, each frame re-claims the web-view delegate slot and
// shows the reachable strips. Leaving (the exit transition's start) destroys both strips;
// leaving the scene graph releases the slot if the screen still holds it, so a page message
// after that reaches no one.
//
// Page messages (contact convention, WebPageProbe.h): with the first 9 characters dropped,
// "show_optout_confirm" opens OptoutConfirmPopup, else "show_contact_notice" opens
// ContactNoticePopup, each over this layer, after clearing `is_front` and hiding the strips.
// A second message opens a second popup over the first. The popups set `is_front` again when
// they close; a popup still open when the screen leaves goes with it and destroys its view.
//
// Buttons act at once: FAQ (OK sound) opens the browser at the localised "FAQ用URL"; contact
// (OK sound) hands the support mail to the Java side (NativeBridge::sendMail).
//
// Rendering thread.
#include "Classes/home/BackToTitleLayer.h"
#include "Classes/home/ContactNoticePopup.h"
#include "Classes/home/PageWebView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebViewDelegate.h"

class ContactScene : public BackToTitleLayer, public zorvi::WebViewDelegate, public ContactNoticePopupListener {
public:
    static constexpr int TAG = 10012;
    static constexpr int FRAME_BOTTOM_TAG = 123;
    static constexpr int POPUP_SIZE = 800;

    // The screen is in front: no popup that a page message opened is up. Initially true.
    static bool is_front;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(ContactScene)
    ~ContactScene() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;

    void onClickBtnGoToFAQ(zorvi::Ref* sender);
    void onClickBtnContact(zorvi::Ref* sender);
    void onClickBtnBack(zorvi::Ref* sender) { onBtnBack(sender); }

    // The page probes and their completions.
    void getOptoutLinkFromServer(const std::string& url);
    void getContactNoticeLinkFromServer(const std::string& url);
    void onHttpRequestCompleted(bool succeeded);
    void onContactNoticeHttpRequestCompleted(bool succeeded);

    void callbackFromJS(zorvi::WebView* view, const std::string& message) override;
    void onContactNoticeClosed() override;

    // The support mail's localised subject and body (also the review prompt's mail).
    static std::string mailSubject();
    static std::string mailBody();

    // The strip views; destroyed once their probe failed or the screen began to leave.
    zorvi::WebView* getOptoutStrip() const { return m_optoutStrip.get(); }
    zorvi::WebView* getNoticeStrip() const { return m_noticeStrip.get(); }
    bool isOptoutReachable() const { return m_optoutReachable; }
    bool isNoticeReachable() const { return m_noticeReachable; }

private:
    // A probe answer for a strip: reachable and shown, or destroyed.
    void onStripProbed(PageWebView& strip, bool& reachable, bool succeeded);
    // While in front: the slot re-claimed and a reachable strip shown.
    void bringBack(PageWebView& strip, bool reachable);
    void hideStrips();
    void closeStrips();
    // Opens `popup` over this layer with the strips hidden.
    void openPagePopup(BasePopup* popup);

    PageWebView m_optoutStrip;
    PageWebView m_noticeStrip;
    bool m_optoutReachable = false;
    bool m_noticeReachable = false;
    bool m_leaving = false;
    bool m_entered = false;
};
