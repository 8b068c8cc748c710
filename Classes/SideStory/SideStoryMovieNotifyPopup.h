#pragma once
// The once-only notice about the side-story reward movies, shown at the end of a story. Its OK
// button closes it and returns to the main story's title screen through a 0.5 s fade, whatever
// screen it was opened on.
#include "Classes/foundation/BasePopup.h"

class SideStoryMovieNotifyPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 736;

    ZORVI_CREATE_FUNC(SideStoryMovieNotifyPopup)
    ~SideStoryMovieNotifyPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    void onClickBtnClose(zorvi::Ref* sender);
};
