#pragma once
// The popup the screens show when the remote configuration could not be had: a message by
// error type and one button. A download failure (1) offers retry: the button tells the retry
// callback and closes the popup. Invalid data (2) and any other type offer only the end of
// the application: the button ends the director and leaves the popup where it is.
//
// Opener protocol: create(), setErrorType(result, this), show() (BasePopup's protocol). The
// callback is a plain pointer to the opener, never owned; the opener outlives the popup.
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/BasePopup.h"

// Told that the player asked for the configuration again.
class AppConfigErrorPopupCallBack {
public:
    virtual ~AppConfigErrorPopupCallBack() = default;
    virtual void onRetry() = 0;
};

class AppConfigErrorPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    // Type E_APP_CONFIG_RESULT_UNEXPECTED and no callback; null when the base set-up fails.
    static AppConfigErrorPopup* create();

    // Stores both; returns the popup, so that create, set type and show make one chain.
    AppConfigErrorPopup* setErrorType(int type, AppConfigErrorPopupCallBack* callback);
    int getErrorType() const { return m_errorType; }

    ~AppConfigErrorPopup() override;
    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    void onClickRetry(zorvi::Ref* sender);
    void onClickEnd(zorvi::Ref* sender);

private:
    AppConfigErrorPopup() = default;

    int m_errorType = E_APP_CONFIG_RESULT_UNEXPECTED;
    AppConfigErrorPopupCallBack* m_callback = nullptr;
};
