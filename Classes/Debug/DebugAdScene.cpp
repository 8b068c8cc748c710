/*
 * Lets testers trigger adverts by hand and watch their states change. init() lays out the buttons
 * from a table, and their handlers pass each press on to CommonBridge. Separately, update() counts
 * time while the layer is on screen and has updateStatus() rebuild the labels about once a second.
 * A press does not refresh the labels itself, so its effect appears with the next rebuild.
 */
#include "Classes/Debug/DebugAdScene.h"

#include "Classes/Debug/DebugScene.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/DrawUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

Scene* DebugAdScene::scene() {
    Scene* scene = Scene::create();
    DebugAdScene* layer = DebugAdScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

DebugAdScene::~DebugAdScene() = default;

bool DebugAdScene::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    // The layout is 640 units wide. A window of 1280 x 1920 gives k = 2 and H = 960, so a button
    // at H - 150 lies at 810 units, or 1620 pixels.
    m_scale = m_winSize.width / 640;
    const float k = m_scale;
    const float H = m_winSize.height / k;

    DebugScene::addBackdrop(this, "広告でばっぐ画面！！");

    struct Button {
        const char* text;
        float size, x, y;
        void (DebugAdScene::*handler)(Ref*);
        int tag;
    };
    // Tags 1 to 6 select the action in onBtnChartboost(). The AdMob buttons reuse 1 and 2 without
    // a clash, since their handlers ignore the sender.
    const Button buttons[] = {
        {"戻る", 100, 590, H - 50, &DebugAdScene::onBtnBack, 0},
        {"Chartboost\nCache\nReward", 90, 50, H - 150, &DebugAdScene::onBtnChartboost, 1},
        {"Chartboost\nCache\nインステ", 90, 50, H - 250, &DebugAdScene::onBtnChartboost, 2},
        {"Chartboost\nCache\n読み終わり", 90, 50, H - 350, &DebugAdScene::onBtnChartboost, 3},
        {"Chartboost\nShow\nReward", 90, 150, H - 150, &DebugAdScene::onBtnChartboost, 4},
        {"Chartboost\nShow\nインステ", 90, 150, H - 250, &DebugAdScene::onBtnChartboost, 5},
        {"Chartboost\nShow\n読み終わり", 90, 150, H - 350, &DebugAdScene::onBtnChartboost, 6},
        {"Admob\nRect\nshow", 90, 350, H - 150, &DebugAdScene::showRect, 1},
        {"Admob\nRect\nhide", 90, 450, H - 150, &DebugAdScene::hideRect, 2},
    };
    for (const Button& b : buttons) {
        CustomMenu* button = createBtn(b.text, Size(b.size * k, b.size * k), this, menuSelector(this, b.handler));
        // A button that cannot be made is left out, and the rest are still added.
        if (!button) continue;
        if (b.tag != 0) button->setIndexTag(b.tag);
        button->setPosition(b.x * k, b.y * k);
        addChild(button->getMenu(), 1);
    }
    return true;
}

void DebugAdScene::onEnter() {
    Layer::onEnter();
    log("DebugAdScene::onEnter");
    scheduleUpdate();
}

void DebugAdScene::onExit() {
    log("DebugAdScene::onExit: the state refresh stops");
    // Pairs with scheduleUpdate() in onEnter(). m_elapsed is not reset, so the count goes on from
    // its old value if the layer is entered again.
    unscheduleUpdate();
    Layer::onExit();
}

bool DebugAdScene::onTouchBegan(Touch*) { return true; }

void DebugAdScene::update(float dt) {
    // The value 0 marks the first frame, which refreshes at once. With frames of 0.25 s the count
    // is 1.0 on the fifth frame, which is not yet enough, and 1.25 on the sixth, so the labels are
    // rebuilt on frames 1 and 6.
    if (m_elapsed > 1.0f) {
        m_elapsed = 0;
        updateStatus();
    } else if (m_elapsed == 0) {
        updateStatus();
    }
    m_elapsed += dt;
}

void DebugAdScene::stateTexts(const int (&states)[3], std::string (&texts)[3]) {
    // Declared outside the loop on purpose of the carry-over: states {1, 5, 0} give "取得中", "取得中"
    // again for the unknown 5, and "再生可能".
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (states[i] == -1)
            text = "エラー";
        else if (states[i] == 1)
            text = "取得中";
        else if (states[i] == 0)
            text = "再生可能";
        texts[i] = text;
    }
}

void DebugAdScene::updateStatus() {
    const int tags[3] = {MOVIE_STATE_TAG, INTERSTITIAL_STATE_TAG, STORY_END_STATE_TAG};
    // The old labels must go first, or each refresh would draw new texts over them.
    for (int tag : tags) removeChildByTag(tag);
    const int states[3] = {CommonBridge::getCBMovieState(E_AD_REQ_PIECE), CommonBridge::getCBInterstitialState(),
                           CommonBridge::getCBStoryEndInterstitialMovieState()};
    std::string texts[3];
    stateTexts(states, texts);
    const float k = m_scale;
    const float H = m_winSize.height / k;
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create(texts[i], "aaa", 16 * k);
        if (!label) continue;
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Label i shares the height of the button row for its advert kind: H - 150, H - 250 and H
        // - 350. At x = 250 it stands between the Show buttons and the AdMob ones.
        label->setPosition(250 * k, (H - 150 - 100 * i) * k);
        addChild(label, 1, tags[i]);
    }
}

void DebugAdScene::onBtnBack(Ref*) {
    DebugScene::replaceWithFade(DebugScene::scene());
}

void DebugAdScene::onBtnChartboost(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a Node counts as tag 0, which reaches the default case and does
    // nothing.
    const int tag = item ? item->getTag() : 0;
    log("onBtnChartboost: tag: %d", tag);
    switch (tag) {
        case 1: CommonBridge::cacheCBMovie(); break;
        case 2: CommonBridge::cacheCBInterstitial(); break;
        case 3: CommonBridge::cacheCBStoryEndInterstitial(); break;
        case 4: CommonBridge::showCBMovie(E_AD_REQ_PIECE); break;
        case 5: CommonBridge::showCBInterstitial(); break;
        case 6: CommonBridge::showCBStoryEndInterstitial(); break;
        default: break;
    }
}

void DebugAdScene::showRect(Ref*) {
    // The rectangle is initialised on each press, before it is shown, so this button needs no
    // earlier step.
    CommonBridge::initAdmobRect();
    CommonBridge::showAdmobRect();
}

void DebugAdScene::hideRect(Ref*) { CommonBridge::hideAdmobRect(); }
