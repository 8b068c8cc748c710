#pragma once
// The heart refill: five buttons spend 1 to 5 owned hearts ("ticket_num") to raise the daily
// story count ("heart_stock_num") by as much. Button i is enabled only when i <= min(5 -
// count, owned hearts), as read when the content is built; the others show their "_off"
// picture and do not react. The popup shows the rectangle advert.
//
// A choice is checked again against the store at the tap: more than the ceiling allows does
// nothing; with fewer hearts than chosen it spends what is owned; with none left it does
// nothing, as a disabled button. Then the result message (OK) comes up beside the popup, on
// the same parent, and takes the advert over; the popup hides and stops taking touches. The
// message's OK lowers the title's refill-button balloon, raises its recovery-time balloon
// once (the first refill after the refill-button balloon was seen) and removes both.
//
// Opener protocol: create(), optionally `parentNode`, then show() (BasePopup).
#include "Classes/foundation/BasePopup.h"
#include "Classes/foundation/PopupObserver.h"

class HeartRefreshSelectModalLayer : public BasePopup, public PopupObserver {
public:
    static constexpr int POPUP_HEIGHT = 356;
    static constexpr int CHOICE_NUM = 5;
    static constexpr int MESSAGE_Z = 1000;

    // Null when the base set-up fails.
    static HeartRefreshSelectModalLayer* create();

    ~HeartRefreshSelectModalLayer() override;
    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    // The five choices; the sender's index tag is the choice - 1.
    void onBtnRefreshSelect(zorvi::Ref* sender);
    void onCloseCallback(zorvi::Ref* sender);
    // The result message's OK.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;
};
