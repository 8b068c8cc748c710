/*
 * Builds a popup whose message, button picture and button action all follow from the configuration
 * result it was given. The type and callback must be set before the content is built, since
 * setPopupContent reads the type once. The button then either reports a retry to the opener and
 * closes the popup, or ends the application.
 */
#include "Classes/foundation/AppConfigErrorPopup.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"

using namespace zorvi;

// A popup whose init fails is deleted directly, as it has not been handed to the autorelease pool
// yet. A successful one is autoreleased, so it must be shown or retained to outlive the current
// pool.
AppConfigErrorPopup* AppConfigErrorPopup::create() {
    auto* popup = new AppConfigErrorPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

AppConfigErrorPopup::~AppConfigErrorPopup() = default;

AppConfigErrorPopup* AppConfigErrorPopup::setErrorType(int type, AppConfigErrorPopupCallBack* callback) {
    m_errorType = type;
    m_callback = callback;
    return this;
}

int AppConfigErrorPopup::popupHeight() { return POPUP_HEIGHT; }

bool AppConfigErrorPopup::withRectangleAD() { return false; }

void AppConfigErrorPopup::setPopupContent(Node* frame) {
    // This one flag picks both the retry picture and the retry action, so the two cannot disagree.
    const bool retry = m_errorType == E_APP_CONFIG_RESULT_DOWNLOAD_FAILED;
    std::string message;
    const char* picture = "Common/btn_ok_simple.png";
    if (retry) {
        message = LanguageManager::LocalizedString(
            "ダウンロードに失敗しました\nインターネット接続環境を確認して\n再度実行してください", "none");
        picture = "Common/btn_retry.png";
    } else if (m_errorType == E_APP_CONFIG_RESULT_INVALID_DATA) {
        message = LanguageManager::LocalizedString("不正なデータを検出しました。\nアプリを終了します。", "none");
    } else {
        message = LanguageManager::LocalizedString("予期せぬエラーが発生しました。\nアプリを終了します。", "none");
    }

    const float centreX = static_cast<float>(m_width) / 2;
    if (Label* label = Label::create(message, "arial", 32 * m_scale, Size(), TextHAlignment::CENTER)) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(centreX, static_cast<float>(m_bodyHeight) - 50 * m_scale));
        frame->addChild(label, 1);
    }

    const MenuCallback action = retry ? menuSelector(this, &AppConfigErrorPopup::onClickRetry)
                                      : menuSelector(this, &AppConfigErrorPopup::onClickEnd);
    CustomMenu* button = CustomMenu::create(picture, this, action);
    if (!button) {
        log("AppConfigErrorPopup::setPopupContent: the button could not be made");
        return;
    }
    button->setPosition(Vec2(centreX, static_cast<float>(m_marginBottom) + 50 * m_scale));
    frame->addChild(button->getMenu());
}

void AppConfigErrorPopup::onClickRetry(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup stays alive through the call: the menu holds it as its target.
    if (m_callback) m_callback->onRetry();
    // Closing comes after the callback, so onRetry runs while this popup is still up. Without a
    // callback the button just closes it.
    dismiss();
}

void AppConfigErrorPopup::onClickEnd(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    Director::getInstance()->end();
}
