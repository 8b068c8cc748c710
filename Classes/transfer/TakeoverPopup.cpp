/*
 * Maps a transfer result code to a message, a font size and one or two buttons, and lays them out
 * in the popup's frame. setErrorType stores the code, callback and exit flag, which
 * setPopupContent then reads, so it has to be called before the content is built. The static
 * helpers decide text and ending from code and flag alone and need no popup. Button presses come
 * back as the onClick methods, which report to the callback, close the popup, open the store page
 * or end the application. A separate progress popup is found again by its tag on the running
 * scene.
 */
#include "Classes/transfer/TakeoverPopup.h"

#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

constexpr const char* kAppId = "jp.co.quorvel.vedad.games.zorviforeign";
constexpr const char* kExitLine = "アプリを終了します";

// The Japanese text itself is the lookup key, so rewording a message here also means changing its
// localisation entries.
std::string localized(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

// Codes whose OK closes, or ends the application with the exit flag.
bool exitable(int code) {
    // These are the same codes for which endsApplication returns the flag. The two lists must
    // agree, or the message would announce an ending that OK does not carry out.
    return code == E_TAKEOVER_RESULT_CONNECTION_FAILED || code == E_TAKEOVER_RESULT_NO_DATA ||
           code == E_TAKEOVER_RESULT_ALREADY_TRANSFERRED;
}

// Gives the untranslated text of a code. The texts that already announce the ending belong to
// codes outside exitable, so the exit line is not added to them a second time. Unlisted codes get
// the text for an unexpected error.
const char* textOf(int code) {
    switch (code) {
    case E_TAKEOVER_RESULT_CONNECTION_FAILED:
        return "通信に失敗しました。\nインターネット接続環境を確認して\n再度実行してください";
    case E_TAKEOVER_RESULT_NO_DATA: return "引継ぎデータがありません";
    case E_TAKEOVER_RESULT_ALREADY_TRANSFERRED: return "引継ぎ済みのデータのため、\n引継ぎを行うことができません";
    case E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE: return "他の端末で引継ぎ処理中のため、\nアプリを終了します";
    case E_TAKEOVER_RESULT_SAME_DEVICE: return "引継ぎ先が同じ端末のため、\n引継ぎを行うことができません";
    case E_TAKEOVER_RESULT_MAINTENANCE: return "メンテナンス中です。\nしばらく時間をおいてから\n再度実行してください";
    // The two %s are filled by fillRegistDone, the ID first and then the password, so a
    // translation has to keep that order.
    case E_TAKEOVER_RESULT_REGIST_DONE: return "引継ぎデータの登録が完了しました。\n\n登録ID: %s\n登録Password: %s";
    case E_TAKEOVER_RESULT_TRANSFER_DONE:
        return "引継ぎが完了しました。\n※古い端末ではプレイできませんので\nアンインストールしてください";
    case E_TAKEOVER_RESULT_DEVICE_TRANSFERRED: return "引継ぎ済みの端末のため、\nアプリを終了します";
    case E_TAKEOVER_RESULT_PLAYED_ELSEWHERE:
        return "他の端末で引継がれたデータのため、\nこの端末ではプレイできません。\nアンインストールしてください";
    case E_TAKEOVER_RESULT_UPDATE_REQUIRED:
        return "最新のアプリがあります。\nアップデートをして下さい。\n\n***** 注意 *****\n"
               "アンインストールするとデータが消えるので\nアンインストールしないで下さい";
    case E_TAKEOVER_RESULT_BAD_ID_PASSWORD:
        return "使用できない引継ぎ用のIDとPasswordが\n設定されているため、\nデータの保存ができませんでした。\n\n"
               "引継ぎ用IDとPasswardを再設定してください";
    case E_TAKEOVER_RESULT_OTHER_PLATFORM: return "引継ぎ機能はAndroidからiOSへの引継ぎはできません。";
    default: return "予期せぬエラーが発生しました。\nアプリを終了します";
    }
}

// The size is also the distance between lines in setPopupContent. A smaller one therefore makes
// room both for the longer lines and for the six lines of the update notice.
int fontSizeOf(int code) {
    if (code == E_TAKEOVER_RESULT_UPDATE_REQUIRED) return 24;
    if (code == E_TAKEOVER_RESULT_BAD_ID_PASSWORD || code == E_TAKEOVER_RESULT_OTHER_PLATFORM) return 22;
    return 26;
}

// The format of code 8 filled in; %s are its only conversions, so no other text is read.
std::string fillRegistDone(const std::string& format) {
    return fillInOrder(format, "%s", {TakeoverUtils::getUserInputId(), TakeoverUtils::getUserInputPassword()});
}

}  // namespace

TakeoverPopup* TakeoverPopup::create(int height) {
    auto* popup = new TakeoverPopup();
    if (!popup->init(height)) {
        // Deleted by hand, since autorelease has not been called yet. After it has, the caller
        // must not delete the popup.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool TakeoverPopup::init(int height) {
    // Set before the base set-up, so that popupHeight() already gives the right answer if the base
    // asks for it.
    m_popupHeight = height;
    return BasePopup::init();
}

// Returns the popup itself so that calls can be chained. The callback is not owned: it has to
// outlive the popup, or be replaced with null before it goes.
TakeoverPopup* TakeoverPopup::setErrorType(_e_TakeoverNetworkResult_ code, TakeoverPopupCallBack* callback,
                                           bool exitFlag) {
    m_code = code;
    m_callback = callback;
    m_exitFlag = exitFlag;
    return this;
}

std::string TakeoverPopup::messageFor(int code, bool exitFlag) {
    std::string text = localized(textOf(code));
    // Filled in after the translation, since the lookup needs the text with its %s still in place.
    if (code == E_TAKEOVER_RESULT_REGIST_DONE) text = fillRegistDone(text);
    // The line break in front makes the exit line a label of its own when setPopupContent splits
    // the text.
    if (exitFlag && exitable(code)) text += "\n" + localized(kExitLine);
    return text;
}

bool TakeoverPopup::endsApplication(int code, bool exitFlag) {
    switch (code) {
    case E_TAKEOVER_RESULT_CONNECTION_FAILED:
    case E_TAKEOVER_RESULT_NO_DATA:
    case E_TAKEOVER_RESULT_ALREADY_TRANSFERRED: return exitFlag;
    case E_TAKEOVER_RESULT_SAME_DEVICE:
    case E_TAKEOVER_RESULT_MAINTENANCE:
    case E_TAKEOVER_RESULT_REGIST_DONE:
    case E_TAKEOVER_RESULT_TRANSFER_DONE:
    case E_TAKEOVER_RESULT_UPDATE_REQUIRED:
    case E_TAKEOVER_RESULT_BAD_ID_PASSWORD:
    case E_TAKEOVER_RESULT_OTHER_PLATFORM: return false;
    // Ending is the default, so a newly added code ends the application until it is listed above.
    // IN_PROGRESS_ELSEWHERE, DEVICE_TRANSFERRED and PLAYED_ELSEWHERE end this way, whatever the
    // flag says.
    default: return true;
    }
}

std::string TakeoverPopup::storePageUrl() {
    return std::string(game_hosts::kStoreAddress) + "/store/apps/details?id=" + kAppId;
}

void TakeoverPopup::showProgressPopup(const std::string& text) {
    Scene* running = Director::getInstance()->getRunningScene();
    // Without a running scene no popup is created at all, and the call does nothing.
    PopupModalLayer* popup = running ? PopupModalLayer::create() : nullptr;
    if (!popup) return;
    popup->setText(text);
    popup->setType(E_POPUP_TYPE_NO_BUTTON);
    popup->setRectAdShow(false);
    // The tag is how removeProgressPopup finds the box later; no pointer to it is kept.
    running->addChild(popup, 10000, PROGRESS_TAG);
    popup->exec();
}

void TakeoverPopup::removeProgressPopup() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return;
    // Looks in the scene that is running now and does nothing if the tag is not there, so it can
    // be called without knowing whether a box is up.
    if (Node* progress = running->getChildByTag(PROGRESS_TAG)) progress->removeFromParentAndCleanup(true);
}

void TakeoverPopup::setPopupContent(Node* frame) {
    // First of all the wait box goes, since at z 10000 it could lie over the result.
    removeProgressPopup();
    const float s = m_scale;
    const int fontSize = fontSizeOf(m_code);
    // The height around which the text is centred. The registration result sits 30 units higher,
    // because its two buttons reach up to 156 where the other codes have one at 90.
    const float y0 = static_cast<float>(m_popupHeight - (m_code == E_TAKEOVER_RESULT_REGIST_DONE ? 100 : 130));
    const std::vector<std::string> lines = split(messageFor(m_code, m_exitFlag), '\n');
    // Half the number of gaps between lines, so the block is centred on y0. Code 1 with the exit
    // flag has four lines: at height 386, y0 is 256 and middle 1.5, which puts them at 295, 269,
    // 243 and 217, each times s.
    const float middle = (static_cast<float>(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Label* label = Label::create(lines[i], "arial", fontSize * s);
        // A label that cannot be made leaves its place empty; the others do not move up, since the
        // position comes from i.
        if (!label) continue;
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(282 * s, (y0 + fontSize * (middle - static_cast<float>(i))) * s));
        frame->addChild(label, 1);
    }

    struct Button {
        const char* picture;
        void (TakeoverPopup::*action)(Ref*);
        float y;
    };
    // The default is a single OK that closes. An entry without a picture is skipped by the loop
    // below, so the second button appears only where a branch fills it in.
    Button buttons[2] = {{"Common/btn_ok_simple.png", &TakeoverPopup::onClickClose, 90}, {nullptr, nullptr, 0}};
    if (m_code == E_TAKEOVER_RESULT_REGIST_DONE) {
        buttons[0] = {"Common/zorviforeign_btn_send_to_mail.png", &TakeoverPopup::onClickSendMail, 156};
        buttons[1] = {"Common/btn_cancel.png", &TakeoverPopup::onClickClose, 70};
    } else if (m_code == E_TAKEOVER_RESULT_UPDATE_REQUIRED) {
        // The picture and position of the OK button stay as they are; only what it does is
        // exchanged.
        buttons[0].action = &TakeoverPopup::onGotoAppDLPage;
    } else if (endsApplication(m_code, m_exitFlag)) {
        buttons[0].action = &TakeoverPopup::onClickExit;
    }
    for (const Button& each : buttons) {
        if (!each.picture) continue;
        CustomMenu* button = CustomMenu::create(each.picture, this, menuSelector(this, each.action));
        if (!button) {
            log("TakeoverPopup::setPopupContent: the button %s could not be made", each.picture);
            continue;
        }
        button->setPosition(Vec2(282 * s, each.y * s));
        frame->addChild(button->getMenu(), 1);
    }
}

void TakeoverPopup::onClickClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup stays alive through the call: the menu holds it as its target.
    if (m_callback) m_callback->onClose(m_code);
    // Comes after the callback, so the popup is still up while the callback runs.
    dismiss();
}

void TakeoverPopup::onClickExit(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    Director::getInstance()->end();
}

void TakeoverPopup::onClickSendMail(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup is not dismissed, so the ID and password stay readable, and the cancel button is
    // the way to close it.
    if (m_callback) m_callback->onSendMail(m_code);
}

void TakeoverPopup::onClickRetry(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (m_callback) m_callback->onRetry(m_code);
    dismiss();
}

void TakeoverPopup::onGotoAppDLPage(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The temporary string lives until the end of this statement, so the pointer is valid during
    // the call but not beyond it.
    BrowserLauncher::launchUrl(storePageUrl().c_str());
}
