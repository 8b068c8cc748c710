/*
 * Shows the closing message with a single OK button, which is the one way on that this class
 * offers.
 */
#include "Classes/home/LangChangeRestartPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/PopupTextParts.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

using namespace zorvi;

void LangChangeRestartPopup::setPopupContent(Node* frame) {
    popup_text::addText(frame,
                        LanguageManager::LocalizedString("言語設定を反映するために\nアプリを終了します。", "none"), 24,
                        282, POPUP_HEIGHT - 80 - 80, m_scale);
    popup_text::addButton(frame, "Common/btn_ok_simple.png", this,
                          menuSelector(this, &LangChangeRestartPopup::onClickOk), 282, 40 + 50, m_scale);
    log("LangChangeRestartPopup::setPopupContent()");
}

void LangChangeRestartPopup::onClickOk(Ref*) {
    log("LangChangeRestartPopup::onClickOk()");
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup is dismissed before the director is told to end, so its own closing is requested
    // while the director still runs.
    dismiss();
    Director::getInstance()->end();
}
