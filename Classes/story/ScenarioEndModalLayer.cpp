/*
 * Supplies the layout and button handlers of the route-end popup; StoryEndModalLayer builds the
 * window from them. The upper button opens the advert wall, while the lower and close buttons
 * share one path: sound, removal from the parent, then a fade to the title scene.
 */
#include "Classes/story/ScenarioEndModalLayer.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"

using namespace zorvi;

ScenarioEndModalLayer* ScenarioEndModalLayer::create(int chara_id, int event_id) {
    return createAutoreleased<ScenarioEndModalLayer>(chara_id, event_id);
}

ScenarioEndModalLayer::~ScenarioEndModalLayer() = default;

bool ScenarioEndModalLayer::init(int chara_id, int event_id) {
    // The body reaches 414 / 2 = 207 from the centre and the window's edge lies at 494 / 2 = 247,
    // so the frame pieces at 227 sit in the middle of the 40-unit strips between.
    const Layout layout{494, 227, 414,
                        {"Common/scenario_end_text.png", 0, 113},
                        {"Common/btn_osusume.png", 0, -36},
                        {"Common/btn_next_game.png", 0, -146},
                        {"Common/btn_x_close.png", 272, 242}};
    return initWithLayout(chara_id, event_id, layout,
                          {menuSelector(this, &ScenarioEndModalLayer::onBtnOsusume),
                           menuSelector(this, &ScenarioEndModalLayer::onBtnNextGame),
                           menuSelector(this, &ScenarioEndModalLayer::onCloseCallback)});
}

void ScenarioEndModalLayer::onBtnOsusume(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The popup stays: the advert may be asked for again.
    AdManager::getInstance()->showAdWall();
}

void ScenarioEndModalLayer::onBtnNextGame(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Held until the fade is asked for: the story scene may hold the last reference.
    RefPtr<ScenarioEndModalLayer> self(this);
    setKeypadEnabled(false);
    removeFromParentAndCleanup(true);
    setTouchEnabled(false);
    // m_eventId is read after the removal, so self has to live until this line.
    fadeTo(TitleScene::scene(m_eventId), 0.5f, "ScenarioEndModalLayer::onBtnNextGame");
}

void ScenarioEndModalLayer::onCloseCallback(Ref* sender) { onBtnNextGame(sender); }
