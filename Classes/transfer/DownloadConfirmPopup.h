#pragma once
// Asks whether the pictures are to be downloaded again. OK closes it and fades (0.5 s) to the
// opening screen without the movie, which downloads every pack again and goes on to the
// title; cancel only closes it.
//
// Opener protocol: create(), show() (BasePopup's protocol).
#include "Classes/foundation/BasePopup.h"

class DownloadConfirmPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 452;

    ZORVI_CREATE_FUNC(DownloadConfirmPopup)

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickOk(zorvi::Ref* sender);
    void onClickCancel(zorvi::Ref* sender);
};
