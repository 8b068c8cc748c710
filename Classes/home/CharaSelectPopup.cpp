/*
 * Fills the popup with hero rows and a close button and turns taps into a listener call or a plain
 * dismissal.
 */
#include "Classes/home/CharaSelectPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/home/HomePopupParts.h"

using namespace zorvi;

void CharaSelectPopup::setPopupContent(Node* frame) {
    home_popup::addHeroRows(frame, m_width, m_scale, 564, m_selectedChara, this,
                            menuSelector(this, &CharaSelectPopup::onClickBtnChara));
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &CharaSelectPopup::onClickBtnClose));
}

void CharaSelectPopup::onClickBtnChara(Ref* sender) {
    const int chara = home_popup::senderTag(sender);
    // Both cases return before the sound and the dismissal, so the popup stays open.
    if (chara == -1 || chara == m_selectedChara) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Told before dismiss, while the popup is still open.
    if (m_listener) m_listener->onCharaSelect(chara);
    dismiss();
}

void CharaSelectPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}
