#pragma once
// The offer of one reward movie for one heart piece: the pieces owned, a back button and a
// play button. Play closes the offer and then tells the listener, which starts the movie.
// Building the content draws the character shown here and on the result popup that follows.
//
// Opener protocol (BasePopup): create, setPieceNum, setListener, show. Each popup reacts to
// its first tap only.
#include "Classes/foundation/BasePopup.h"
#include "Classes/story/MovieAdConfirmPopupListener.h"

class MovieAdConfirmPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 494;
    static constexpr int HEIGHT_OFFSET = -100;

    // The character of the last offer, 1-4; 0 before the first.
    static int chara_img_no;
    static void createCharaImgNo();
    static int getCharaImgNo() { return chara_img_no; }

    ZORVI_CREATE_FUNC(MovieAdConfirmPopup)
    ~MovieAdConfirmPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;
    int popupHeightOffset() override;

    void setPieceNum(int pieces) { m_pieceNum = pieces; }
    // Not owned; may be null (then play only closes the offer).
    void setListener(MovieAdConfirmPopupListener* listener) { m_listener = listener; }

    void onClickBack(zorvi::Ref* sender);
    void onClickPlay(zorvi::Ref* sender);

private:
    int m_pieceNum = 0;
    MovieAdConfirmPopupListener* m_listener = nullptr;
    bool m_tapped = false;
};
