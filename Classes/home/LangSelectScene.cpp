/*
 * Opens the platform's language list and turns the choice made there into a confirmation popup.
 * onSelectedLang() just records the code and raises a flag; update() picks both up on a later
 * frame and creates LangChangePopup with this layer as listener. Its OK leads to
 * LangChangeFinishPopup, which applies the language, and its cancel leaves for the title or starts
 * the screen again.
 */
#include "Classes/home/LangSelectScene.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/LangChangeFinishPopup.h"
#include "Classes/home/LangChangePopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

std::atomic<int> LangSelectScene::selected_lang{0};
std::atomic<bool> LangSelectScene::req_update_lang{false};

void LangSelectScene::onSelectedLang(int code) {
    selected_lang.store(code, std::memory_order_relaxed);
    // The code is stored first and the flag raised with release order, so an update() that sees
    // the flag through its acquire exchange also sees the code.
    req_update_lang.store(true, std::memory_order_release);
}

Scene* LangSelectScene::scene(bool fromMenu) {
    log("LangSelectScene::scene(%d)", fromMenu ? 1 : 0);
    Scene* scene = Scene::create();
    LangSelectScene* layer = LangSelectScene::create(fromMenu);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

LangSelectScene* LangSelectScene::create(bool fromMenu) { return createAutoreleased<LangSelectScene>(fromMenu); }

bool LangSelectScene::init(bool fromMenu) {
    if (!BackToTitleLayer::init("LangSelectScene", fromMenu)) return false;
    m_fromMenu = fromMenu;
    // Drops a choice left over from an earlier screen. It happens in init(), before onEnter()
    // opens the list, so a new choice is not lost.
    req_update_lang.store(false, std::memory_order_release);
    if (fromMenu) {
        showTextAdvert();
        // The strips sit behind the header and footer banners.
        addBackgroundAndBars(1);
    } else {
        const Size win = Director::getInstance()->getWinSize();
        addChild(LayerColor::create(Color4B(0, 2, 27, 255), win.width, win.height), 0);
    }
    return true;
}

void LangSelectScene::onEnter() {
    BackToTitleLayer::onEnter();
    LanguageManager::showSelectLangView();
}

void LangSelectScene::update(float dt) {
    // Read before the base update() runs; when the player is going back, no popup is opened over
    // the departing screen.
    const bool leaving = m_fromMenu && isBackPressed();
    BackToTitleLayer::update(dt);
    if (leaving) return;
    // Taking and clearing the flag in one step gives one popup per request. If codes 1 and 2 both
    // arrive between two frames, one popup opens, for 2.
    if (!req_update_lang.exchange(false, std::memory_order_acquire)) return;
    const int code = selected_lang.load(std::memory_order_relaxed);
    if (LangChangePopup* popup = LangChangePopup::create(this, code, m_fromMenu)) popup->show();
}

void LangSelectScene::onClickOk() {
    log("LangSelectScene::onClickOk()");
    SettingsStore* settings = SettingsStore::getInstance();
    // The character choices return to 0 as soon as the language is confirmed, before the finish
    // popup opens.
    settings->setIntegerForKey("select_character_id", 0);
    settings->setIntegerForKey("select_event_character_id", 0);
    if (LangChangeFinishPopup* popup = LangChangeFinishPopup::create(selected_lang.load(), m_fromMenu)) popup->show();
}

void LangSelectScene::onClickCancel() {
    log("LangSelectScene::onClickCancel()");
    if (m_fromMenu) {
        // Stops update(), so a late choice cannot open a popup during the fade.
        unscheduleUpdate();
        home_popup::fadeTo(titleOfCurrentMode());
        return;
    }
    // On the first run there is no title to return to, so a new copy of the screen is made, and
    // its onEnter() opens the list again.
    Scene* again = LangSelectScene::scene(false);
    if (again) Director::getInstance()->replaceScene(TransitionFade::create(RESTART_FADE_DURATION, again));
}

void LangSelectScene::onBtnEnter(Ref*) {
    log("LangSelectScene::onBtnEnter");
    AudioManager::getInstance()->playSE(E_SE_OK);
}

void LangSelectScene::showPopup(const std::string& text) {
    Node* parent = getParent();
    PopupModalLayer* message = parent ? PopupModalLayer::create() : nullptr;
    // Without a parent there is nowhere to put the message, and nothing is shown.
    if (!message) return;
    message->setType(E_POPUP_TYPE_OK);
    message->setText(text);
    parent->addChild(message, 0, 1000);
    message->exec();
}
