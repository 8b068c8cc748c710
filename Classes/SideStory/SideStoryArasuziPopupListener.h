#pragma once
// What the side-story synopsis popup reports: its bottom button (back, or go to the side
// story) or its close button. The popup dismisses itself after each call.
class SideStoryArasuziPopupListener {
public:
    virtual ~SideStoryArasuziPopupListener() {}
    virtual void onClickBtnBack() = 0;
    virtual void onClickBtnClose() = 0;
};
