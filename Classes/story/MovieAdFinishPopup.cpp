/*
 * Fills the frame with the character, the caption and a picture chosen by the number of pieces
 * owned, then waits for Back. The setters must run before show, since the picture is chosen from
 * m_pieceNum while the content is built. Back dismisses the popup and, when hearts were made,
 * opens MovieAdAddTicketPopup with them.
 */
#include "Classes/story/MovieAdFinishPopup.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/story/MovieAdAddTicketPopup.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/MovieAdPopupParts.h"

using namespace zorvi;
using namespace movie_ad_popup;

MovieAdFinishPopup::~MovieAdFinishPopup() = default;

int MovieAdFinishPopup::popupHeight() { return POPUP_HEIGHT; }

bool MovieAdFinishPopup::withRectangleAD() { return false; }

void MovieAdFinishPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    addCharacter(frame, 2, MovieAdConfirmPopup::chara_img_no);
    addPicture(frame, "Title/Ad/Popup/zorviforeign_ad_poptext_3.png", Vec2(centreX, centreY + 126 * s));
    // The count is part of the file name, so 2 pieces load "..._get_2.png"; a count without a
    // picture leaves the spot empty and logs a line.
    addPicture(frame, "Title/Ad/Popup/zorviforeign_heart_piece_get_" + std::to_string(m_pieceNum) + ".png",
               Vec2(centreX, centreY + 28 * s));
    if (CustomMenu* back =
            addButton(frame, "Common/btn_shop_back.png", this, menuSelector(this, &MovieAdFinishPopup::onClickBack))) {
        back->setPosition(Vec2(centreX, centreY - 80 * s));
    }
}

void MovieAdFinishPopup::onClickBack(Ref*) {
    if (m_tapped) return;
    m_tapped = true;
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Copied first because m_ticketNum is gone once dismiss has destroyed the popup.
    const int hearts = m_ticketNum;
    dismiss();  // destroys this popup
    if (hearts <= 0) return;
    if (MovieAdAddTicketPopup* popup = MovieAdAddTicketPopup::create()) {
        popup->setAddTicketNum(hearts);
        popup->show();
    }
}
