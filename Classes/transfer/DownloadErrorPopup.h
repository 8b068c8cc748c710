#pragma once
// The picture-pack manager's error popup: the failure text and a retry button.
//
// Once its content is built (after the 0.2 s pop-in) it sets the manager's status to
// E_DL_STATUS_ERROR; the retry starts a new run of the manager and closes the popup. An
// empty text shows the network failure text.
//
// Opener protocol: create(), setTextMessage(text), show() (BasePopup's protocol).
#include <string>

#include "Classes/foundation/BasePopup.h"

class DownloadErrorPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    ZORVI_CREATE_FUNC(DownloadErrorPopup)

    void setTextMessage(const std::string& text) { m_message = text; }
    const std::string& getTextMessage() const { return m_message; }

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    // The retry button.
    void onClickDownload(zorvi::Ref* sender);

private:
    std::string m_message;
};
