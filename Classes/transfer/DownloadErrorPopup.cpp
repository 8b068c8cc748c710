/*
 * Shows the failure text with a retry button and works hand in hand with SImageDLManager: building
 * the content marks the manager as failed, and the button starts its next run.
 */
#include "Classes/transfer/DownloadErrorPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/PopupTextParts.h"
#include "Classes/transfer/SImageDLManager.h"

using namespace zorvi;

void DownloadErrorPopup::setPopupContent(Node* frame) {
    if (m_message.empty()) {
        m_message = LanguageManager::LocalizedString(
            "ダウンロードに失敗しました\nインターネット接続環境を確認して\n再度実行してください", "none");
    }
    const float body = POPUP_HEIGHT - 80;
    popup_text::addText(frame, m_message, 32, 282, body - 50, m_scale);
    popup_text::addButton(frame, "Common/btn_retry.png", this, menuSelector(this, &DownloadErrorPopup::onClickDownload),
                          282, 40 + 50, m_scale);
    SImageDLManager::getInstance()->setDLStatus(E_DL_STATUS_ERROR);
}

void DownloadErrorPopup::onClickDownload(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    // downloadData() moves the status from E_DL_STATUS_ERROR to E_DL_STATUS_CHECK before the popup
    // is dismissed.
    SImageDLManager::getInstance()->downloadData();
    dismiss();
}
