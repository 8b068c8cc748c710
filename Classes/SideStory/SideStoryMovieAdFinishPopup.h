#pragma once
// After a side-story movie watched to the end that left pieces missing: the missing pieces,
// today's remaining views, the chapter's title and a back button (first press only).
//
// Opener protocol: create, setStoryData, setNeedPieceNum, show.
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"

class SideStoryMovieAdFinishPopup : public SideStoryMovieAdPopupBase {
public:
    static constexpr int POPUP_HEIGHT = 356;

    ZORVI_CREATE_FUNC(SideStoryMovieAdFinishPopup)
    ~SideStoryMovieAdFinishPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;

    void onClickBtnClose(zorvi::Ref* sender);
};
