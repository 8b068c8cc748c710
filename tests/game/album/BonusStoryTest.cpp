// The bonus-story table, its choice popup and its notice: which positions are bonus points,
// what each button starts and writes, that neither choice spends the daily story count at a
// bonus point, and that the notice shows once per install.
#include <functional>
#include <string>

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/BonusStoryNewNotifyModalLayer.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/TicketManager.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

// Checks the bonus story from its table of positions through the popup that offers bonus or normal
// story to the notice that announces it. The table decides whether a position is a bonus point and
// which scene file belongs to it; the popup's buttons turn that into a story scene, seen through
// the fade they start. Episode records, the daily count, owned tickets and the notice flag outlast
// a popup, so the tests set or reload them before they open one. Loops that change scenes finish
// the fade and restart the screen before the next pass.
TEST(BonusStoryTable, BonusPointsAreOneEpisodeOfEachOddChapter) {
    BonusStoryConfig* config = BonusStoryConfig::getInstance();
    struct Case {
        int chara, chapter, episode;
        bool bonus;
    };
    // In chapter 9 of hero 0 episode 4 is the point, while its neighbour 5 and episode 10 are not.
    // Heroes 4 and -1 lie just outside the range and must give false.
    const Case cases[] = {
        {0, 9, 4, true}, {0, 9, 5, false}, {0, 9, 10, false}, {2, 15, 2, true},
        {1, 5, 9, true}, {3, 19, 8, true}, {3, 19, 9, false}, {4, 1, 10, false}, {-1, 1, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config->isBonusStory(c.chara, c.chapter, c.episode), c.bonus)
            << c.chara << " " << c.chapter << ":" << c.episode;
    }
    for (int chara = 0; chara <= 4; ++chara) {
        for (int chapter = 1; chapter <= 20; ++chapter) {
            // Expects the point in the ten odd chapters of heroes 0 to 3; the even chapters and
            // hero 4 have none.
            EXPECT_EQ(config->isExistBonusStory(chara, chapter), chara < 4 && chapter % 2 == 1)
                << chara << " " << chapter;
        }
    }
    // The bonus story is scene 3. One episode earlier the answer is 0, which stands for no target.
    EXPECT_EQ(config->getTargetSceneNumber(1, 3, 9), 3);
    EXPECT_EQ(config->getTargetSceneNumber(1, 3, 8), 0);
}

class BonusStoryPopupTest : public HomeFixture {
protected:
    // Returns the popup filled and ready for a tap: 20 frames go past the scale-in, and the sounds
    // made so far are dropped so that a test hears its own tap. The screen holds the popup.
    BonusStorySelectModalLayer* open(_e_bonus_select_mode mode, int chara, int chapter, int episode) {
        BonusStorySelectModalLayer* popup = BonusStorySelectModalLayer::create(mode, chara, chapter, episode);
        EXPECT_NE(popup, nullptr);
        screen_->addChild(popup, 1000);
        popup->exec();
        frames(20);
        takeEffects();
        return popup;
    }
    // The story scene a button started, once its fade has begun.
    static StoryScene* startedStory() {
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        // Null when no fade began or when it leads to another kind of scene.
        return dynamic_cast<StoryScene*>(fade.layer);
    }
    // -1 means that the key was never written, which differs from a stored 0.
    static int status(const std::string& key) { return settings()->getIntegerForKey(key, -1); }
};

// Hero 0, chapter 9, episode 4 with 3 stories left: what each button writes and starts, by
// mode and the episode's record before.
TEST_F(BonusStoryPopupTest, EachChoiceStartsItsSceneFileFreeAndOpensOnlyAnUnopenedEpisode) {
    struct Case {
        _e_bonus_select_mode mode;
        const char* button;
        int recordBefore;
        int recordAfter;
        int scene;
    };
    const char* bonus = "Bonus/zorviforeign_btn_bonusstory_3.png";
    const char* normal = "Bonus/zorviforeign_btn_normalstory.png";
    // A record of 0 rises to 1 with three of the four choices; the bonus button in album mode
    // leaves it at 0. Records of 1 and 2 stay as they are, so replaying a read episode does not
    // lower its status.
    const Case cases[] = {
        {E_BONUS_SELECT_MODE_STORY, bonus, 0, 1, 3},  {E_BONUS_SELECT_MODE_STORY, normal, 0, 1, 1},
        {E_BONUS_SELECT_MODE_STORY, bonus, 2, 2, 3},  {E_BONUS_SELECT_MODE_STORY, normal, 1, 1, 1},
        {E_BONUS_SELECT_MODE_ALBUM, bonus, 2, 2, 3},  {E_BONUS_SELECT_MODE_ALBUM, normal, 2, 2, 1},
        {E_BONUS_SELECT_MODE_ALBUM, bonus, 0, 0, 3},  {E_BONUS_SELECT_MODE_ALBUM, normal, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.button + " " + std::to_string(c.recordBefore));
        // The key holds hero, chapter, sub-chapter and episode, the same 9, 1 and 4 that the story
        // scene must report below.
        settings()->setIntegerForKey("story_teppei_9_1_4", c.recordBefore);
        settings()->setIntegerForKey("heart_stock_num", 3);
        BonusStorySelectModalLayer* popup = open(c.mode, 0, 9, 4);
        tapNode(buttonShowing(popup->getWindow(), c.button));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        EXPECT_EQ(status("story_teppei_9_1_4"), c.recordAfter);
        // The count was set to 3 before the tap and is still 3, so at a bonus point neither button
        // costs a story.
        EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), 3);
        StoryScene* story = startedStory();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getCharaId(), 0);
        EXPECT_EQ(story->getStoryType(), "main");
        EXPECT_EQ(story->getScenarioNum(), 9);
        EXPECT_EQ(story->getScenarioSubNum(), 1);
        EXPECT_EQ(story->getStoryNum(), 4);
        EXPECT_EQ(story->getSceneNum(), c.scene);
        EXPECT_EQ(story->getLovePoint(), 100);
        EXPECT_EQ(story->isAlbum(), c.mode == E_BONUS_SELECT_MODE_ALBUM);
        finishFade();
        // The story scene has replaced the screen, so the next popup needs a new one to open on.
        restartScreen();
    }
}

// A popup at a position that is no bonus point (no screen opens one there): the normal button
// pays as the title's story start does.
TEST_F(BonusStoryPopupTest, OutsideABonusPointTheNormalButtonSpendsTheDailyCount) {
    struct Case {
        const char* name;
        int count, tickets;
        bool starts;
        int recordAfter, countAfter;
    };
    // With 2 left the story starts, the count falls to 1 and the record becomes 1. With 0 left
    // nothing starts and the record stays 0; what follows depends on the tickets: one brings up
    // the heart popup, none leads to the shop.
    const Case cases[] = {
        {"a count left", 2, 0, true, 1, 1},
        {"none left, owned hearts", 0, 1, false, 0, 0},
        {"none left, no hearts", 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setIntegerForKey("story_teppei_9_1_5", 0);
        settings()->setIntegerForKey("heart_stock_num", c.count);
        TicketManager::getInstance()->setTicketNum(c.tickets, true);
        BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_STORY, 0, 9, 5);
        // Cleared after the popup has opened, so the shop line counted below can only come from
        // the tap.
        log_.clear();
        tapNode(buttonShowing(popup->getWindow(), "Bonus/zorviforeign_btn_normalstory.png"));
        EXPECT_EQ(status("story_teppei_9_1_5"), c.recordAfter);
        EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), c.countAfter);
        const Fade fade = startedFade();
        // When nothing started the layer is null and so is the cast, which lets one check serve
        // both outcomes.
        StoryScene* story = dynamic_cast<StoryScene*>(fade.layer);
        EXPECT_EQ(story != nullptr, c.starts);
        if (story) {
            EXPECT_EQ(story->getSceneNum(), 1);
        }
        // The heart popup appears only when there is a ticket to use and the daily count could not
        // pay.
        EXPECT_EQ(onScene<HeartRefreshSelectModalLayer>().size(), c.tickets >= 1 && !c.starts ? 1u : 0u);
        EXPECT_EQ(countLines("BonusStorySelectModalLayer::onBtnShop"), !c.starts && c.tickets == 0 ? 1 : 0);
        if (c.starts) finishFade();
        restartScreen();
    }
    // The ticket number sits in a singleton, so it goes back to 0 for later tests.
    TicketManager::getInstance()->setTicketNum(0, true);
}

// Picture 1 for 1.0 s, then picture 2 for 0.5 s, over and over.
TEST_F(BonusStoryPopupTest, TheTitleAnimatesThroughPicturesOneOneTwo) {
    BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);  // 20 frames in
    const auto titles = spritesShowing(popup->getWindow(), "Bonus/zorviforeign_text_bonusstory_");
    ASSERT_EQ(titles.size(), 1u);
    Sprite* title = titles.front();
    std::string shown;
    for (int frame = 0; frame < 7; ++frame) {  // every quarter second from about 0.13 s after it shows
        // Picks the character before ".png", which is the picture's number: "1" from a name ending
        // in "_1.png".
        shown += title->getPictureName().substr(title->getPictureName().size() - 5, 1);
        frames(15);
    }
    // The samples fall at about 0.13, 0.38, 0.63 and 0.88 s, all in picture 1, then at 1.13 and
    // 1.38 s in picture 2. The one at 1.63 s is past the 1.5 s cycle and shows picture 1 again.
    EXPECT_EQ(shown, "1111221");
}

TEST_F(BonusStoryPopupTest, CloseChangesNothingAndTheScreenBelowStays) {
    settings()->setIntegerForKey("heart_stock_num", 2);
    BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);
    tap(Vec2(20, 20));  // outside the window: swallowed
    EXPECT_EQ(journal_.take(), "");
    tapNode(buttonShowing(popup->getWindow(), "Common/btn_x_close.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(screen_->getChildren().empty());
    // Not even a 0 was written: opening and closing the popup leaves the episode without a record.
    EXPECT_EQ(status("story_teppei_9_1_4"), -1);
    EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), 2);
    EXPECT_EQ(startedFade().layer, nullptr);
    tap(Vec2(20, 20));  // the screen takes touches again
    EXPECT_NE(journal_.take(), "");
}

TEST_F(BonusStoryPopupTest, TheWindowFillsWhenItsScaleInEnds) {
    // Opened by hand and not through open(), whose 20 frames would skip the moment when the window
    // is still empty.
    BonusStorySelectModalLayer* popup = BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);
    ASSERT_NE(popup, nullptr);
    screen_->addChild(popup, 1000);
    popup->exec();
    frames(5);
    EXPECT_TRUE(buttonsIn(popup->getWindow()).empty());
    frames(15);
    EXPECT_EQ(buttonsIn(popup->getWindow()).size(), 4u);  // bonus, normal, how-to, close
    const auto states = spritesShowing(popup->getWindow(), "Bonus/zorviforeign_text_state_3_1.png");
    ASSERT_EQ(states.size(), 1u);
    // The tag must be on the sprite itself, since the popup's state picture is identified by it.
    EXPECT_EQ(states.front()->getTag(), BonusStorySelectModalLayer::STATE_TAG);
    EXPECT_EQ(popup->getWindow()->getContentSize(), Size(564, 716));

    tapNode(buttonShowing(popup->getWindow(), "Bonus/zorviforeign_howto_bonus.png"));
    EXPECT_NE(dynamic_cast<HowtoScene*>(startedFade().layer), nullptr);
    // Going to the how-to page is no choice of story, so the episode stays without a record.
    EXPECT_EQ(status("story_teppei_9_1_4"), -1);
}

// create refuses by hero, not by position: heroes 4 and -1 give null, while the popup test above
// opens one for hero 0 at an episode that is no bonus point.
TEST(BonusStoryPopupCreate, OnlyTheFourHeroesHaveAChoice) {
    EXPECT_EQ(BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, 4, 1, 10), nullptr);
    EXPECT_EQ(BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, -1, 1, 10), nullptr);
}

TEST_F(BonusStoryPopupTest, PlayBonusStoryStartsTheTargetSceneOrSceneZeroOutsideABonusPoint) {
    struct Case {
        _e_bonus_select_mode mode;
        int chara, chapter, episode, scene;
    };
    // The third case, chapter 9 episode 5, is no bonus point. The call does not refuse it but
    // starts the story with scene 0, the table's answer for no target.
    for (const Case& c : {Case{E_BONUS_SELECT_MODE_STORY, 1, 3, 9, 3}, Case{E_BONUS_SELECT_MODE_ALBUM, 3, 19, 8, 3},
                          Case{E_BONUS_SELECT_MODE_STORY, 0, 9, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.chara) + " " + std::to_string(c.chapter) + ":" + std::to_string(c.episode));
        BonusStoryConfig::getInstance()->playBonusStory(c.mode, c.chara, c.chapter, c.episode);
        StoryScene* story = startedStory();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getCharaId(), c.chara);
        EXPECT_EQ(story->getScenarioNum(), c.chapter);
        EXPECT_EQ(story->getScenarioSubNum(), 1);
        EXPECT_EQ(story->getStoryNum(), c.episode);
        EXPECT_EQ(story->getSceneNum(), c.scene);
        EXPECT_EQ(story->getLovePoint(), 100);
        EXPECT_EQ(story->isAlbum(), c.mode == E_BONUS_SELECT_MODE_ALBUM);
        // playBonusStory itself writes no record, in either mode. The step from 0 to 1 seen with
        // the popup's bonus button is therefore not made by this call.
        EXPECT_EQ(status(makeStoryStatusKey(g_character_names[c.chara], c.chapter, 1, c.episode)), -1);
        finishFade();
        restartScreen();
    }
}

// Follows the flag through its stages: a call without a parent leaves it unused, the first real
// call shows the notice and stores the key, and a second call is refused. The config is a
// singleton that outlives installs, so the flag is loaded from the store first.
TEST_F(BonusStoryPopupTest, TheNewBonusNoticeShowsOncePerInstall) {
    BonusStoryConfig* config = BonusStoryConfig::getInstance();
    config->loadNewNotifyFlag();  // this install's store: never shown
    EXPECT_FALSE(config->showBonusStoryNewNotifyIfNeed(nullptr, 5, 1)) << "no parent: nothing is spent";
    EXPECT_FALSE(settings()->getBoolForKey("bonus_story_already_show_new_notify", false));
    EXPECT_TRUE(config->showBonusStoryNewNotifyIfNeed(screen_, 5, 1));
    // Refused while the first notice is still on the screen, so the single child below is the one
    // from the first call.
    EXPECT_FALSE(config->showBonusStoryNewNotifyIfNeed(screen_, 5, 1));
    ASSERT_EQ(screen_->getChildren().size(), 1u);
    auto* notice = dynamic_cast<BonusStoryNewNotifyModalLayer*>(screen_->getChildren().front());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), 5);
    EXPECT_EQ(notice->getCharaId(), 1);
    EXPECT_TRUE(settings()->getBoolForKey("bonus_story_already_show_new_notify", false));
    // Takes the notice away, so that an empty screen at the end proves that no new one was added.
    screen_->removeAllChildren();

    config->loadNewNotifyFlag();  // a later run: the stored key holds
    EXPECT_FALSE(config->showBonusStoryNewNotifyIfNeed(screen_, 5, 1));
    EXPECT_TRUE(screen_->getChildren().empty());
}

TEST_F(BonusStoryPopupTest, TheNoticeLeadsToTheHerosAlbumOrTheHowToOrCloses) {
    struct Case {
        const char* button;
        _e_se_ sound;
        std::function<bool(Node*)> leadsTo;  // null: no scene change
    };
    // The album button must carry over the hero the notice was made for, so create(3) has to lead
    // to album 3.
    const Case cases[] = {
        {"Bonus/zorviforeign_btn_bonus_album.png", E_SE_OK,
         [](Node* n) {
             auto* album = dynamic_cast<AlbumScene*>(n);
             return album && album->getCharaId() == 3;
         }},
        {"Bonus/zorviforeign_howto_bonus.png", E_SE_OK, [](Node* n) { return dynamic_cast<HowtoScene*>(n) != nullptr; }},
        {"Common/btn_x_close.png", E_SE_CANCEL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        BonusStoryNewNotifyModalLayer* notice = BonusStoryNewNotifyModalLayer::create(3);
        ASSERT_NE(notice, nullptr);
        screen_->addChild(notice, 1000);
        notice->exec();
        frames(15);
        EXPECT_EQ(spritesShowing(notice->getWindow(), "Bonus/zorviforeign_text_addto_bonus.png").size(), 1u);
        takeEffects();
        tapNode(buttonShowing(notice->getWindow(), c.button));
        EXPECT_EQ(takeEffects(), played(c.sound));
        // The popup goes with all three buttons, also when a change of scene is still under way.
        EXPECT_TRUE(screen_->getChildren().empty());
        const Fade fade = startedFade();
        // An empty std::function counts as false, so the close cross takes the other branch, where
        // no fade may have begun.
        if (c.leadsTo) {
            EXPECT_FLOAT_EQ(fade.duration, 0.5f);
            EXPECT_TRUE(c.leadsTo(fade.layer));
            finishFade();
        } else {
            EXPECT_EQ(fade.layer, nullptr);
            tap(Vec2(20, 20));
            EXPECT_NE(journal_.take(), "") << "the screen below takes touches again";
        }
        // Run in both branches, so each case starts from a fresh screen whether or not a scene
        // change took place.
        restartScreen();
    }
}
