#pragma once
// The framed notice that the account transfer moved from an automatically issued transfer
// code to an ID and password of the player's choice. Its texts are shown as they stand, not
// localised. Its one button, the close button on the top-right corner, plays sound effect 0
// and dismisses it. Nothing in the game opens it.
//
// Opener protocol: create(height), show() (BasePopup's). Rendering thread only.
#include "Classes/foundation/BasePopup.h"

class TakeoverChangeNotice : public BasePopup {
public:
    // Null when the base set-up fails.
    static TakeoverChangeNotice* create(int height);
    using BasePopup::init;
    bool init(int height);

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return m_popupHeight; }
    bool withRectangleAD() override { return false; }

    void onClickClose(zorvi::Ref* sender);
    // As onClickClose; no button uses it.
    void onInputFinish(zorvi::Ref* sender);

private:
    TakeoverChangeNotice() = default;

    int m_popupHeight = 0;
};
