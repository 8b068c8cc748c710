/*
 * Shows how many pieces are still missing after a movie, with the picture number of the last
 * offer. The base class draws the piece panel, remaining views and title, so the story data and
 * the piece number must be set before the content is built.
 */
#include "Classes/SideStory/SideStoryMovieAdFinishPopup.h"

#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/story/MovieAdPopupParts.h"

using namespace zorvi;
using namespace movie_ad_popup;

SideStoryMovieAdFinishPopup::~SideStoryMovieAdFinishPopup() = default;

int SideStoryMovieAdFinishPopup::popupHeight() { return POPUP_HEIGHT; }

void SideStoryMovieAdFinishPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    addCharacter(frame, 2, SideStoryMovieAdConfirmPopup::chara_img_no);
    addNeedPiecePanel(frame);
    if (CustomMenu* back = addButton(frame, "Common/btn_shop_back.png", this,
                                     menuSelector(this, &SideStoryMovieAdFinishPopup::onClickBtnClose))) {
        back->setPosition(Vec2(centreX, centreY - 100 * s));
    }
}

void SideStoryMovieAdFinishPopup::onClickBtnClose(Ref*) {
    // Further taps while the popup closes neither repeat the sound nor dismiss it again.
    if (!press()) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    dismiss();
}
