#include "Classes/Album/BonusStorySelectModalLayer.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/story/StoryScene.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

BonusStorySelectModalLayer* BonusStorySelectModalLayer::create(_e_bonus_select_mode mode, int chara, int chapter,
                                                               int episode) {
    return createAutoreleased<BonusStorySelectModalLayer>(mode, chara, chapter, episode);
}

bool BonusStorySelectModalLayer::init(_e_bonus_select_mode mode, int chara, int chapter, int episode) {
    // Only the four heroes have bonus stories (the key names the hero).
    if (chara < E_CHARA_TEPPEI || chara > E_CHARA_NAOMI) return false;
    if (!FramedSelectModalLayer::init()) return false;
    m_mode = mode;
    m_chara = chara;
    m_chapter = chapter;
    m_episode = episode;
    return true;
}

void BonusStorySelectModalLayer::exec() {
    log("BonusStorySelectModalLayer::exec() mode=%d chara=%d chapter=%d episode=%d", static_cast<int>(m_mode), m_chara,
        m_chapter, m_episode);
    openWindow(WINDOW_HEIGHT);
}

void BonusStorySelectModalLayer::fillWindow(Node* window) {
    if (Sprite* title = Sprite::create("Bonus/zorviforeign_text_bonusstory_1.png")) {
        Animation* animation = Animation::create();
        for (int picture : {1, 1, 2}) {
            animation->addSpriteFrameWithFileName("Bonus/zorviforeign_text_bonusstory_" + std::to_string(picture) +
                                                  ".png");
        }
        animation->setDelayPerUnit(0.5f);
        animation->setRestoreOriginalFrame(true);
        title->runAction(RepeatForever::create(Animate::create(animation)));
        place(window, title, 282, 590);
    }

    // A child already under the tag gives way.
    auto replaceTagged = [window](int tag) {
        if (Node* old = window->getChildByTag(tag)) {
            log("xxxxxxxxxxx %d", tag);
            old->removeFromParentAndCleanup(true);
        }
    };
    if (Sprite* state = Sprite::create("Bonus/zorviforeign_text_state_" + std::to_string(getImageId()) + "_1.png")) {
        replaceTagged(STATE_TAG);
        place(window, state, 282, 420);
        state->setTag(STATE_TAG);
    }
    const std::string bonusPicture = "Bonus/zorviforeign_btn_bonusstory_" + std::to_string(getImageId()) + ".png";
    if (CustomMenu* bonus = CustomMenu::create(bonusPicture.c_str(), this,
                                               menuSelector(this, &BonusStorySelectModalLayer::onBtnBonusStorySelect))) {
        replaceTagged(BONUS_BUTTON_TAG);
        place(window, bonus->getMenu(), 0, 0);
        bonus->setPosition(282 * m_scale, 298 * m_scale);
        bonus->getMenu()->setTag(BONUS_BUTTON_TAG);
    }
    if (CustomMenu* normal = CustomMenu::create("Bonus/zorviforeign_btn_normalstory.png", this,
                                                menuSelector(this, &BonusStorySelectModalLayer::onBtnNormalStorySelect))) {
        place(window, normal->getMenu(), 0, 0);
        normal->setPosition(282 * m_scale, 182 * m_scale);
    }
    if (CustomMenu* howto = CustomMenu::create("Bonus/zorviforeign_howto_bonus.png", this,
                                               menuSelector(this, &BonusStorySelectModalLayer::onBtnHowtoText),
                                               Color4B(255, 255, 255, 128))) {
        place(window, howto->getMenu(), 0, 0);
        howto->setPosition(282 * m_scale, 76 * m_scale);
    }
    addCloseButton(window, 554, 712);
}

void BonusStorySelectModalLayer::markNormalEpisodeOpened() const {
    SettingsStore* store = SettingsStore::getInstance();
    const std::string key = makeStoryStatusKey(g_character_names[m_chara], m_chapter, 1, m_episode);
    if (store->getIntegerForKey(key, 0) == 0) store->setIntegerForKey(key, 1);
}

void BonusStorySelectModalLayer::onBtnBonusStorySelect(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (m_mode == E_BONUS_SELECT_MODE_STORY) markNormalEpisodeOpened();
    BonusStoryConfig::getInstance()->playBonusStory(m_mode, m_chara, m_chapter, m_episode);
}

void BonusStorySelectModalLayer::onBtnNormalStorySelect(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    markNormalEpisodeOpened();
    home_popup::fadeTo(StoryScene::scene(m_chara, "main", m_chapter, 1, m_episode, 1, g_love_point[0],
                                         m_mode == E_BONUS_SELECT_MODE_ALBUM, 0));
}

void BonusStorySelectModalLayer::onBtnHowtoText(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(HowtoScene::scene(false));
}
