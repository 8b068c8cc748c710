/*
 * Lets the player pick a hero and fades to that hero's ProfileScene. Each hero row reports to one
 * shared handler, which tells the heroes apart by the sender's tag.
 */
#include "Classes/home/ProfileSelectPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/ProfileScene.h"

using namespace zorvi;

void ProfileSelectPopup::setPopupContent(Node* frame) {
    home_popup::addHeroRows(frame, m_width, m_scale, 552, -1, this,
                            menuSelector(this, &ProfileSelectPopup::onClickBtnChara));
    home_popup::addCloseButton(frame, m_width, m_height, this,
                               menuSelector(this, &ProfileSelectPopup::onClickBtnClose));
}

void ProfileSelectPopup::onClickBtnChara(Ref* sender) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    const int tag = home_popup::senderTag(sender);
    // A tag of -1 means no hero was given, and hero 0 is shown; other tags go to ProfileScene
    // unchanged.
    home_popup::fadeTo(ProfileScene::scene(tag == -1 ? 0 : tag));
}

void ProfileSelectPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}
