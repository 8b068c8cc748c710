#pragma once
// What the side-story synopsis popup reports to the screen that opened it: its go-to button
// (`onClickBtnBack`) and its close button (`onClickBtnClose`). The popup dismisses itself
// after each call.
class SideStoryArasuziPopupListener {
public:
    virtual ~SideStoryArasuziPopupListener() = default;
    virtual void onClickBtnBack() = 0;
    virtual void onClickBtnClose() = 0;
};
