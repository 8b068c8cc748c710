#pragma once
// The opt-out completion, shown on the running scene once the opt-out service accepted the
// request: a framed popup 800 high without the rectangle advert that shows the completion
// page ("url_optout_complete_link_android", at once, without a probe) over an OK button.
//
// OK ends the application at once: the settings store is flushed, then Director::end(), as
// the game's other ends; nothing is closed or shown first. Leaving the scene graph destroys
// the page.
//
// Rendering thread.
#include "Classes/foundation/BasePopup.h"
#include "Classes/home/PageWebView.h"

class OptoutCompletePopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 800;

    // A new popup (the int is kept; every caller gives 800); null when it cannot be made.
    static OptoutCompletePopup* create(int height) { return zorvi::createAutoreleased<OptoutCompletePopup>(height); }
    using BasePopup::init;
    bool init(int height);

    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }
    void setPopupContent(zorvi::Node* frame) override;
    void onExit() override;

    void onClickOk(zorvi::Ref* sender);

    zorvi::WebView* getWebView() const { return m_webView.get(); }

private:
    PageWebView m_webView;
    int m_createHeight = 0;
};
