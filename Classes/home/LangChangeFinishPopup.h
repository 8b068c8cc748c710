#pragma once
// Tells the player the language is set, and applies it at OK (sound 0): the code is stored
// and the search path and texts rebuilt, then
// - on the first run the start page follows;
// - from the menu with the language already in force, the title;
// - from the menu with another language whose privacy version was recorded
//   ("last_privacy_policy_version_<folder>" not 0), the opening without the movie, which
//   downloads that language's pictures;
// - otherwise the old pictures are forgotten, the settings flushed and the restart notice shown.
// Every scene change is a 0.5 s fade.
//
// Opener protocol: create(code, fromMenu), show(). The language in force at creation is the
// one compared with.
#include "Classes/foundation/BasePopup.h"

class LangChangeFinishPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    static LangChangeFinishPopup* create(int code, bool fromMenu);
    bool init(int code, bool fromMenu);

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickOk(zorvi::Ref* sender);

    int getLangCode() const { return m_code; }

private:
    int m_code = 0;
    bool m_fromMenu = false;
    int m_prevLang = 0;
};
