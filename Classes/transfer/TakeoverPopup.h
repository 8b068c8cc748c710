#pragma once
// The framed popup that shows the outcome of a transfer step: one message per result code
// with the buttons that belong to it. OK "closes" (sound effect 0, the callback's onClose
// with the code, then dismiss) or "ends" the application (sound effect 0, the director ends,
// no callback). Code 12 (update required) opens the store page and stays; code 8
// (registration done) offers the mail of the ID and password through the callback and a
// cancel that closes. With the exit flag, codes 1, 2 and 4 add the line "アプリを終了します"
// and end on OK. Codes 0, 3 and any value outside 1-14 end.
//
// Opener protocol: create(386), setErrorType(code, callback or null, exitFlag), show()
// (BasePopup's). The callback is a plain pointer, never owned.
#include <string>

#include "Classes/foundation/BasePopup.h"
#include "Classes/transfer/TakeoverTypes.h"

// Told what the player chose in the popup; each operation gets the popup's result code.
class TakeoverPopupCallBack {
public:
    virtual ~TakeoverPopupCallBack() = default;
    virtual void onSendMail(_e_TakeoverNetworkResult_ code) = 0;
    virtual void onClose(_e_TakeoverNetworkResult_ code) = 0;
    virtual void onRetry(_e_TakeoverNetworkResult_ code) = 0;
};

class TakeoverPopup : public BasePopup {
public:
    // The tag of the progress popup on the running scene; a result popup removes it.
    static constexpr int PROGRESS_TAG = 999;

    // Result code 3, no callback; null when the base set-up fails.
    static TakeoverPopup* create(int height);
    bool init(int height);

    TakeoverPopup* setErrorType(_e_TakeoverNetworkResult_ code, TakeoverPopupCallBack* callback,
                                bool exitFlag);
    _e_TakeoverNetworkResult_ getErrorType() const { return m_code; }

    // The message the code shows, localised, with the exit line where it applies.
    static std::string messageFor(int code, bool exitFlag);
    // Whether OK ends the application for this code and flag.
    static bool endsApplication(int code, bool exitFlag);
    // The store page of this application.
    static std::string storePageUrl();

    // The wait box shown while a transfer request runs: no button, no pop-in, no rectangle
    // advert, on the running scene at z 10000 with PROGRESS_TAG. The player cannot close it.
    static void showProgressPopup(const std::string& text);
    // Removes the running scene's progress popup, if one is there.
    static void removeProgressPopup();

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return m_popupHeight; }
    bool withRectangleAD() override { return false; }
    virtual int bgType() { return 1; }

    void onClickClose(zorvi::Ref* sender);
    void onClickExit(zorvi::Ref* sender);
    void onClickSendMail(zorvi::Ref* sender);
    void onClickRetry(zorvi::Ref* sender);
    void onGotoAppDLPage(zorvi::Ref* sender);

private:
    TakeoverPopup() = default;

    int m_popupHeight = 386;
    _e_TakeoverNetworkResult_ m_code = E_TAKEOVER_RESULT_UNEXPECTED;
    TakeoverPopupCallBack* m_callback = nullptr;
    bool m_exitFlag = false;
};
