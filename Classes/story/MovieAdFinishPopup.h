#pragma once
// After a reward movie watched to the end that completed no set: the heart pieces now owned,
// under the character of the last offer. Back closes it; with hearts made (the facade passes
// none) it then opens the heart popup with them.
//
// Opener protocol (BasePopup): create, setAddPieceNum, setAddTicketNum, show. First tap only.
#include "Classes/foundation/BasePopup.h"

class MovieAdFinishPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 356;

    ZORVI_CREATE_FUNC(MovieAdFinishPopup)
    ~MovieAdFinishPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    // The heart pieces owned after the grant.
    void setAddPieceNum(int pieces) { m_pieceNum = pieces; }
    // Owned hearts the grant made.
    void setAddTicketNum(int hearts) { m_ticketNum = hearts; }

    void onClickBack(zorvi::Ref* sender);

private:
    int m_pieceNum = 0;
    int m_ticketNum = 0;
    bool m_tapped = false;
};
