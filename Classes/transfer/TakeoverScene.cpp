#include "Classes/transfer/TakeoverScene.h"

#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/story/AdManager.h"
#include "Classes/transfer/TakeoverManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

bool TakeoverScene::is_front = true;
bool TakeoverScene::req_remove_IDPass_popup = false;

Scene* TakeoverScene::scene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (TakeoverScene* layer = create()) scene->addChild(layer, 0, TAG);
    return scene;
}

bool TakeoverScene::init() {
    if (!Layer::init()) return false;
    m_backRequested = false;
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    director->setContentScaleFactor(640 / win.width);
    const float s = win.width / 640;

    if (LayerColor* background = LayerColor::create(Color4B(121, 0, 45, 255), win.width, win.height))
        addChild(background, 0);
    if (CustomMenu* back = CustomMenu::create("Common/btn_back.png", this,
                                              menuSelector(this, &TakeoverScene::onClickBack),
                                              Color4B(134, 144, 253, 77))) {
        back->setPosition(Vec2(320 * s, 147 * s));
        addChild(back->getMenu(), 10);
    }
    const float bandHeight = 100 * s;
    for (float y : {win.height - bandHeight, 0.0f}) {
        if (LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 255), win.width, bandHeight)) {
            band->setPosition(Vec2(0, y));
            addChild(band, 2);
        }
    }
    return true;
}

void TakeoverScene::onEnter() {
    Layer::onEnter();
    NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { keyBackClicked(); },
                                                   KeypadDispatcher::BACK_KEY_NOTIFICATION);
    if (!TermsOfServicePopup::isShowTermsOfServicePopup(TermsOfServicePopup::getLastPrivacyPolicyVersion())) {
        AdManager::getInstance()->showAdmobHeader();
        AdManager::getInstance()->showAdmobFooter();
    }
}

void TakeoverScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    scheduleUpdate();
}

void TakeoverScene::onExitTransitionDidStart() {
    setKeypadEnabled(false);
    Layer::onExitTransitionDidStart();
}

void TakeoverScene::onExit() {
    unscheduleUpdate();
    setKeypadEnabled(false);
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    Layer::onExit();
}

void TakeoverScene::update(float) {
    if (!m_backRequested) return;
    m_backRequested = false;
    // A request that runs keeps the player here; the press is not kept for later.
    if (TakeoverManager::getState() != 0) return;
    unscheduleUpdate();
    if (Scene* next = StartPageScene::scene())
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}

void TakeoverScene::keyBackClicked() { m_backRequested = true; }

void TakeoverScene::onClickBack(Ref*) { m_backRequested = true; }
