#pragma once
// Asks the player to confirm the language just chosen on the Java side's list. OK (sound 0)
// and cancel (sound 1) tell the listener, then close the popup. From the menu the text adds
// that the pictures will be downloaded.
//
// Opener protocol: create(listener, code, fromMenu), show(). The listener is a plain pointer
// to the opener, never owned; the opener outlives the popup.
#include <string>

#include "Classes/foundation/BasePopup.h"
#include "Classes/home/LangChangePopupListener.h"

class LangChangePopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 400;

    static LangChangePopup* create(LangChangePopupListener* listener, int code, bool fromMenu);
    bool init(LangChangePopupListener* listener, int code, bool fromMenu);

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickOk(zorvi::Ref* sender);
    void onClickCancel(zorvi::Ref* sender);

    int getLangCode() const { return m_code; }

    // `format` with its first "%s" replaced by `name`. The texts come from the strings file
    // and are never used as printf formats.
    static std::string fillName(const std::string& format, const std::string& name);

private:
    LangChangePopupListener* m_listener = nullptr;
    int m_code = 0;
    bool m_fromMenu = false;
};
