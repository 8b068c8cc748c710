/*
 * Builds the movie offer and turns its two buttons into a plain close or a play request. Building
 * first draws a random picture number into a static, which the result popups read later to show
 * the same choice. Both buttons share the base's one-shot press(), so play after back, or a second
 * tap, does nothing.
 */
#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"

#include <cstdlib>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/MovieAdPopupParts.h"
#include "engine/scene/Label.h"

using namespace zorvi;
using namespace movie_ad_popup;

int SideStoryMovieAdConfirmPopup::chara_img_no = 1;

// The remainder is 0 to 3, so adding 1 gives a picture number from 1 to 4.
void SideStoryMovieAdConfirmPopup::createCharaImgNo() { chara_img_no = std::rand() % 4 + 1; }

SideStoryMovieAdConfirmPopup::~SideStoryMovieAdConfirmPopup() = default;

int SideStoryMovieAdConfirmPopup::popupHeight() { return POPUP_HEIGHT; }

int SideStoryMovieAdConfirmPopup::popupHeightOffset() { return HEIGHT_OFFSET; }

void SideStoryMovieAdConfirmPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    createCharaImgNo();
    addCharacter(frame, 1, chara_img_no);
    addPanel(frame, 3, Vec2(centreX, centreY + 174 * s));
    addNeedPiecePanel(frame);
    if (CustomMenu* back = addButton(frame, "Title/Ad/Popup/zorviforeign_btn_ad_back.png", this,
                                     menuSelector(this, &SideStoryMovieAdConfirmPopup::onClickBtnClose))) {
        const float b = back->getImageRect().size.width;
        // Half the button's own width plus 10 units left of the centre; play mirrors this on the
        // right, so the gap between them stays 20 units whatever the picture widths.
        back->setPosition(Vec2(centreX - b / 2 - 10 * s, centreY - 106 * s));
    }
    if (CustomMenu* play = addButton(frame, "Title/Ad/Popup/zorviforeign_btn_ad_play.png", this,
                                     menuSelector(this, &SideStoryMovieAdConfirmPopup::onClickBtnPlay))) {
        const float b = play->getImageRect().size.width;
        play->setPosition(Vec2(centreX + b / 2 + 10 * s, centreY - 106 * s));
    }
    const std::string note = LanguageManager::LocalizedString("※動画を最後まで観ないとGETできません", "none");
    if (Label* label = Label::create(note, "arial", 24 * s, Size(), TextHAlignment::CENTER)) {
        label->setColor(Color3B::WHITE);
        label->setPosition(Vec2(centreX, 76 * s));
        frame->addChild(label, 1);
    }
}

void SideStoryMovieAdConfirmPopup::onClickBtnClose(Ref*) {
    if (!press()) return;
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}

void SideStoryMovieAdConfirmPopup::onClickBtnPlay(Ref*) {
    if (!press()) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup may go with its removal; keep what the listener needs.
    SideStoryMovieAdConfirmPopupListener* listener = m_listener;
    const int chara = m_charaId;
    const auto side = static_cast<_e_side_story_id>(m_sideStoryId);
    const int chapter = m_chapter;
    // Dismissed before the listener starts the movie; from here on only the local copies are used,
    // since this object may be gone.
    dismiss();
    if (listener) listener->onMoviePlay(chara, side, chapter);
}
