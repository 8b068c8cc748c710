#pragma once
// After a side-story movie watched to the end that opened the chapter: the opened message,
// today's remaining views, the chapter's title and a back button (first press only).
//
// Opener protocol: create, setStoryData, show.
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"

class SideStoryMovieAdAddTicketPopup : public SideStoryMovieAdPopupBase {
public:
    static constexpr int POPUP_HEIGHT = 356;

    ZORVI_CREATE_FUNC(SideStoryMovieAdAddTicketPopup)
    ~SideStoryMovieAdAddTicketPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;

    void onClickBtnClose(zorvi::Ref* sender);
};
