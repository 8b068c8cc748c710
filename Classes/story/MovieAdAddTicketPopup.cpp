/*
 * Fills the popup frame with a character, the heart picture and a back button, all placed from the
 * frame's centre and scaled by m_scale. The button leads to onClickBack, which closes the popup.
 */
#include "Classes/story/MovieAdAddTicketPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/MovieAdPopupParts.h"

using namespace zorvi;
using namespace movie_ad_popup;

MovieAdAddTicketPopup::~MovieAdAddTicketPopup() = default;

int MovieAdAddTicketPopup::popupHeight() { return POPUP_HEIGHT; }

bool MovieAdAddTicketPopup::withRectangleAD() { return false; }

void MovieAdAddTicketPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    // The number is read from the offer popup's static field, not drawn again, so both popups show
    // the same character.
    addCharacter(frame, 3, MovieAdConfirmPopup::chara_img_no);
    addPicture(frame, "Title/Ad/Popup/zorviforeign_heart_get.png", Vec2(centreX, centreY + 46 * s));
    if (CustomMenu* back = addButton(frame, "Common/btn_shop_back.png", this,
                                     menuSelector(this, &MovieAdAddTicketPopup::onClickBack))) {
        back->setPosition(Vec2(centreX, centreY - 80 * s));
    }
}

void MovieAdAddTicketPopup::onClickBack(Ref*) {
    if (m_tapped) return;
    // Never reset, so further taps cannot dismiss twice.
    m_tapped = true;
    AudioManager::getInstance()->playSE(E_SE_OK);
    dismiss();
}
