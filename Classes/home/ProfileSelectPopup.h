#pragma once
// The choice of whose profile to show, opened from the menu: the four heroes (whatever the
// language enables) and a close button. A hero plays the OK sound and replaces the scene
// through a 0.5 s fade by that hero's profile screen; close plays the cancel sound and closes.
#include "Classes/foundation/BasePopup.h"

class ProfileSelectPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 608;

    ZORVI_CREATE_FUNC(ProfileSelectPopup)

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    // The hero is the sender's tag; 0 when there is no sender node.
    void onClickBtnChara(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);
};
