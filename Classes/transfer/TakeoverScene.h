#pragma once
// The transfer screen, reached from the start page's transfer button. The upper panel
// registers the current progress under an ID and password of the player's own; the lower
// panel fetches a registered progress onto this device and carries the guidance strip. Both
// execute buttons open the ID and password popup (TakeoverInputIDPassPopup); its accepted
// input starts the request in the transfer manager, whose progress and result popups appear
// over this screen while the input popup stays open.
//
// Guidance strip: a one-line web view made hidden at build while its page is probed. A
// successful probe marks the page reachable and shows it (not over an open input popup); a
// failed one releases it. It is hidden while an input popup is open (is_front false) and
// shown again in the first frame in which is_front holds. Leaving releases it, and an answer that comes once the screen began to
// leave only releases it, so it never outlives the screen.
//
// Page messages: the screen claims the web-view delegate slot at build and releases it when it
// leaves the scene graph, so no message reaches a screen that has gone. With the first 9
// characters dropped, a message holding "show_takeover_guidance" opens ContainerGuidancePopup
// over this layer.
//
// The way back: the back button and the back key (heard from the end of the enter transition
// to the start of the exit) raise a request that the per-frame update acts on, only while no transfer request runs (TakeoverManager::getState() 0), by fading to a
// fresh start page; a request made while one runs is dropped, not kept for later.
//
// Rendering thread only.
#include <string>

#include "Classes/home/PageWebView.h"
#include "Classes/transfer/TakeoverInputIDPassPopup.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WebViewDelegate.h"

namespace zorvi {
class Scene;
}

class TakeoverScene : public zorvi::Layer, public TakeoverInputIDPassPopupCallBack, public zorvi::WebViewDelegate {
public:
    static constexpr int TAG = 10014;
    static constexpr int PANEL_AREA_TAG = 500;
    static constexpr int EXECUTE_BACKGROUND_TAG = 499;
    static constexpr int REGIST_PANEL_TAG = 501;
    static constexpr int TRANSFER_PANEL_TAG = 502;
    static constexpr int INPUT_POPUP_HEIGHT = 750;
    static constexpr float FADE_DURATION = 0.5f;

    // No ID and password popup of a transfer screen is open (true at start; not reset when a
    // new screen is built).
    static bool is_front;
    // Raised by the transfer manager when the player closes the "transfer done" result: the
    // screen dismisses its ID and password popup at its next frame.
    static bool req_remove_IDPass_popup;

    // A scene holding a new transfer layer tagged TAG; the scene stays empty when the layer
    // cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(TakeoverScene)
    ~TakeoverScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    void onClickBack(zorvi::Ref* sender);
    void onClickRegist(zorvi::Ref* sender);
    void onClickTransfer(zorvi::Ref* sender);

    void onInputIDPassPopupInputFinish(bool isTransfer, std::string id, std::string password) override;
    void onInputIDPassPopupClose() override;
    void callbackFromJS(zorvi::WebView* view, const std::string& message) override;

    // The probe of the guidance page and its answer.
    void getContainerGuidanceLinkFromServer(const char* url);
    void onHttpRequestCompleted(bool succeeded);

    void closeInputIDPassPopup();
    void onClickBtnGuidance(zorvi::Ref* sender);
    void showContainerGuidancePopup();
    void handleOnLoadError(zorvi::WebView* view, const char* text);

    // The guidance strip, destroyed once its probe failed or the screen began to leave; null
    // when it could not be made.
    zorvi::WebView* getGuidanceStrip() const { return m_strip.get(); }
    bool isGuidanceReachable() const { return m_guidanceReachable; }
    TakeoverInputIDPassPopup* getInputPopup() const { return m_inputPopup.get(); }

private:
    // A panel: title, explanation and execute button hanging below the node's position.
    zorvi::Node* makePanel(const char* title, const char* text, void (TakeoverScene::*action)(zorvi::Ref*));
    void openInputPopup(bool isTransfer);
    void hideStrip();

    float m_scale = 1;
    bool m_backRequested = false;
    bool m_guidanceReachable = false;
    bool m_leaving = false;
    zorvi::RefPtr<TakeoverInputIDPassPopup> m_inputPopup;
    PageWebView m_strip;
};
