#include "Classes/story/ScenarioEndModalLayer.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/StoryEndWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

using namespace zorvi;

namespace {

constexpr StoryEndWindowShape kShape{494, 227, 414};

}  // namespace

ScenarioEndModalLayer* ScenarioEndModalLayer::create(int chara_id, int event_id) {
    return createAutoreleased<ScenarioEndModalLayer>(chara_id, event_id);
}

ScenarioEndModalLayer::~ScenarioEndModalLayer() = default;

bool ScenarioEndModalLayer::init(int chara_id, int event_id) {
    if (!Layer::init()) return false;
    m_eventId = event_id;
    m_charaId = chara_id;
    m_scale = story_end::setUpModal(this, TOUCH_PRIORITY);
    m_winSize = Director::getInstance()->getWinSize();
    exec();
    return true;
}

void ScenarioEndModalLayer::exec() {
    m_windowSize = Size(story_end::WINDOW_WIDTH * m_scale, static_cast<float>(kShape.height) * m_scale);
    m_window = story_end::addWindow(this, kShape, m_scale, WINDOW_Z, WINDOW_TAG,
                                    [this] { initAnimationEndCallback(); });

    m_text = Sprite::create("Common/scenario_end_text.png");
    if (m_text) m_text->setPosition(story_end::windowPoint(kShape, m_scale, 0, 113));
    m_btnOsusume = story_end::createButton("Common/btn_osusume.png", this,
                                           menuSelector(this, &ScenarioEndModalLayer::onBtnOsusume),
                                           story_end::windowPoint(kShape, m_scale, 0, -36));
    m_btnNextGame = story_end::createButton("Common/btn_next_game.png", this,
                                            menuSelector(this, &ScenarioEndModalLayer::onBtnNextGame),
                                            story_end::windowPoint(kShape, m_scale, 0, -146));
    m_btnClose = story_end::createButton("Common/btn_x_close.png", this,
                                         menuSelector(this, &ScenarioEndModalLayer::onCloseCallback),
                                         story_end::windowPoint(kShape, m_scale, 272, 242));
}

void ScenarioEndModalLayer::initAnimationEndCallback() {
    story_end::addPiece(m_window, m_text.get());
    story_end::addPiece(m_window, m_btnOsusume.get());
    story_end::addPiece(m_window, m_btnNextGame.get());
    story_end::addPiece(m_window, m_btnClose.get());
}

void ScenarioEndModalLayer::onEnter() {
    Layer::onEnter();
    story_end::advertsOnEnter();
}

void ScenarioEndModalLayer::onExit() {
    story_end::advertsOnExit();
    Layer::onExit();
}

bool ScenarioEndModalLayer::onTouchBegan(Touch*) { return true; }

void ScenarioEndModalLayer::onBtnOsusume(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The recommended-games interstitial (AdManager::showAdWall) is not offered by the advert
    // facade yet; the press is logged in its place. The popup stays either way.
    log("ScenarioEndModalLayer::onBtnOsusume: recommended-games advert requested");
}

void ScenarioEndModalLayer::onBtnNextGame(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Held until the fade is asked for: removal from the story scene may be the last reference.
    RefPtr<ScenarioEndModalLayer> self(this);
    setKeypadEnabled(false);
    removeFromParentAndCleanup(true);
    setTouchEnabled(false);
    story_end::fadeTo(TitleScene::scene(m_eventId), 0.5f, "ScenarioEndModalLayer::onBtnNextGame");
}

void ScenarioEndModalLayer::onCloseCallback(Ref* sender) { onBtnNextGame(sender); }
