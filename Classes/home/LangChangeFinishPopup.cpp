/*
 * Names the new language and, at OK, makes it the selected one and picks where the player goes
 * next. init() notes the language in force beforehand, because onClickOk() overwrites the setting
 * before it has to compare the two. The four outcomes are the start page, the title, the opening
 * and the restart popup; each ends with dismiss().
 */
#include "Classes/home/LangChangeFinishPopup.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/BackToTitleLayer.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/LangChangePopup.h"
#include "Classes/home/LangChangeRestartPopup.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/PopupTextParts.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/transfer/SImageDLManager.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

LangChangeFinishPopup* LangChangeFinishPopup::create(int code, bool fromMenu) {
    return createAutoreleased<LangChangeFinishPopup>(code, fromMenu);
}

bool LangChangeFinishPopup::init(int code, bool fromMenu) {
    m_code = code;
    m_fromMenu = fromMenu;
    m_prevLang = LanguageManager::getSelectedLanguage();
    return BasePopup::init();
}

void LangChangeFinishPopup::setPopupContent(Node* frame) {
    const std::string text = LangChangePopup::fillName(LanguageManager::LocalizedString("%s\nに設定しました。", "none"),
                                                       LanguageManager::getLangString(m_code));
    // The text is placed at 336 - 80 - 80 = 176 and the button at 40 + 50 = 90, both before
    // scaling.
    popup_text::addText(frame, text, 32, 282, POPUP_HEIGHT - 80 - 80, m_scale);
    popup_text::addButton(frame, "Common/btn_ok_simple.png", this,
                          menuSelector(this, &LangChangeFinishPopup::onClickOk), 282, 40 + 50, m_scale);
}

void LangChangeFinishPopup::onClickOk(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    LanguageManager::setSelectedLanguage(m_code);
    // Has to follow the new selection and come before any scene is created, so that the next scene
    // finds its files through the new search path.
    LanguageManager::updateSearchPath();
    if (!m_fromMenu) {
        home_popup::fadeTo(StartPageScene::scene());
    } else if (m_code == m_prevLang) {
        home_popup::fadeTo(BackToTitleLayer::titleOfCurrentMode());
    } else {
        const char* folder = m_code == E_LANG_ENGLISH ? "en" : m_code == E_LANG_FRENCH ? "fr" : "de";
        SettingsStore* settings = SettingsStore::getInstance();
        // An absent entry reads as 0 and so counts as a language whose policy version was not
        // recorded.
        if (settings->getIntegerForKey(std::string("last_privacy_policy_version_") + folder, 0) != 0) {
            home_popup::fadeTo(OpeningScene::scene(true, true, false));
        } else {
            SImageDLManager::getInstance()->resetOldData();
            // The settings are written out now because OK in the restart popup ends the
            // application.
            settings->flush();
            if (LangChangeRestartPopup* restart = LangChangeRestartPopup::create()) restart->show();
        }
    }
    dismiss();
}
