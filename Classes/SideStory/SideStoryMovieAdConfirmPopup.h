#pragma once
// The offer of one reward movie for one ticket piece of a locked side-story chapter: the
// missing pieces, today's remaining views, the chapter's title, back and play. Play closes the
// offer, then tells the listener (not owned; may be none). Only the first press acts.
//
// Opener protocol: create, setNeedPieceNum, setListener, setStoryData, show. Building the
// content draws the character picture number that the result popups reuse.
#include "Classes/SideStory/SideStoryMovieAdConfirmPopupListener.h"
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"

class SideStoryMovieAdConfirmPopup : public SideStoryMovieAdPopupBase {
public:
    static constexpr int POPUP_HEIGHT = 494;
    static constexpr int HEIGHT_OFFSET = -100;

    // The character picture number 1-4 of the last offer (1 before the first).
    static int chara_img_no;
    static void createCharaImgNo();
    static int getCharaImgNo() { return chara_img_no; }

    ZORVI_CREATE_FUNC(SideStoryMovieAdConfirmPopup)
    ~SideStoryMovieAdConfirmPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    int popupHeightOffset() override;

    void setListener(SideStoryMovieAdConfirmPopupListener* listener) { m_listener = listener; }

    void onClickBtnClose(zorvi::Ref* sender);
    void onClickBtnPlay(zorvi::Ref* sender);

private:
    SideStoryMovieAdConfirmPopupListener* m_listener = nullptr;
};
