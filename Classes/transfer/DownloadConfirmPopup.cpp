/*
 * Fills the popup frame with the question and two stacked buttons; each button plays its sound and
 * dismisses the popup, and OK then starts the fade to the opening scene.
 */
#include "Classes/transfer/DownloadConfirmPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/PopupTextParts.h"

using namespace zorvi;

void DownloadConfirmPopup::setPopupContent(Node* frame) {
    // POPUP_HEIGHT 452 gives body 372, so the text is placed at 372 - 50 = 322, above OK at 186
    // and cancel at 90.
    const float body = POPUP_HEIGHT - 80;
    popup_text::addText(frame,
                        LanguageManager::LocalizedString("画像データの\n再ダウンロードを行います。\nよろしいですか？", "none"),
                        32, 282, body - 50, m_scale);
    popup_text::addButton(frame, "Common/btn_ok_simple.png", this, menuSelector(this, &DownloadConfirmPopup::onClickOk),
                          282, 40 + 146, m_scale);
    popup_text::addButton(frame, "Common/btn_cancel.png", this,
                          menuSelector(this, &DownloadConfirmPopup::onClickCancel), 282, 40 + 50, m_scale);
}

void DownloadConfirmPopup::onClickOk(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    dismiss();
    home_popup::fadeTo(OpeningScene::scene(true, true, false));
}

void DownloadConfirmPopup::onClickCancel(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}
