/*
 * Puts the language name into a confirmation text and passes the answer to the listener. Nothing
 * is saved here; acting on the answer is left to the listener.
 */
#include "Classes/home/LangChangePopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/PopupTextParts.h"

using namespace zorvi;

LangChangePopup* LangChangePopup::create(LangChangePopupListener* listener, int code, bool fromMenu) {
    return createAutoreleased<LangChangePopup>(listener, code, fromMenu);
}

bool LangChangePopup::init(LangChangePopupListener* listener, int code, bool fromMenu) {
    m_listener = listener;
    m_code = code;
    m_fromMenu = fromMenu;
    return BasePopup::init();
}

// Also used by LangChangeFinishPopup for its own text.
std::string LangChangePopup::fillName(const std::string& format, const std::string& name) {
    return fillInOrder(format, "%s", {name});
}

void LangChangePopup::setPopupContent(Node* frame) {
    const char* key = m_fromMenu ? "%s\nに設定します。\nよろしいですか？\n※設定すると画像のダウンロードが始まります"
                                 : "%s\nに設定します。\nよろしいですか？";
    const std::string text = fillName(LanguageManager::LocalizedString(key, "none"), LanguageManager::getLangString(m_code));
    const float body = POPUP_HEIGHT - 80;
    // The body is 400 - 80 = 320 high, which places the text at 240 from the menu and at 220 on
    // the first run.
    popup_text::addText(frame, text, 28, 282, m_fromMenu ? body - 80 : body - 100, m_scale, 500);
    // Positions carry the same 0.8 as the button size: OK lies at 353.6, cancel at 89.6, both at
    // height -8.
    const float buttonY = 0.8f * (40 - 50);
    popup_text::addButton(frame, "Common/btn_ok_simple.png", this, menuSelector(this, &LangChangePopup::onClickOk),
                          0.8f * (282 + 160), buttonY, m_scale, 0.8f);
    popup_text::addButton(frame, "Common/btn_cancel.png", this, menuSelector(this, &LangChangePopup::onClickCancel),
                          0.8f * (282 - 170), buttonY, m_scale, 0.8f);
}

void LangChangePopup::onClickOk(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The listener is told before dismiss(), so any popup or scene change it starts comes first.
    if (m_listener) m_listener->onClickOk();
    dismiss();
}

void LangChangePopup::onClickCancel(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    if (m_listener) m_listener->onClickCancel();
    dismiss();
}
