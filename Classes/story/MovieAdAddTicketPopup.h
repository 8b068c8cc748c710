#pragma once
// After a reward movie whose heart piece completed a set: the owned heart it made, under the
// character of the last offer. Back closes it.
//
// Opener protocol (BasePopup): create, setAddTicketNum, show. First tap only.
#include "Classes/foundation/BasePopup.h"

class MovieAdAddTicketPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 356;

    ZORVI_CREATE_FUNC(MovieAdAddTicketPopup)
    ~MovieAdAddTicketPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    // Owned hearts made; kept, not shown.
    void setAddTicketNum(int hearts) { m_ticketNum = hearts; }
    int getAddTicketNum() const { return m_ticketNum; }

    void onClickBack(zorvi::Ref* sender);

private:
    int m_ticketNum = 0;
    bool m_tapped = false;
};
