/*
 * Lays out the reward movie offer and handles its two buttons. Building the content picks a
 * character at random and stores it in a static field that outlives the popup. Both buttons share
 * m_tapped, so whichever is tapped first decides; back just closes, while play closes and then
 * calls the listener.
 */
#include "Classes/story/MovieAdConfirmPopup.h"

#include <cstdlib>
#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/MovieAdPopupParts.h"
#include "engine/scene/Label.h"

using namespace zorvi;
using namespace movie_ad_popup;

int MovieAdConfirmPopup::chara_img_no = 0;

// The remainder is 0 to 3, so adding 1 gives 1 to 4.
void MovieAdConfirmPopup::createCharaImgNo() { chara_img_no = std::rand() % 4 + 1; }

MovieAdConfirmPopup::~MovieAdConfirmPopup() = default;

int MovieAdConfirmPopup::popupHeight() { return POPUP_HEIGHT; }

bool MovieAdConfirmPopup::withRectangleAD() { return false; }

int MovieAdConfirmPopup::popupHeightOffset() { return HEIGHT_OFFSET; }

void MovieAdConfirmPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;

    // The draw must come before addCharacter, which uses the new number.
    createCharaImgNo();
    addCharacter(frame, 1, chara_img_no);
    addPicture(frame, "Title/Ad/Popup/zorviforeign_ad_poptext_1.png", Vec2(centreX, centreY + 174 * s));
    // The piece count selects the picture file, for example 2 gives
    // "zorviforeign_heart_piece_2.png", so setPieceNum has to be called before the content is
    // built.
    addPicture(frame, "Title/Ad/Popup/zorviforeign_heart_piece_" + std::to_string(m_pieceNum) + ".png",
               Vec2(centreX, centreY + 68 * s));
    addPicture(frame, "Title/Ad/Popup/zorviforeign_ad_poptext_2.png", Vec2(centreX, centreY - 28 * s));

    if (CustomMenu* back = addButton(frame, "Title/Ad/Popup/zorviforeign_btn_ad_back.png", this,
                                     menuSelector(this, &MovieAdConfirmPopup::onClickBack))) {
        const float b = back->getImageRect().size.width;
        // Half the button's width plus 10 units leaves its inner edge 10 units left of centre.
        // Play mirrors this, so the gap between them is 20 units at any button width.
        back->setPosition(Vec2(centreX - b / 2 - 10 * s, centreY - 106 * s));
    }
    if (CustomMenu* play = addButton(frame, "Title/Ad/Popup/zorviforeign_btn_ad_play.png", this,
                                     menuSelector(this, &MovieAdConfirmPopup::onClickPlay))) {
        const float b = play->getImageRect().size.width;
        play->setPosition(Vec2(centreX + b / 2 + 10 * s, centreY - 106 * s));
    }

    const std::string note = LanguageManager::LocalizedString("※動画を最後まで観ないとGETできません", "none");
    if (Label* label = Label::create(note, "arial", 24 * s, Size(), TextHAlignment::CENTER)) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(centreX, 76 * s));
        frame->addChild(label, 1);
    }
}

void MovieAdConfirmPopup::onClickBack(Ref*) {
    if (m_tapped) return;
    m_tapped = true;
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}

void MovieAdConfirmPopup::onClickPlay(Ref*) {
    if (m_tapped) return;
    m_tapped = true;
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The pointer is copied to a local because the member cannot be read once dismiss has
    // destroyed the popup.
    MovieAdConfirmPopupListener* listener = m_listener;
    dismiss();  // destroys this popup
    if (listener) listener->onMoviePlay();
}
