#pragma once
// Tells the player the application closes so that the new language takes effect; OK
// (sound 0) closes the popup and ends the director.
//
// Opener protocol: create(), show().
#include "Classes/foundation/BasePopup.h"

class LangChangeRestartPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    ZORVI_CREATE_FUNC(LangChangeRestartPopup)

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickOk(zorvi::Ref* sender);
};
