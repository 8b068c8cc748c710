/*
 * Lays out the notice for a chapter that a movie has just opened, placing its parts from the
 * frame's centre in scaled units. The title box reads the story data, so that must be set before
 * the content is built.
 */
#include "Classes/SideStory/SideStoryMovieAdAddTicketPopup.h"

#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/story/MovieAdPopupParts.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;
using namespace movie_ad_popup;

SideStoryMovieAdAddTicketPopup::~SideStoryMovieAdAddTicketPopup() = default;

int SideStoryMovieAdAddTicketPopup::popupHeight() { return POPUP_HEIGHT; }

void SideStoryMovieAdAddTicketPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    addCharacter(frame, 3, SideStoryMovieAdConfirmPopup::chara_img_no);
    if (Sprite* panel = addPanel(frame, 2, Vec2(centreX, centreY))) {
        // The title box hangs on the panel's top edge, so it is left out with a missing panel.
        // Being 100 units high and starting 80 below that edge, it reaches 20 above it.
        const float half = panel->getContentSize().height / 2;
        addTitleBox(frame, Vec2(centreX - 250 * s, centreY + half - 80 * s));
    }
    addRemainingViews(frame, Vec2(0.5f, 0.5f), Vec2(centreX, centreY - 38 * s));
    if (CustomMenu* back = addButton(frame, "Common/btn_shop_back.png", this,
                                     menuSelector(this, &SideStoryMovieAdAddTicketPopup::onClickBtnClose))) {
        back->setPosition(Vec2(centreX, centreY - 100 * s));
    }
}

void SideStoryMovieAdAddTicketPopup::onClickBtnClose(Ref*) {
    if (!press()) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    dismiss();
}
