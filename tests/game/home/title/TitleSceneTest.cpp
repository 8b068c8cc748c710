// The title screen on the build's assets: what its creation reads and writes, what entering
// it shows, what the story-start button opens and pays, and the hearts view's hints,
// balloons and refresh.
#include <string>
#include <vector>

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "Classes/home/MenuPopup.h"
#include "Classes/home/ReviewPopup.h"
#include "Classes/home/TitleScene.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/StorySelectModalLayer.h"
#include "Classes/story/TicketManager.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "engine/scene/Label.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

// Gives each test a known start, and helpers to open a title and read its parts. The tests mostly
// write settings first and then call show(), because the title reads its progress, hero and counts
// while it is created. A test with several cases therefore builds a new title for each row.
class TitleSceneTest : public HomeFixture {
protected:
    // The new-event flag and the owned hearts live in singletons, so they are reset here on top of
    // the base set-up rather than trusted to be fresh.
    void SetUp() override {
        HomeFixture::SetUp();
        EventManager::getInstance()->setHasNewEvent(false);
        setOwned(0);
    }
    // Clears the flag again because a test may leave it set, and a title asked to show an event
    // then opens the main story instead.
    void TearDown() override {
        EventManager::getInstance()->setHasNewEvent(false);
        HomeFixture::TearDown();
    }

    // Owned hearts are held by the ticket manager and are separate from the daily count in
    // heart_stock_num. Tests set the two independently to see which one is spent.
    static void setOwned(int n) { TicketManager::getInstance()->setTicketNum(n, true); }
    // The default of -1 keeps a missing key from passing as a count of 0.
    static int stock() { return settings()->getIntegerForKey("heart_stock_num", -1); }

    // A title of `event` running, its enter steps done.
    TitleScene* show(int event = -1) {
        // An event of -1 asks for the main story. The title is looked up in the running scene
        // after two frames, so the pointer belongs to that scene and must not be used once another
        // title has replaced it.
        director()->replaceScene(TitleScene::scene(event));
        frames(2);
        TitleScene* title = TitleScene::getTitle(director()->getRunningScene());
        EXPECT_NE(title, nullptr);
        return title;
    }
    static Node* hearts(TitleScene* title) { return title->getChildByTag(TitleScene::HEART_VIEW_TAG); }
    // The item of a hearts-view button (305, 307).
    static Node* heartButton(TitleScene* title, int tag) {
        // The tag sits on the menu, and the tappable item is the menu's first child. Hints are
        // attached to the item, so callers need this extra step. The result is null when the menu
        // is absent or empty.
        Node* menu = hearts(title)->getChildByTag(tag);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
    // The "(none)" text turns a missing node into a readable mismatch instead of a null access.
    static std::string pictureOf(Node* node) { return node ? node->getPictureName() : "(none)"; }
    // Whether a node of type T is anywhere in the running scene.
    template <class T>
    static bool below() {
        // The visit has no early exit, so the result is accumulated with "or" and a later node of
        // another type can't undo a match. The cast also accepts classes derived from T.
        bool found = false;
        director()->getRunningScene()->visitInDrawOrder([&](Node* node) { found = found || dynamic_cast<T*>(node); });
        return found;
    }
    // Compares the class name of the layer being faded to, and is false when no fade has started.
    // A test can thus check the destination before the scene has changed.
    static bool fadedTo(const char* className) {
        Fade fade = startedFade();
        return fade.layer && fade.layer->getClassName() == className;
    }
};

// --- creation ---------------------------------------------------------------------------------

TEST_F(TitleSceneTest, CreationBoundsTheDailyCountAndReadsProgressOfTheModesKey) {
    // A stored 7 lies above the limit of 5. Creation must write 5 back to the settings, which
    // stock() reads, and also pick the picture from the bounded value.
    settings()->setIntegerForKey("heart_stock_num", 7);
    TitleScene* title = show();
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(pictureOf(hearts(title)->getChildByTag(TitleScene::HEART_COUNT_TAG)), "Title/Common/zorviforeign_heart_5.png");

    struct Case {
        const char* text;  // null: absent
        int chapter, route, episode;
    };
    // Each event value selects its own key, so the three progress texts are tried on both the main
    // and the event story.
    for (int event : {-1, 3}) {
        const std::string key = event == -1 ? "story_progress_0" : "event_story_progress_3_0";
        // A missing part becomes 1, while a part that is present but not a number becomes 0. So
        // "5" gives 5, 1, 1, and "3,x,4" gives 3, 0, 4.
        for (const Case& c : {Case{"5", 5, 1, 1}, Case{"3,x,4", 3, 0, 4}, Case{nullptr, 1, 1, 1}}) {
            SCOPED_TRACE(key + " " + (c.text ? c.text : "absent"));
            // The absent case has to delete the key, because the row before it has left "3,x,4"
            // there.
            if (c.text) settings()->setStringForKey(key, c.text);
            else settings()->deleteValueForKey(key);
            TitleScene* t = show(event);
            EXPECT_EQ(t->getMode(), event == -1 ? E_MODE_MAIN : E_MODE_EVENT);
            EXPECT_EQ(t->getChapter(), c.chapter);
            EXPECT_EQ(t->getRoute(), c.route);
            EXPECT_EQ(t->getEpisode(), c.episode);
        }
    }
}

TEST_F(TitleSceneTest, LoginDaysRiseOnlyWhenTheUpdateIsPending) {
    // Built without frames, so the daily refill of the running process does not step in.
    settings()->setIntegerForKey("continue_login_days", 3);
    // This text is not a date on purpose: if creation copied the pending time without the flag,
    // the change would be plain to see.
    settings()->setStringForKey("last_login_update_time", "before");
    settings()->setStringForKey("temp_last_login_update_time", "2026-12-27 10:00:00");
    // No scene holds this title, so the RefPtr keeps it alive for the checks.
    RefPtr<TitleScene> same(TitleScene::create(-1));
    EXPECT_EQ(same->getLoginDays(), 3);
    EXPECT_EQ(settings()->getStringForKey("last_login_update_time", ""), "before");

    // With the flag at 1, creation raises 3 days to 4, stores the new number, copies the temporary
    // time over the last one and puts the flag back to 0.
    settings()->setIntegerForKey("temp_continue_login_days_update", 1);
    RefPtr<TitleScene> raised(TitleScene::create(-1));
    EXPECT_EQ(raised->getLoginDays(), 4);
    EXPECT_EQ(settings()->getIntegerForKey("continue_login_days", 0), 4);
    EXPECT_EQ(settings()->getIntegerForKey("temp_continue_login_days_update", -1), 0);
    EXPECT_EQ(settings()->getStringForKey("last_login_update_time", ""), "2026-12-27 10:00:00");
    // The flag is now 0, so a further creation must leave the days at 4. This guards against
    // counting one login twice when the title is rebuilt.
    RefPtr<TitleScene> again(TitleScene::create(-1));
    EXPECT_EQ(again->getLoginDays(), 4);
}

TEST_F(TitleSceneTest, FacesChangeFromTheSecondChapterOn) {
    TitleScene* first = show();
    // At 60 frames a second this is six seconds, past the five-second mark where a later chapter
    // would change its face. Chapter 1 must still show face 1.
    frames(6 * 60);
    EXPECT_TRUE(spritesShowing(first, "bg_character_1_0").empty());
    EXPECT_EQ(spritesShowing(first, "bg_character_1_1").size(), 1u);

    settings()->setStringForKey("story_progress_0", "2,1,1");
    TitleScene* title = show();
    // show() has already run 2 frames, so this stops at frame 292, before the mark at 300. The
    // next 12 frames reach 304, inside the 0.2 s of face 0, and 12 more reach 316, after its end
    // at 312.
    frames(5 * 60 - 10);
    EXPECT_EQ(spritesShowing(title, "bg_character_1_1").size(), 1u);
    frames(12);
    EXPECT_EQ(spritesShowing(title, "bg_character_1_0").size(), 1u) << "face 0 at the 5 s mark";
    frames(12);
    EXPECT_TRUE(spritesShowing(title, "bg_character_1_0").empty()) << "face 0 for 0.2 s only";
    // Which of faces 1 to 4 follows is left open, so the test adds up all four and asks for
    // exactly one.
    int faces = 0;
    for (int n = 1; n <= 4; ++n) faces += spritesShowing(title, "bg_character_1_" + std::to_string(n)).size();
    EXPECT_EQ(faces, 1);
}

TEST_F(TitleSceneTest, RecommendButtonAndLabelFollowTheNewAppAnswer) {
    settings()->setStringForKey("first_name", "Mika");
    TimeManager* clock = TimeManager::getInstance();
    // In the past, a new hour each run: the entry added here has ended by every later clock.
    static double start = 1000000000.0;
    // The step of ten hours is larger than the two hours the clock moves on at the end, so a
    // repeated run starts after everything the previous one added.
    start += 10 * 3600;
    clock->setTime(start);
    // The end time is built from the clock just set, which makes the entry current for one hour
    // from the start of the test.
    __time_st inAnHour = fromTm(clock->getTime());
    inAnHour.hour += 1;
    struct Case {
        bool newApp;
        const char* picture;
        const char* line;
        Color3B colour;
    };
    const Case cases[] = {
        {false, "Title/Common/zorviforeign_recommend_btn.png", "Fall in love some more?", Color3B(255, 40, 40)},
        {true, "Title/Common/zorviforeign_recommend_new_btn.png", "Fall in love in our new game?", Color3B(255, 255, 255)},
    };
    // The row without a new app must come first, since the entry added for the second row stays in
    // the manager.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.newApp) NewAppTitleManager::getInstance()->addEntry({"android", "jp.co.other.app", inAnHour});
        // Stops here if the manager's answer isn't the one the row assumes, as the button checks
        // would then say nothing about the title.
        ASSERT_EQ(NewAppTitleManager::getInstance()->isExistNewAppTitle(), c.newApp);
        TitleScene* title = show();
        Node* recommend = title->getChildByTag(TitleScene::RECOMMEND_TAG);
        ASSERT_NE(recommend, nullptr);
        EXPECT_NE(buttonShowing(recommend, c.picture), nullptr);
        Label* label = nullptr;
        // Keeps the last label in draw order. The assertion after the visit catches a button that
        // has none.
        recommend->visitInDrawOrder([&](Node* node) {
            if (auto* l = dynamic_cast<Label*>(node)) label = l;
        });
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::string("Mika\n") + c.line);
        EXPECT_EQ(label->getColor(), c.colour);
    }
    // Two hours after the start, the one-hour entry has ended, so later tests don't meet it as a
    // new app.
    clock->setTime(start + 2 * 3600);
}

TEST_F(TitleSceneTest, EventTitleWhileANewEventExistsOpensTheMainStory) {
    // The title is asked for event 3 but must fall back to -1 and main mode. It also stores story
    // type 1 and draws the normal menu background, so the settings and the picture agree with the
    // mode.
    EventManager::getInstance()->setHasNewEvent(true);
    TitleScene* title = show(3);
    EXPECT_EQ(title->getEventId(), -1);
    EXPECT_EQ(title->getMode(), E_MODE_MAIN);
    EXPECT_EQ(settings()->getIntegerForKey("select_typeof_story", 0), 1);
    EXPECT_FALSE(spritesShowing(title, "Title/Normal/zorviforeign_menu_bg.png").empty());
}

// --- entering ---------------------------------------------------------------------------------

TEST_F(TitleSceneTest, RefillMessageShowsOnceAndSurvivesTheTitleBeingReplaced) {
    // This flag asks for the refill message. Entering the title must clear it, otherwise the title
    // built after the character choice would show the message again.
    settings()->setBoolForKey("login_firsttime_inday", true);
    TitleScene* title = show();
    EXPECT_FALSE(settings()->getBoolForKey("login_firsttime_inday", true));
    std::vector<PopupModalLayer*> messages = onScene<PopupModalLayer>();
    ASSERT_EQ(messages.size(), 1u);
    // The message carries the same tag as the title itself. A lookup by tag alone could return
    // either, so the next check makes sure that getTitle still finds the title.
    EXPECT_EQ(messages[0]->getTag(), TitleScene::TAG);
    EXPECT_EQ(TitleScene::getTitle(director()->getRunningScene()), title);

    // A character choice replaces the title while the message is open.
    title->onCharaSelect(1);
    // After the fade the old title may be gone, so its pointer is only compared from here on, not
    // used.
    finishFade();
    TitleScene* next = TitleScene::getTitle(director()->getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, title);
    EXPECT_EQ(next->getCharaId(), 1);
    EXPECT_TRUE(onScene<PopupModalLayer>().empty()) << "the message is shown once";
}

// Only the first title after a launch (count 1) shows the start-up interstitial, and spends the count.
TEST_F(TitleSceneTest, StartUpCountIsSpentOnEnteringWithTheStartUpInterstitial) {
    struct Case {
        int count, countAfter, interstitials;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{0, 0, 0}, Case{2, 2, 0}}) {
        SCOPED_TRACE(c.count);
        // Set anew for each row, because entering with a count of 1 changes it to 0.
        settings()->setIntegerForKey("login_time_count", c.count);
        // The log collects calls across titles. Clearing it before show() limits the count to this
        // row's title.
        log_.clear();
        show();
        EXPECT_EQ(settings()->getIntegerForKey("login_time_count", -1), c.countAfter);
        EXPECT_EQ(countLines("AdManager::showADGInterstatial()"), c.interstitials);
    }
}

// Exactly one of the review prompt, the story-end interstitial and the text advert; the text
// advert is taken back on leaving only when it was asked for.
TEST_F(TitleSceneTest, ReviewDueTakesThePlaceOfTheStoryEndInterstitialAndTheTextAdvert) {
    // These two values stay the same in all rows, so only the heart count and the story-end
    // counter decide which of the three appears.
    settings()->setIntegerForKey("install_state", 1);
    settings()->setIntegerForKey("continue_login_days", 3);
    AdInterstitalViewController* interstitials = AdInterstitalViewController::getInstance();
    struct Case {
        const char* name;
        int count, storyEnds;
        bool review, storyEnd, textAdvert;
    };
    // The first two rows share a story-end counter of 5 and differ only in the heart count. With 0
    // hearts the review wins and the counter stays at 5; with 1 heart the interstitial shows and
    // the counter drops to 0.
    const Case cases[] = {
        {"review due", 0, 5, true, false, false},
        {"story end due", 1, 5, false, true, false},
        {"neither", 1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setIntegerForKey("heart_stock_num", c.count);
        interstitials->setMainStoryEndCounter(c.storyEnds);
        log_.clear();
        show();
        frames(20);
        EXPECT_EQ(below<ReviewPopup>(), c.review);
        EXPECT_EQ(interstitials->getMainStoryEndCounter(), c.storyEnd ? 0 : c.storyEnds);
        EXPECT_EQ(countLines("AdManager::showAdmobInterstatial()"), c.storyEnd ? 1 : 0);
        EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), c.textAdvert ? 1 : 0);

        // Leaves the title without clearing the log, so the call that takes back the text advert
        // is counted against the same row.
        restartScreen();
        frames(2);
        EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(0)"), c.textAdvert ? 1 : 0);
    }
    // The counter belongs to a singleton and would otherwise carry over into later tests.
    interstitials->setMainStoryEndCounter(0);
}

// --- story start ------------------------------------------------------------------------------

TEST_F(TitleSceneTest, StartButtonPictureFollowsTheEndingsCleared) {
    struct Case {
        const char* progress;
        int superHappy, happy, normal;
        const char* picture;
    };
    // The flags count only from chapter 20: the first row has all three set at chapter 19 and
    // still expects the plain button. From there each mix of endings has its own picture, and all
    // three together give the end picture.
    const Case cases[] = {
        {"19,1,3", 1, 1, 1, "zorviforeign_story_btn.png"},
        {"20,1,1", 0, 0, 0, "zorviforeign_story_btn.png"},
        {"20,1,1", 1, 0, 0, "zorviforeign_story_shappy_btn.png"},
        {"20,1,1", 0, 1, 0, "zorviforeign_story_happy_btn.png"},
        {"20,1,1", 0, 0, 1, "zorviforeign_story_normal_btn.png"},
        {"20,1,1", 1, 1, 0, "zorviforeign_story_hs_btn.png"},
        {"20,1,1", 1, 0, 1, "zorviforeign_story_ns_btn.png"},
        {"20,1,1", 0, 1, 1, "zorviforeign_story_nh_btn.png"},
        {"20,1,1", 1, 1, 1, "zorviforeign_storyend_btn.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.progress) + " " + c.picture);
        settings()->setStringForKey("story_progress_0", c.progress);
        // All three flags are written in each row, zeros included, because the values of the
        // previous row are still stored.
        settings()->setIntegerForKey("story_cleared_flag_super_happy_0", c.superHappy);
        settings()->setIntegerForKey("story_cleared_flag_happy_0", c.happy);
        settings()->setIntegerForKey("story_cleared_flag_normal_0", c.normal);
        TitleScene* title = show();
        Node* bar = title->getChildByTag(TitleScene::MENU_BAR_TAG);
        EXPECT_NE(buttonShowing(bar, std::string("Title/Normal/") + c.picture), nullptr);
    }
}

// The event's cleared flag is kept per hero: only the hero who cleared it sees the end picture,
// whose tap opens the event album and pays nothing.
TEST_F(TitleSceneTest, ClearedEventStartButtonOpensTheEventAlbum) {
    // The last number in the key is the hero, so only hero 0 has cleared event 3.
    settings()->setIntegerForKey("event_story_cleared_flag_3_0", 1);
    settings()->setIntegerForKey("heart_stock_num", 1);
    struct Case {
        int chara;
        const char* picture;
        const char* opens;
    };
    // Hero 0 comes first because the album checks expect an untouched heart count and a started
    // flag that is still false. Hero 1's turn opens a story, which could change both.
    for (const Case& c : {Case{0, "Title/Event/zorviforeign_storyend_btn.png", "EventAlbumScene"},
                          Case{1, "Title/Event/zorviforeign_story_btn.png", "EventStoryScene"}}) {
        SCOPED_TRACE(c.chara);
        settings()->setIntegerForKey("select_event_character_id", c.chara);
        TitleScene* title = show(3);
        // The shortened name matches both the start and the end picture, so one search finds the
        // button in either state. The full name is compared afterwards.
        CustomMenuItem* start = buttonShowing(title->getChildByTag(TitleScene::MENU_BAR_TAG), "zorviforeign_story");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(pictureOf(start->getNormalImage()), c.picture);
        tapNode(start);
        Fade fade = startedFade();
        ASSERT_NE(fade.layer, nullptr);
        EXPECT_EQ(fade.layer->getClassName(), c.opens);
        // Only the album row enters this block; for the story scene the cast gives null and the
        // checks are skipped.
        if (auto* album = dynamic_cast<EventAlbumScene*>(fade.layer)) {
            EXPECT_EQ(album->getEventId(), 3);
            EXPECT_EQ(album->getCharaId(), 0);
            EXPECT_EQ(stock(), 1) << "the album costs nothing";
            EXPECT_FALSE(settings()->getBoolForKey("is_event_story_started", false));
        }
        // Completes the change of scene so that the next row doesn't begin inside a running fade.
        finishFade();
    }
}

TEST_F(TitleSceneTest, MainStartPaysAnUnreadEpisodeOnly) {
    struct Case {
        int status, count, owned;
        int statusAfter, countAfter;
        bool story, refill;
    };
    // An unread episode (status 0) takes one from the daily count and becomes 1; with 3 daily and
    // 2 owned, the daily count goes to 2. With no daily count, owned hearts lead to the refill
    // choice and no story. With neither, nothing opens. Status 1 or 2 starts for free and keeps
    // its value.
    const Case cases[] = {
        {0, 1, 0, 1, 0, true, false},  {0, 3, 2, 1, 2, true, false}, {0, 0, 3, 0, 0, false, true},
        {0, 0, 0, 0, 0, false, false}, {1, 0, 0, 1, 0, true, false}, {2, 0, 0, 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.count) + " " + std::to_string(c.owned));
        settings()->setIntegerForKey("story_teppei_1_1_1", c.status);
        settings()->setIntegerForKey("heart_stock_num", c.count);
        // Reset for each row to prove that the handler sets it. It is expected to be true even in
        // the rows where no story opens.
        settings()->setBoolForKey("is_main_story_started", false);
        setOwned(c.owned);
        TitleScene* title = show();
        // Calls the handler directly with a null sender, so it must not rely on the item that was
        // tapped.
        title->onBtnGameStart(nullptr);
        EXPECT_TRUE(settings()->getBoolForKey("is_main_story_started", false));
        EXPECT_EQ(settings()->getIntegerForKey("story_teppei_1_1_1", -1), c.statusAfter);
        EXPECT_EQ(stock(), c.countAfter);
        EXPECT_EQ(!onScene<HeartRefreshSelectModalLayer>().empty(), c.refill);
        EXPECT_EQ(fadedTo("StoryScene"), c.story);
        finishFade();
    }
}

TEST_F(TitleSceneTest, LastChapterAndBonusPointsOpenTheirChoices) {
    // At chapter 20 with only the happy ending cleared there is still something to read, so the
    // start button opens the choice of endings rather than a story.
    settings()->setStringForKey("story_progress_0", "20,1,1");
    settings()->setIntegerForKey("story_cleared_flag_happy_0", 1);
    TitleScene* title = show();
    title->onBtnGameStart(nullptr);
    int endings = 0;
    // Counts direct children of the title, which checks both that the choice is attached there and
    // that it was added just once.
    for (Node* child : title->getChildren()) endings += dynamic_cast<StorySelectModalLayer*>(child) ? 1 : 0;
    EXPECT_EQ(endings, 1);

    // Confirms the table that the next part depends on: for hero 0, episode 4 of chapter 9 is a
    // bonus point and episode 5 is not.
    EXPECT_TRUE(BonusStoryConfig::getInstance()->isBonusStory(0, 9, 4));
    EXPECT_FALSE(BonusStoryConfig::getInstance()->isBonusStory(0, 9, 5));
    EXPECT_TRUE(BonusStoryConfig::getInstance()->isBonusStory(2, 15, 2));
    settings()->setStringForKey("story_progress_0", "9,1,4");
    settings()->setIntegerForKey("heart_stock_num", 3);
    // A new title is needed because the first one read its progress when it was created.
    title = show();
    title->onBtnGameStart(nullptr);
    int bonus = 0;
    for (Node* child : title->getChildren()) bonus += dynamic_cast<BonusStorySelectModalLayer*>(child) ? 1 : 0;
    EXPECT_EQ(bonus, 1);
    EXPECT_EQ(stock(), 3) << "the choice itself costs nothing";
    // The episode is still unread too: opening the bonus choice neither pays for it nor marks it.
    EXPECT_EQ(settings()->getIntegerForKey("story_teppei_9_1_4", 0), 0);
}

TEST_F(TitleSceneTest, HandlersThatRemoveTheTitleInTheirOwnCallRunClean) {
    settings()->setStringForKey("story_progress_0", "20,1,1");
    for (const char* flag : {"super_happy", "happy", "normal"})
        settings()->setIntegerForKey(std::string("story_cleared_flag_") + flag + "_0", 1);
    // With all three endings cleared the button shows the end picture and leads to the album. It
    // is tapped as a player would, so the menu's own touch handling is part of the call in which
    // the title starts to leave.
    TitleScene* title = show();
    tapNode(buttonShowing(title, "Title/Normal/zorviforeign_storyend_btn.png"));
    EXPECT_TRUE(fadedTo("AlbumScene"));
    finishFade();

    // One heart is just enough for the event start: the tap must mark the event's first episode as
    // 1 and bring the count to 0.
    settings()->setIntegerForKey("heart_stock_num", 1);
    title = show(3);
    tapNode(buttonShowing(title, "Title/Event/zorviforeign_story_btn.png"));
    EXPECT_TRUE(settings()->getBoolForKey("is_event_story_started", false));
    EXPECT_EQ(settings()->getIntegerForKey("story_3_teppei_1_1_1", 0), 1);
    EXPECT_EQ(stock(), 0);
    EXPECT_TRUE(fadedTo("EventStoryScene"));
    finishFade();
}

// --- hearts view ------------------------------------------------------------------------------

TEST_F(TitleSceneTest, SpentCountWithOwnedHeartsPointsToTheRefill) {
    // No daily count but two owned hearts is the state in which a refill is possible. The hints
    // must point to the recovery button, and the shop button must not flash.
    settings()->setIntegerForKey("heart_stock_num", 0);
    setOwned(2);
    TitleScene* title = show();
    Node* view = hearts(title);
    EXPECT_NE(heartButton(title, TitleScene::RECOVERY_BTN_TAG)->getChildByTag(TitleScene::RECOVERY_HINT_TAG), nullptr);
    EXPECT_NE(view->getChildByTag(TitleScene::RECOVERY_FUKIDASHI_TAG), nullptr);
    EXPECT_NE(view->getChildByTag(TitleScene::HEART_ICON_TAG)->getChildByTag(TitleScene::ICON_HINT_TAG), nullptr);
    EXPECT_EQ(settings()->getIntegerForKey("is_recovery_btn_notify", 0), 1);
    EXPECT_EQ(settings()->getIntegerForKey("is_already_recovery_btn_notify_view", 0), 1);
    EXPECT_FALSE(TitleScene::isShopBtnFlash);

    // The refill popup clears the notice: the balloon and icon hint go within 0.5 s.
    settings()->setIntegerForKey("is_recovery_btn_notify", 0);
    // Forty frames are about 0.67 s, long enough for one half-second refresh to run. The test
    // stands in for the popup by clearing the setting itself.
    frames(40);
    EXPECT_EQ(view->getChildByTag(TitleScene::RECOVERY_FUKIDASHI_TAG), nullptr);
    EXPECT_EQ(view->getChildByTag(TitleScene::HEART_ICON_TAG)->getChildByTag(TitleScene::ICON_HINT_TAG), nullptr);
    // Seen once: a later title with the notice cleared shows no balloon.
    EXPECT_EQ(hearts(show())->getChildByTag(TitleScene::RECOVERY_FUKIDASHI_TAG), nullptr);
}

TEST_F(TitleSceneTest, RefreshFollowsCountAndHearts) {
    // With the daily count and the owned hearts both at 0 there is nothing to refill from, so the
    // hint sits on the shop button.
    settings()->setIntegerForKey("heart_stock_num", 0);
    TitleScene* title = show();
    Node* view = hearts(title);
    EXPECT_TRUE(TitleScene::isShopBtnFlash);
    EXPECT_NE(heartButton(title, TitleScene::SHOP_BTN_TAG)->getChildByTag(TitleScene::SHOP_HINT_TAG), nullptr);

    // One owned heart makes a refill possible. The same title must move the hint from the shop
    // button to the recovery button at its next refresh, without being rebuilt.
    setOwned(1);
    frames(40);
    EXPECT_EQ(heartButton(title, TitleScene::SHOP_BTN_TAG)->getChildByTag(TitleScene::SHOP_HINT_TAG), nullptr);
    EXPECT_NE(heartButton(title, TitleScene::RECOVERY_BTN_TAG)->getChildByTag(TitleScene::RECOVERY_HINT_TAG), nullptr);
    EXPECT_FALSE(spritesShowing(view->getChildByTag(TitleScene::HEART_OWNED_TAG), "1").empty());

    // The owned heart is still there, so it is the daily count alone that takes the recovery hint
    // away.
    settings()->setIntegerForKey("heart_stock_num", 3);
    frames(40);
    EXPECT_EQ(pictureOf(view->getChildByTag(TitleScene::HEART_COUNT_TAG)), "Title/Common/zorviforeign_heart_3.png");
    EXPECT_EQ(heartButton(title, TitleScene::RECOVERY_BTN_TAG)->getChildByTag(TitleScene::RECOVERY_HINT_TAG), nullptr);
}

TEST_F(TitleSceneTest, RecoveryButtonAtAFullCountOnlyExplains) {
    // Five is the full daily count, so there is nothing to refill. The handler must answer with a
    // single plain message in place of the refill choice.
    settings()->setIntegerForKey("heart_stock_num", 5);
    TitleScene* title = show();
    title->onBtnRefresh(nullptr);
    frames(20);
    EXPECT_TRUE(onScene<HeartRefreshSelectModalLayer>().empty());
    std::vector<PopupModalLayer*> messages = onScene<PopupModalLayer>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->getZOrder(), 10000);
}

TEST_F(TitleSceneTest, RecoveryTimeBalloonCloseHidesItsButtonAtOnceAndTheBalloonSoon) {
    settings()->setIntegerForKey("heart_stock_num", 3);
    settings()->setIntegerForKey("is_recovery_time_notify", 1);
    TitleScene* title = show();
    frames(40);
    Node* balloon = hearts(title)->getChildByTag(TitleScene::TIME_FUKIDASHI_TAG);
    ASSERT_NE(balloon, nullptr);
    std::vector<CustomMenuItem*> close = buttonsIn(balloon);
    ASSERT_EQ(close.size(), 1u);
    // No frame runs between the tap and the check below. The button has to go within the tap
    // itself, so a second tap can't reach it while the balloon waits for the refresh.
    tapNode(close[0]);
    EXPECT_TRUE(buttonsIn(balloon).empty());
    EXPECT_EQ(settings()->getIntegerForKey("is_recovery_time_notify", -1), 0);
    frames(40);
    EXPECT_EQ(hearts(title)->getChildByTag(TitleScene::TIME_FUKIDASHI_TAG), nullptr);
}

// Menus the refresh builds anew take touches behind an open framed popup.
TEST_F(TitleSceneTest, CloseButtonBuiltByTheRefreshUnderAnOpenPopupTakesNoTap) {
    settings()->setIntegerForKey("heart_stock_num", 3);
    // The round with nothing open shows that the tap does hit the button, which gives the round
    // with the popup its meaning.
    for (bool popupOpen : {false, true}) {
        SCOPED_TRACE(popupOpen ? "menu open" : "nothing open");
        // Off while the title is built, so that the balloon and its close button are created later
        // by the refresh, with the popup already open in the second round.
        settings()->setIntegerForKey("is_recovery_time_notify", 0);
        TitleScene* title = show();
        if (popupOpen) {
            MenuPopup* menu = MenuPopup::create();
            ASSERT_NE(menu, nullptr);
            menu->show();
            frames(20);
        }
        settings()->setIntegerForKey("is_recovery_time_notify", 1);
        frames(40);
        Node* balloon = hearts(title)->getChildByTag(TitleScene::TIME_FUKIDASHI_TAG);
        ASSERT_NE(balloon, nullptr);
        tapNode(buttonsIn(balloon).at(0));
        // A tap that gets through changes the setting to 0. Under the popup it must stay at 1.
        EXPECT_EQ(settings()->getIntegerForKey("is_recovery_time_notify", -1), popupOpen ? 1 : 0);
    }
}

// Without a ready network the state is 1 (loading): the button shows only while the wait after
// a granted piece runs. At the day's limit its pictures are off and it takes no tap.
TEST_F(TitleSceneTest, MovieButtonShowsTheRemainingPlaysWhileLoadingAndGoesOffAtTheLimit) {
    AppConfig::getInstance()->loadText(R"({"ad": {"movie": {"max_play_movie_count": 5}}})");
    struct Case {
        int count;
        std::vector<std::string> parts;
        const char* badgeDigit;  // null: no badge and no touch area
    };
    // The badge shows the plays left: 5 allowed less 2 used gives 3. With 5 used nothing is left,
    // so the badge and the touch area are both missing.
    const Case cases[] = {
        {2, {"base_1_off", "base_2_now_loading", "fukidashi_now_loading"}, "badge_number_3"},
        {5, {"base_1_off", "base_2_off", "fukidashi_off"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        AdManager::getInstance()->setMoviePlayCount(c.count);
        // Keeps the wait running well past the 42 frames of each row; the button would be hidden
        // once it ended.
        AdManager::m_get_movie_wait_counter = 1000;
        TitleScene* title = show();
        EXPECT_EQ(title->getChildByTag(TitleScene::MOVIE_BTN_TAG), nullptr) << "built by the first refresh";
        frames(40);
        Node* button = title->getChildByTag(TitleScene::MOVIE_BTN_TAG);
        ASSERT_NE(button, nullptr);
        for (const std::string& part : c.parts) EXPECT_EQ(spritesShowing(button, part).size(), 1u) << part;
        Node* badge = button->getChildByTag(TitleScene::BADGE_TAG);
        EXPECT_EQ(badge != nullptr, c.badgeDigit != nullptr);
        if (badge) {
            EXPECT_EQ(spritesShowing(badge, c.badgeDigit).size(), 1u);
        }
        EXPECT_EQ(buttonsIn(button).size(), c.badgeDigit ? 1u : 0u);
        // Throws away the sounds made so far, so that the next call returns only those of the tap.
        takeEffects();
        tapNode(button);
        // While loading, the tap is accepted and heard although no offer opens. At the limit it
        // must make no sound at all.
        EXPECT_EQ(takeEffects(), c.badgeDigit ? played(E_SE_OK) : std::vector<std::string>{});
        EXPECT_FALSE(below<MovieAdConfirmPopup>()) << "no offer while loading";
    }
    // The wait counter is static and the play count belongs to a singleton, so both are returned
    // to 0 for later tests.
    AdManager::m_get_movie_wait_counter = 0;
    AdManager::getInstance()->setMoviePlayCount(0);
    AppConfig::getInstance()->loadText("");
}

// Stored values outside their range neither index past the tables nor lose the start.
TEST_F(TitleSceneTest, OutOfRangeHeroAndRouteStillStartAStory) {
    // Hero 9 doesn't exist and must be read as hero 0, which also decides the name used in the
    // episode's key.
    settings()->setIntegerForKey("select_character_id", 9);
    settings()->setStringForKey("story_progress_0", "3,0,2");
    settings()->setIntegerForKey("heart_stock_num", 1);
    TitleScene* title = show();
    EXPECT_EQ(title->getCharaId(), 0);
    EXPECT_EQ(spritesShowing(title, "Title/Normal/zorviforeign_bg_character_1_1.png").size(), 1u);
    title->onBtnGameStart(nullptr);
    // The stored route 0 is kept in the key, so chapter 3, route 0, episode 2 is the entry that
    // gets marked. The picture checked above must still be found for it.
    EXPECT_EQ(settings()->getIntegerForKey("story_teppei_3_0_2", 0), 1);
    EXPECT_TRUE(fadedTo("StoryScene"));
    finishFade();
}
