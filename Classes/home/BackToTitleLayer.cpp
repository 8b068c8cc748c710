/*
 * Gives screens a common way back to the title, along with their background, banner strips and
 * adverts. Key, notification and button handlers only set m_backPressed; update consumes it and
 * either opens the exit dialog or replaces the scene. Observers, key input and the update are
 * started on entering and undone in onExit, so a subclass overriding these hooks must call the
 * base versions.
 */
#include "Classes/home/BackToTitleLayer.h"

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

bool BackToTitleLayer::init(const char* name, bool toTitle) {
    if (!Layer::init()) return false;
    // Only the pointer is kept, so the name must outlive the layer, as a string literal does.
    m_name = name;
    m_toTitle = toTitle;
    m_backPressed = false;
    Director* director = Director::getInstance();
    const float width = director->getWinSize().width;
    director->setContentScaleFactor(640 / width);
    // The reciprocal of the content scale factor: a window 1280 wide gives a factor of 0.5 and
    // m_scale 2, so 147 design units become 294.
    m_scale = width / 640;
    return true;
}

void BackToTitleLayer::onEnter() {
    Layer::onEnter();
    NotificationCenter::getInstance()->addObserver(this, &BackToTitleLayer::onBtnBack,
                                                   KeypadDispatcher::BACK_KEY_NOTIFICATION);
    setKeypadEnabled(true);
    AdManager::getInstance()->showAdmobHeader();
    AdManager::getInstance()->showAdmobFooter();
}

void BackToTitleLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A press during the transition is not lost: the flag stays raised until the first update
    // reads it.
    scheduleUpdate();
}

void BackToTitleLayer::onExit() {
    unscheduleUpdate();
    setKeypadEnabled(false);
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    if (m_textAdvert) AdManager::getInstance()->setVisibleImobileTextPopup(false);
    Layer::onExit();
}

void BackToTitleLayer::showTextAdvert() {
    m_textAdvert = true;
    AdManager::getInstance()->setVisibleImobileTextPopup(true);
}

void BackToTitleLayer::keyBackClicked() {
    log("Backキーを押しました");
    onBtnBack(nullptr);
}

void BackToTitleLayer::onBtnBack(Ref*) {
    log("%s::onBtnBack", m_name);
    m_backPressed = true;
}

Scene* BackToTitleLayer::titleOfCurrentMode() {
    return TitleScene::scene(EventUtils::getModeEvent() == E_MODE_MAIN ? -1 : EventUtils::getEventId());
}

void BackToTitleLayer::update(float) {
    if (!m_backPressed) return;
    // Cleared before either branch, so one press opens the exit dialog once. On that branch the
    // update keeps running and a later press can open it again.
    m_backPressed = false;
    if (!m_toTitle) {
        CommonBridge::showAidExit();
        return;
    }
    // Stopped before the scene changes, so the step runs once.
    unscheduleUpdate();
    if (Scene* title = titleOfCurrentMode()) {
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, title));
    }
    if (m_textAdvert) AdManager::getInstance()->showTextPopup(false);
    onLeaveToTitle();
}

void BackToTitleLayer::addBackgroundAndBars(int barsZ) {
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 2, 27, 255), win.width, win.height), 0);
    const float bar = 100 * m_scale;
    addChild(LayerColor::create(Color4B(0, 0, 0, 255), win.width, bar), barsZ);
    LayerColor* top = LayerColor::create(Color4B(0, 0, 0, 255), win.width, bar);
    // Positioned by its lower edge, so the strip ends exactly at the top of the window.
    top->setPosition(0, win.height - bar);
    addChild(top, barsZ);
}

CustomMenu* BackToTitleLayer::addBackButton() {
    CustomMenu* back = CustomMenu::create("Common/btn_to_top.png", this,
                                          menuSelector(this, &BackToTitleLayer::onBtnBack), Color4B(134, 144, 253, 77));
    if (!back) return nullptr;
    back->setPosition(Director::getInstance()->getWinSize().width / 2, 147 * m_scale);
    // The layer receives the button's menu node; the CustomMenu itself is returned so that callers
    // can measure its item.
    addChild(back->getMenu(), 10);
    return back;
}
