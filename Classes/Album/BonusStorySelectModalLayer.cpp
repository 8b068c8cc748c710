/*
 * Offers the normal episode and its bonus story in a framed popup and starts the story scene for
 * the one pressed. init stores the position, exec queues the pictures and buttons, and the
 * handlers read the stored position back. The settings value under statusKey decides whether an
 * episode counts as opened. The normal button either marks it opened for free or goes through
 * payEpisode, which can refuse and open a refill or shop popup instead.
 */
#include "Classes/Album/BonusStorySelectModalLayer.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/story/EnoughTicketPopup.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPopup.h"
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
    // The base init builds the backdrop and the scale that exec relies on, so its failure fails
    // the popup.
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

    // A missing title picture skips only the title and its animation; the rest of the window is
    // still built.
    if (Sprite* title = Sprite::create("Bonus/zorviforeign_text_bonusstory_1.png")) {
        Animation* animation = Animation::create();
        // Picture 1 is listed twice because each frame lasts the same 0.5 s, which gives it two of
        // the three units in a 1.5 s cycle.
        for (int picture : {1, 1, 2}) {
            animation->addSpriteFrameWithFileName("Bonus/zorviforeign_text_bonusstory_" + std::to_string(picture) +
                                                  ".png");
        }
        animation->setDelayPerUnit(0.5f);
        animation->setRestoreOriginalFrame(true);
        title->runAction(RepeatForever::create(Animate::create(animation)));
        hold(title, 282, 590);
    }
    // The set number goes into both file names below, so 3 gives "text_state_3_1" and
    // "btn_bonusstory_3".
    const std::string set = std::to_string(getImageId());
    hold(Sprite::create("Bonus/zorviforeign_text_state_" + set + "_1.png"), 282, 420, STATE_TAG);
    const std::string bonusPicture = "Bonus/zorviforeign_btn_bonusstory_" + set + ".png";
    // Built by hand rather than with holdButton, whose tag argument marks the menu item; here the
    // tag belongs to the menu node, so the window can find it as a child.
    if (CustomMenu* bonus = CustomMenu::create(bonusPicture.c_str(), this,
                                               menuSelector(this, &BonusStorySelectModalLayer::onBtnBonusStorySelect))) {
        hold(bonus->getMenu(), 282, 298, BONUS_BUTTON_TAG);
    }
    holdButton("Bonus/zorviforeign_btn_normalstory.png", 282, 182,
               menuSelector(this, &BonusStorySelectModalLayer::onBtnNormalStorySelect));
    holdButton("Bonus/zorviforeign_howto_bonus.png", 282, 76,
               menuSelector(this, &BonusStorySelectModalLayer::onBtnHowtoText), Color4B(255, 255, 255, 128));
    holdCloseButton();
}

std::string BonusStorySelectModalLayer::statusKey() const {
    // Chapter 3, episode 9 ends the key in "3_1_9". Indexing the names by hero relies on init
    // having refused values outside the four heroes.
    return makeStoryStatusKey(g_character_names[m_chara], m_chapter, 1, m_episode);
}

void BonusStorySelectModalLayer::markNormalEpisodeOpened() const {
    SettingsStore* store = SettingsStore::getInstance();
    const std::string key = statusKey();
    // Only 0 is raised to 1, so a value already stored by further progress is not lowered.
    if (store->getIntegerForKey(key, 0) == 0) store->setIntegerForKey(key, 1);
}

bool BonusStorySelectModalLayer::payEpisode() {
    SettingsStore* store = SettingsStore::getInstance();
    const std::string key = statusKey();
    // Any value other than 0 means the episode was opened before, so it starts without a charge.
    if (store->getIntegerForKey(key, 0) != 0) return true;
    const int count = store->getIntegerForKey("heart_stock_num", 0);
    if (count >= 1) {
        // The episode is marked as opened together with the charge, so the next press returns at
        // the check above. With a count of 1, the stock is updated to 0.
        store->setIntegerForKey(key, 1);
        RecoveryTimeManager::updateHeartStockNum(count - 1);
        return true;
    }
    // With no count left, one owned ticket is enough to offer the refill; without a ticket the
    // press goes on to the shop.
    if (TicketManager::getInstance()->getTicketNum() >= 1) {
        if (HeartRefreshSelectModalLayer* refill = HeartRefreshSelectModalLayer::create()) refill->show();
    } else {
        onBtnShop(nullptr);
    }
    // Opening a refill or shop popup is not a payment, so the story doesn't start on this press
    // even if the stock is refilled afterwards.
    return false;
}

void BonusStorySelectModalLayer::onBtnBonusStorySelect(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Marked before the scene change, and only in story mode, so a replay from the album leaves
    // the stored status alone.
    if (m_mode == E_BONUS_SELECT_MODE_STORY) markNormalEpisodeOpened();
    BonusStoryConfig::getInstance()->playBonusStory(m_mode, m_chara, m_chapter, m_episode);
}

void BonusStorySelectModalLayer::onBtnNormalStorySelect(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (BonusStoryConfig::getInstance()->isBonusStory(m_chara, m_chapter, m_episode)) {
        markNormalEpisodeOpened();
    } else if (!payEpisode()) {
        // The popup stays open with its keys still enabled, and the choice can be made again.
        return;
    }
    setKeypadEnabled(false);
    // The normal episode always starts at scene 1, where the bonus choice uses the table's target
    // scene. The mode comparison tells the story scene whether this is an album replay.
    home_popup::fadeTo(StoryScene::scene(m_chara, "main", m_chapter, 1, m_episode, 1, g_love_point[0],
                                         m_mode == E_BONUS_SELECT_MODE_ALBUM, 0));
}

void BonusStorySelectModalLayer::onBtnHowtoText(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(HowtoScene::scene(false));
}

void BonusStorySelectModalLayer::onBtnShop(Ref*) {
    log("BonusStorySelectModalLayer::onBtnShop");
    // The tests run from the mildest case on: enough tickets gives a notice, a shortfall of 101
    // goes straight to the purchase, and a shortfall of 100 gets the warning.
    if (TicketPopup::isEnoughTicket()) {
        if (EnoughTicketPopup* enough = EnoughTicketPopup::create()) addChild(enough, 2);
    } else if (TicketManager::calcShortTicketNum() > 100) {
        TicketManager::getInstance()->callPurchase();
    } else if (TicketPopup* warning = TicketPopup::create(E_POPUP_TYPE_OK_CANCEL, "")) {
        addChild(warning, 2);
    }
}

void BonusStorySelectModalLayer::onExitTransitionDidStart() {
    // Input is switched off before the base class handles the exit, so a second press can't start
    // another scene during the fade.
    setKeypadEnabled(false);
    setTouchEnabled(false);
    FramedSelectModalLayer::onExitTransitionDidStart();
}
