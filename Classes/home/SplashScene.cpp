/*
 * Puts up a single picture, creates managers merely by asking for their instances, then hands over
 * to one of two scenes. init prepares the picture and the first managers, onEnter touches the
 * rest, and onEnterTransitionDidFinish arms a named one-shot timer that ends in nextScene. The
 * managers have therefore been asked for before either following scene is built.
 */
#include "Classes/home/SplashScene.h"

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

Scene* SplashScene::scene() {
    Scene* scene = Scene::create();
    SplashScene* layer = SplashScene::create();
    if (!scene || !layer) return nullptr;
    layer->setTag(TAG);
    scene->addChild(layer);
    return scene;
}

SplashScene::~SplashScene() { log("~SplashScene"); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    // On a window 1280 wide the factor is 640 / 1280 = 0.5; StartPageScene::init sets it by the
    // same formula.
    director->setContentScaleFactor(640 / win.width);
    m_isAlreadyStart = false;
    TicketManager::getInstance()->load();
    TimeManager::getInstance();
    // A missing picture is logged and init still succeeds, so the timer moves the launch on.
    if (Sprite* picture = Sprite::create("Common/splash.png")) {
        picture->setPosition(Vec2(win.width / 2, win.height / 2));
        addChild(picture, 0, PICTURE_TAG);
    } else {
        log("SplashScene::init: no Common/splash.png");
    }
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    log("SplashScene::onEnter");
    RecoveryTimeManager::getInstance();
    EventManager::getInstance();
    SideStoryTicketPieceManager::getInstance();
    SideStoryMovieAdController::getInstance();
}

void SplashScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { nextScene(dt); }, DELAY, "SplashScene::nextScene");
}

void SplashScene::nextScene(float) {
    log("SplashScene::nextScene isAlreadyStart=%d", m_isAlreadyStart ? 1 : 0);
    // The flag goes up before the next scene is built: this layer lives on during the fade, and a
    // second call would start another replacement.
    if (m_isAlreadyStart) return;
    m_isAlreadyStart = true;
    Scene* next = LanguageManager::getSelectedLanguage() == E_LANG_NOT_CHOSEN ? LangSelectScene::scene(false)
                                                                                : StartPageScene::scene();
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}
