// The debug screen: what each button writes on a store seeded with other values, the checked
// number boxes, the starts, the AdColony switch, the time requests and the message popup.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Debug/DebugAdScene.h"
#include "Classes/Debug/DebugPopup.h"
#include "Classes/Debug/DebugScene.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/ReviewPopup.h"
#include "Classes/home/SplashScene.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/ui/EditBox.h"
#include "game/foundation/time/TimeFixture.h"
#include "tests/game/debug/DebugFixture.h"

using namespace zorvi;

namespace debug_test {
namespace {

// Presses the debug screen's buttons by calling their handlers directly, then compares the
// settings store, the running scene, the popups and the log with what each press should leave.
// Each test gets a new screen running on the director, and seeds the store with values other than
// the expected ones wherever a write has to show. The same key walkers do the seeding and the
// counting, so both cover the same set of records. Popups and fades change over frames, so several
// checks must run frames before they look or before the next case starts.
std::string key(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
// The literal 1 stands between part and episode, so event 2, part 5, episode 8 gives "story_2_",
// the hero's name, then "_5_1_8". The hero number indexes g_character_names and must be 0 to 3
// here. A text over 63 characters would be cut by snprintf and name another key.
std::string eventKey(int event, int chara, int part, int episode) {
    char text[64];
    std::snprintf(text, sizeof text, "story_%d_%s_%d_1_%d", event, g_character_names[chara], part, episode);
    return text;
}
// A button's handler as a plain function of the screen, for the tables of cases.
template <void (DebugScene::*handler)(Ref*)>
void pressOf(DebugScene* screen) {
    (screen->*handler)(nullptr);
}

// The last chapter has three routes where every other has one, so a walk over it visits three sets
// of episodes for each hero.
int routesOf(int chapter) { return chapter == STORY_CHAPTER_MAX ? 3 : 1; }
// The episode count differs by hero as well as by chapter and route, so the totals in these tests
// are counted by walking the table, not by multiplying.
int episodesOf(int chara, int chapter, int route) { return g_character_story_num[chara][getStoryRow(chapter, route)]; }

class DebugSceneTest : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        screen_ = run<DebugScene>(DebugScene::scene());
        ASSERT_NE(screen_, nullptr);
    }

    // Every main and event record of the four heroes, their positions, flags and prologue
    // states at values no button writes.
    void seedProgress() {
        // The batch object lives to the end of the function, so it spans all the writes below.
        SettingsStore::Batch batch = settings()->batch();
        // Records start at 1 because the presets leave either 0 (unread) or 2 (read). A record
        // that a button missed then falls out of both counts and shows up as a shortfall.
        forEachMain(1, STORY_CHAPTER_MAX, [](const std::string& k) { settings()->setIntegerForKey(k, 1); });
        forEachEvent([](int, int, const std::string& k) { settings()->setIntegerForKey(k, 1); });
        for (int chara = 0; chara < 4; ++chara) {
            // The bonus jump test expects exactly this text after a refused jump, so the two must
            // change together.
            settings()->setStringForKey(key("story_progress_%d", chara, 0), "7,1,3");
            for (const char* flag : {"super_happy", "happy", "normal"})
                settings()->setIntegerForKey(std::string("story_cleared_flag_") + flag + "_" + std::to_string(chara), 5);
            for (int event = 0; event < EVENT_NUM; ++event) {
                settings()->setStringForKey(key("event_story_progress_%d_%d", event, chara), "2,2,2");
                settings()->setIntegerForKey(key("event_story_cleared_flag_%d_%d", event, chara), 5);
            }
        }
        // This pattern has a single %d: the state is kept per event and not per hero, and the
        // second number handed to key() is ignored.
        for (int event = 0; event < EVENT_NUM; ++event) settings()->setIntegerForKey(key("prologue_state_event%d", event, 0), 5);
    }
    // Both ends are included, and a last chapter below the first visits nothing. mainAt(1, 0, ...)
    // therefore gives a total of 0, which the bonus jump test uses when no chapter is wholly read.
    static void forEachMain(int first, int last, const std::function<void(const std::string&)>& fn) {
        for (int chara = 0; chara < 4; ++chara) {
            for (int chapter = first; chapter <= last; ++chapter) {
                for (int route = 1; route <= routesOf(chapter); ++route) {
                    for (int e = 1; e <= episodesOf(chara, chapter, route); ++e)
                        fn(makeStoryStatusKey(g_character_names[chara], chapter, route, e));
                }
            }
        }
    }
    // Visits 4 heroes x 12 events x 5 parts x 8 episodes = 1920 keys. The callback gets the event
    // and the part but not the hero, since the counts are split by part alone.
    static void forEachEvent(const std::function<void(int event, int part, const std::string&)>& fn) {
        for (int chara = 0; chara < 4; ++chara) {
            for (int event = 0; event < EVENT_NUM; ++event) {
                for (int part = 1; part <= 5; ++part) {
                    for (int e = 1; e <= 8; ++e) fn(event, part, eventKey(event, chara, part, e));
                }
            }
        }
    }
    // Main records of those chapters (every hero and route) holding `value`, and all there are.
    static std::pair<int, int> mainAt(int first, int last, int value) {
        // A missing record reads as -1 and so matches neither 0 nor 2, yet still counts in the
        // total. Callers that want just the total pass -2, a value no record holds.
        int at = 0, all = 0;
        forEachMain(first, last, [&](const std::string& k) {
            ++all;
            at += settings()->getIntegerForKey(k, -1) == value ? 1 : 0;
        });
        return {at, all};
    }
    // Every hero's value of a per-hero key template ("%d" the hero), joined by spaces.
    static std::string perHero(const char* pattern, bool text) {
        // Four heroes with a cleared flag of 0 give "0 0 0 0", so one comparison covers them all
        // and a failure shows which hero differs. A missing key appears as "<absent>" or -1
        // instead of passing for an empty text or a zero.
        std::string out;
        for (int chara = 0; chara < 4; ++chara) {
            const std::string k = key(pattern, chara, 0);
            out += (out.empty() ? "" : " ") +
                   (text ? settings()->getStringForKey(k, "<absent>") : std::to_string(settings()->getIntegerForKey(k, -1)));
        }
        return out;
    }
    std::vector<DebugPopup*> popups() { return onRunning<DebugPopup>(); }
    template <class T>
    static std::vector<T*> onRunning() {
        // Looks at the direct children of the running scene and no deeper. A node placed on the
        // screen's layer is not found this way, which is why the review test searches screen_
        // itself.
        std::vector<T*> out;
        for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) out.push_back(node);
        }
        return out;
    }
    std::string lastPopupText() {
        // The last child of the kind is taken because an earlier popup may still be there: a
        // dismissed one goes when frames run, and the AdColony test leaves its first one open.
        std::vector<DebugPopup*> shown = popups();
        return shown.empty() ? "<none>" : shown.back()->getMessage();
    }

    // The daily refill's clock made, without the first request its making sends, so that
    // only the button's request is answered.
    static void quietRefillClock() {
        // The order matters: the manager has to exist, with its first request sent, before the
        // client is destroyed, or that request would go out later through the new client. The game
        // hosts are then routed again for the requests the test makes.
        RecoveryTimeManager::getInstance();
        HttpClient::destroyInstance();
        zorvi::test::ServerFixture::shared().routeGameHosts();
    }

    // Not owned: the layer belongs to its scene and is of no use once that scene has been
    // replaced. A test that leaves the screen must run a new one and set this again.
    DebugScene* screen_ = nullptr;
};

// Each preset is pressed on a freshly seeded store and judged by how many records hold 2 and how
// many hold 0. The two counts must add up to the whole set, so a key left out by a preset fails
// the case even though it is never named.
TEST_F(DebugSceneTest, ProgressPresetsRewriteEveryKeyFamily) {
    struct Case {
        const char* name;
        void (*press)(DebugScene*);
        const char* popup;
        const char* progress;
        const char* clearFlags;
        int prologue;
        const char* eventProgress;
        int eventCleared;
        // Main records at 2 of chapters 1-19 and of chapter 20 (both out of all there are),
        // event records at 2 of parts 1-4 and of part 5.
        int main19At2, main20At2, eventAt2, part5At2;
    };
    // Events made of sub-events keep their fifth part read before the last chapter.
    int subEventHeroParts = 0;
    // An event made of sub-events adds 4 heroes x 8 episodes = 32 records, so three such events
    // would give 96. The assertion below makes sure there is at least one, or the fifth-part check
    // would prove nothing.
    for (int event = 0; event < EVENT_NUM; ++event) subEventHeroParts += getEventMap(event)[1] == 1 ? 4 * 8 : 0;
    ASSERT_GT(subEventHeroParts, 0);
    const int all19 = mainAt(1, 19, -2).second, all20 = mainAt(20, 20, -2).second;
    // Pins the size of the main story table over all heroes and routes. A change to the episode
    // counts has to change this number too; it also catches a walk that visits nothing.
    ASSERT_EQ(all19 + all20, 957);
    // The event numbers are 4 heroes x 12 events x 4 parts x 8 episodes = 1536 for parts 1-4, and
    // 4 x 12 x 8 = 384 for part 5. The third preset stops just before the end: chapters 1-19 are
    // read, chapter 20 is not, and the cleared flags stay 0.
    const Case cases[] = {
        {"All reset", pressOf<&DebugScene::onBtnReset>, "初期状態にしました", "1,1,1", "0 0 0 0", 0, "1,1,1", 0, 0, 0, 0, 0},
        {"All Cleared", pressOf<&DebugScene::onBtnReset2>, "全クリア状態にしました", "20,1,1", "1 1 1 1", 1, "3,1,1", 1, all19, all20,
         4 * 12 * 32, 4 * 12 * 8},
        {"最終話", pressOf<&DebugScene::onBtnReset3>, "最終話手前に設定しました", "20,1,1", "0 0 0 0", 1, "5,1,1", 0, all19, 0, 4 * 12 * 32,
         subEventHeroParts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each case, so that what the preset before it wrote cannot satisfy this
        // one.
        seedProgress();
        for (const char* k : {"is_tap_chara_select", "sns_posted", "install_state", "album_old_tab", "story_no_progress",
                              "story_play_count_today", "movie_play_count"})
            settings()->setIntegerForKey(k, 3);
        for (const char* k : {"last_name", "first_name", "last_get_time", "transfer_id", "takeover_payload"})
            settings()->setStringForKey(k, "old");
        settings()->setBoolForKey("login_firsttime_inday", false);
        settings()->setBoolForKey("is_ad_movie_show", true);
        settings()->setIntegerForKey("transfer_state", 2);
        settings()->setBoolForKey("is_takeover_regist", true);
        settings()->setIntegerForKey("takeover_transfer_result", 0);
        settings()->setStringForKey("uuid_id", "old-install");
        settings()->setStringForKey("temp_uuid_id", "");

        c.press(screen_);

        EXPECT_EQ(perHero("story_progress_%d", true), std::string(c.progress) + " " + c.progress + " " + c.progress + " " + c.progress);
        for (const char* flag : {"super_happy", "happy", "normal"})
            EXPECT_EQ(perHero((std::string("story_cleared_flag_") + flag + "_%d").c_str(), false), c.clearFlags) << flag;
        EXPECT_EQ(mainAt(1, 19, 2).first, c.main19At2);
        EXPECT_EQ(mainAt(20, 20, 2).first, c.main20At2);
        // What is not read is unread (0), never left at its old value.
        EXPECT_EQ(mainAt(1, 19, 0).first, all19 - c.main19At2);
        // With "All Cleared" the expected remainder is 0; with the other two it is the whole of
        // chapter 20, which must have been set to 0 and not left at the seeded 1.
        EXPECT_EQ(mainAt(20, 20, 0).first, all20 - c.main20At2);
        int eventAt2 = 0, part5At2 = 0, eventAt0 = 0;
        // Part 5 is counted apart because the third preset treats it differently from event to
        // event. A missing key reads as -1 and enters none of the three counts.
        forEachEvent([&](int, int part, const std::string& k) {
            const int v = settings()->getIntegerForKey(k, -1);
            (part == 5 ? part5At2 : eventAt2) += v == 2 ? 1 : 0;
            eventAt0 += v == 0 ? 1 : 0;
        });
        EXPECT_EQ(eventAt2, c.eventAt2);
        EXPECT_EQ(part5At2, c.part5At2);
        // 4 x 12 x 40 = 1920 event records in all. "All Cleared" leaves 1920 - 1536 - 384 = 0
        // unread, while "All reset" leaves all 1920.
        EXPECT_EQ(eventAt0, 4 * 12 * 40 - c.eventAt2 - c.part5At2);
        for (int event = 0; event < EVENT_NUM; ++event) {
            EXPECT_EQ(settings()->getIntegerForKey(key("prologue_state_event%d", event, 0), -1), c.prologue) << event;
            for (int chara = 0; chara < 4; ++chara) {
                EXPECT_EQ(settings()->getStringForKey(key("event_story_progress_%d_%d", event, chara), ""), c.eventProgress);
                EXPECT_EQ(settings()->getIntegerForKey(key("event_story_cleared_flag_%d_%d", event, chara), -1), c.eventCleared);
            }
        }
        // A fifth part is read before the last chapter exactly when its event is made of sub-events.
        if (c.press == pressOf<&DebugScene::onBtnReset3>) {
            // The count above tells how many fifth parts are read; this tells which. One record
            // per event stands for the part: hero 2's eighth episode, the last of it.
            for (int event = 0; event < EVENT_NUM; ++event)
                EXPECT_EQ(settings()->getIntegerForKey(eventKey(event, 2, 5, 8), -1), getEventMap(event)[1] == 1 ? 2 : 0) << event;
            EXPECT_EQ(settings()->getIntegerForKey("story_no_progress", -1), 20);
        }
        EXPECT_EQ(lastPopupText(), c.popup);
        frames(30);
        // Calling back() on an empty list is undefined, so a missing popup has to end the test
        // here.
        ASSERT_FALSE(popups().empty());
        popups().back()->dismiss();
    }

    // What only "All reset" writes, from the last seeding on (the last case left it).
    seedProgress();
    settings()->setStringForKey("temp_uuid_id", "");
    settings()->setStringForKey("uuid_id", "old-install");
    for (const char* k : {"last_name", "first_name", "last_get_time", "transfer_id", "takeover_payload"})
        settings()->setStringForKey(k, "old");
    screen_->onBtnReset(nullptr);
    // The default of -1 makes a key that was removed, or never written, fail here instead of
    // passing as 0.
    for (const char* k : {"is_tap_chara_select", "sns_posted", "install_state", "album_old_tab", "story_no_progress",
                          "story_play_count_today", "movie_play_count", "transfer_state"})
        EXPECT_EQ(settings()->getIntegerForKey(k, -1), 0) << k;
    for (const char* k : {"last_name", "first_name", "last_get_time", "takeover_payload"})
        EXPECT_EQ(settings()->getStringForKey(k, "<absent>"), "") << k;
    // The transfer state is read back through TakeoverUtils, as the game reads it. "No result" is
    // -1, so the 0 seeded in the cases above has to be replaced, not just kept.
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    // Flags are read as their stored text. A missing key gives "" and fails, where a boolean read
    // would hide it behind its default.
    EXPECT_EQ(settings()->getStringForKey("login_firsttime_inday", ""), "true");
    EXPECT_EQ(settings()->getStringForKey("side_story_first_install", ""), "true");
    EXPECT_EQ(settings()->getStringForKey("is_ad_movie_show", ""), "false");
    // A new install identity from the Java side.
    const std::string uuid = settings()->getStringForKey("uuid_id", "");
    // The identity is made anew on each reset, so the test can ask only that it changed and is not
    // empty.
    EXPECT_NE(uuid, "old-install");
    EXPECT_FALSE(uuid.empty());
    EXPECT_EQ(settings()->getStringForKey("temp_uuid_id", "<absent>"), "");
    EXPECT_EQ(settings()->getStringForKey("last_get_time", ""), "");
}

TEST_F(DebugSceneTest, HeartAndCountButtonsWriteTheirValues) {
    // Making the clock sends a request of its own. Done here, outside the table, it cannot be
    // counted as a time request of whichever button first uses the manager.
    quietRefillClock();
    struct Case {
        const char* name;
        void (*press)(DebugScene*);
        // Numbers and flags are compared as stored text, so one map can hold counts, "false" and
        // an empty string alike.
        std::map<std::string, std::string> written;
        bool timeRequest;
    };
    const Case cases[] = {
        {"HeartMax", pressOf<&DebugScene::onBtnHeartMax>, {{"heart_stock_num", "5"}, {"ticket_num", "100"}}, false},
        {"HeartEmpty",
         pressOf<&DebugScene::onBtnHeartEmpty>,
         {{"heart_stock_num", "4"}, {"ticket_num", "0"}, {"heart_recover_time_min", "1"}, {"heart_recover_time_sec", "0"}},
         false},
        {"+hearts", pressOf<&DebugScene::onBtnHeartSet>, {{"heart_stock_num", "1"}, {"ticket_num", "5"}}, false},
        {"PlayMaio",
         pressOf<&DebugScene::onBtnPlayMaio>,
         {{"movie_play_count", "0"},
          {"is_ad_movie_show", "false"},
          {"side_story_vungle_movie_play_count", "0"},
          {"side_story_movie_play_count", "0"},
          {"story_play_count_today", "0"}},
         false},
        {"SetStackLoginDay",
         pressOf<&DebugScene::onSetStackLoginDay>,
         {{"temp_continue_login_days_update", "1"}, {"temp_last_login_update_time", ""}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects "7", so a key the button did not write is caught.
        for (const auto& kv : c.written) settings()->setStringForKey(kv.first, "7");
        // Cleared just before the press, so the count below covers this press alone: one sync for
        // the login-day button, none for the others.
        log_.clear();
        c.press(screen_);
        for (const auto& kv : c.written) EXPECT_EQ(settings()->getStringForKey(kv.first, "<absent>"), kv.second) << kv.first;
        EXPECT_EQ(log_.count("RecoveryTimeManager::syncNtp"), c.timeRequest ? 1 : 0);
    }
}

TEST_F(DebugSceneTest, NewUserPolicyResetsItsListAndAsksForTheTime) {
    quietRefillClock();
    // The reset touches the prologue state of the selected event only. With event 4 selected,
    // prologue_state_event4 goes from 3 to 0, while prologue_state_event5, seeded with 3 below,
    // must still be 3.
    settings()->setIntegerForKey("select_event_id", 4);
    const std::vector<const char*> ints = {"is_tap_chara_select", "is_recovery_btn_notify", "is_already_recovery_btn_notify_view",
                                           "is_already_shop_page_view", "is_already_movie_ad_btn_tap",
                                           "side_show_notify_popup_after_count", "event_show_notify_popup_after_count",
                                           "prologue_state_event4", "continue_login_days", "is_recovery_time_notify",
                                           "is_already_recovery_time_notify_view", "temp_continue_login_days_update"};
    const std::vector<const char*> flags = {"is_event_story_is_show_open_popup", "is_main_story_started",
                                            "is_event_story_started", "is_tap_event_to_main"};
    for (const char* k : ints) settings()->setIntegerForKey(k, 3);
    for (const char* k : flags) settings()->setBoolForKey(k, true);
    settings()->setStringForKey("last_login_update_time", "then");
    settings()->setStringForKey("temp_last_login_update_time", "then");
    settings()->setBoolForKey("is_review_finished", true);
    // Unlike the rest of the list, this counter is reset to 3 and not to 0, so it is seeded with 0
    // to make the write visible.
    settings()->setIntegerForKey("review_later_counter", 0);
    settings()->setIntegerForKey("prologue_state_event5", 3);
    // The "1" marks a launch time not yet replaced. The wait at the end runs frames until the
    // value differs, and uses "1" as its default too, so a missing key does not end it early.
    settings()->setStringForKey("prev_launch_time", "1");
    log_.clear();

    screen_->onBtnNewUserPolicy(nullptr);

    for (const char* k : ints) EXPECT_EQ(settings()->getIntegerForKey(k, -1), 0) << k;
    for (const char* k : flags) EXPECT_EQ(settings()->getStringForKey(k, ""), "false") << k;
    EXPECT_EQ(settings()->getIntegerForKey("prologue_state_event5", -1), 3);
    EXPECT_EQ(settings()->getStringForKey("last_login_update_time", "<absent>"), "");
    EXPECT_EQ(settings()->getStringForKey("temp_last_login_update_time", "<absent>"), "");
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));
    EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), 3);
    // The label on the open screen has to follow the stored value; writing the setting alone would
    // leave the old number showing.
    EXPECT_EQ(labelText(screen_, DebugScene::LOGIN_DAYS_LABEL_TAG), "ログイン日数: 0");
    EXPECT_EQ(log_.count("RecoveryTimeManager::syncNtp"), 1);
    // The stand-in time service answers, and the answer is taken as the latest launch.
    EXPECT_TRUE(framesUntil([] { return settings()->getStringForKey("prev_launch_time", "1") != "1"; }));
}

TEST_F(DebugSceneTest, LoginDaysStepAndMoveTheLastLaunchOneDayBack) {
    quietRefillClock();
    // The handler's result depends on the local time zone, so the zone is fixed for the whole
    // test. Otherwise the expected seconds would hold only on a machine set to Tokyo time.
    time_test::ScopedTimeZone zone("Asia/Tokyo");
    struct Case {
        int days;
        int tag;
        int expected;
    };
    // Plus takes 2 to 3 and minus takes 2 to 1, but minus at 0 stays at 0: the day count does not
    // go negative.
    const Case cases[] = {{2, DebugScene::LOGIN_PLUS_TAG, 3}, {2, DebugScene::LOGIN_MINUS_TAG, 1}, {0, DebugScene::LOGIN_MINUS_TAG, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days * 10 + c.tag);
        settings()->setIntegerForKey("continue_login_days", c.days);
        settings()->setIntegerForKey("temp_continue_login_days_update", 1);
        settings()->setStringForKey("temp_last_login_update_time", "then");
        // The synced clock at 09:05:03 on 21 December (local wall clock); the day before,
        // read as Tokyo time, is nine hours earlier in seconds.
        TimeManager::getInstance()->setTime(time_test::wallClock(2026, 12, 21, 9, 5, 3));
        // One handler serves both buttons and tells them apart by the sender's tag, so this press
        // needs a real node where others pass null. The RefPtr keeps it alive until the case ends.
        RefPtr<Node> item(Node::create());
        item->setTag(c.tag);
        log_.clear();
        screen_->onBtnLoginCount(item.get());
        EXPECT_EQ(settings()->getIntegerForKey("continue_login_days", -1), c.expected);
        EXPECT_EQ(labelText(screen_, DebugScene::LOGIN_DAYS_LABEL_TAG), "ログイン日数: " + std::to_string(c.expected));
        // Nine hours are 9 x 3600 = 32400 seconds. Tokyo has no daylight saving, so the same
        // offset holds whatever date the case uses.
        const long long yesterday = static_cast<long long>(time_test::wallClock(2026, 12, 20, 9, 5, 3)) - 9 * 3600;
        EXPECT_EQ(settings()->getStringForKey("prev_launch_time", ""), std::to_string(yesterday));
        // The pending login update seeded above has to be dropped as well, even when the day count
        // itself stays at 0.
        EXPECT_EQ(settings()->getIntegerForKey("temp_continue_login_days_update", -1), 0);
        EXPECT_EQ(settings()->getStringForKey("temp_last_login_update_time", "<absent>"), "");
        EXPECT_EQ(log_.count("RecoveryTimeManager::syncNtp"), 1);
    }
    // The answer comes on a later day than the stored launch: a new day begins.
    settings()->setBoolForKey("login_firsttime_inday", false);
    // This builds on the last case, which left a launch time of 20 December and a request still to
    // be answered. The default of false keeps a missing flag from ending the wait.
    EXPECT_TRUE(framesUntil([] { return settings()->getBoolForKey("login_firsttime_inday", false); }));
}

TEST_F(DebugSceneTest, BonusJumpMarksChaptersUpToTheTypedEpisode) {
    struct Case {
        const char* chapter;
        const char* episode;
        const char* progress;  // null: refused
        // Chapters wholly read, and how far the target chapter is read (its episodes 1..n).
        int wholeChapters;
        int readInTarget;
    };
    // For chapter 3, episode 2, chapters 1 and 2 are read whole and chapter 3 up to episode 2 - 1
    // = 1. An empty chapter counts as 0 and marks nothing. Episode 0 of chapter 20 marks all
    // twenty chapters, and episode 99 of chapter 2 marks that chapter to its end, though the
    // position keeps the typed 99. Chapter 21 is out of range, and the twenty-digit number is too
    // large even for 64 bits, so it must be refused and not wrapped into the range.
    const Case cases[] = {
        {"3", "2", "3,1,2", 2, 1},
        {"", "5", "0,1,5", 0, 0},
        {"20", "0", "20,1,0", 20, 0},
        {"2", "99", "2,1,99", 2, 0},
        {"21", "1", nullptr, 0, 0},
        {"99999999999999999999", "1", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chapter) + "/" + c.episode);
        seedProgress();
        // An accepted jump sets this to 1, so starting at 0 shows both that write and its absence
        // after a refusal.
        settings()->setIntegerForKey("install_state", 0);
        screen_->getChapterBox()->setText(c.chapter);
        screen_->getEpisodeBox()->setText(c.episode);
        screen_->onBtnBonusJump(nullptr);
        if (!c.progress) {
            EXPECT_EQ(lastPopupText(), "章は0-20です");
            EXPECT_EQ(settings()->getIntegerForKey("install_state", -1), 0);
            EXPECT_EQ(perHero("story_progress_%d", true), "7,1,3 7,1,3 7,1,3 7,1,3");
            // The seeded records hold 1, so a single 2 would mean the jump had marked something
            // before it was refused.
            EXPECT_EQ(mainAt(1, 20, 2).first, 0);
            frames(30);
            popups().back()->dismiss();
            // A dismissed popup leaves the scene only when a frame runs. Without this, it could
            // still be found by the next case.
            frame();
            continue;
        }
        EXPECT_TRUE(popups().empty());
        EXPECT_EQ(settings()->getIntegerForKey("install_state", -1), 1);
        EXPECT_EQ(perHero("story_progress_%d", true),
                  std::string(c.progress) + " " + c.progress + " " + c.progress + " " + c.progress);
        // The walk counts the whole chapters for every hero, and the target chapter adds its read
        // episodes once per hero. For chapter 3, episode 2 that is everything in chapters 1-2 plus
        // 4 x 1 = 4 records.
        const int wantedRead = mainAt(1, c.wholeChapters, -2).second + (c.readInTarget ? 4 * c.readInTarget : 0);
        EXPECT_EQ(mainAt(1, 20, 2).first, wantedRead);
        // Chapter 3 episode 2: chapter 3 read to episode 1, its episode 2 on kept as it was.
        if (c.readInTarget) {
            // Checks the edges that the total cannot place: the last record to be read, the first
            // to be kept, and the final episode of the chapter before, taken for another hero
            // whose episode count may differ.
            EXPECT_EQ(settings()->getIntegerForKey(makeStoryStatusKey("teppei", 3, 1, 1), -1), 2);
            EXPECT_EQ(settings()->getIntegerForKey(makeStoryStatusKey("teppei", 3, 1, 2), -1), 1);
            EXPECT_EQ(settings()->getIntegerForKey(makeStoryStatusKey("naomi", 2, 1, episodesOf(3, 2, 1)), -1), 2);
        }
    }
}

TEST_F(DebugSceneTest, StartsTakeACheckedHeroId) {
    struct Case {
        const char* typed;
        void (*press)(DebugScene*);
        int stored;  // -1: nothing written
        const char* refusal;
    };
    // An empty box does nothing and shows no message, while a number outside 0-3 is refused with
    // one. The 17-digit id is beyond 32 bits and must not wrap into a valid hero. "3.9" is cut to
    // 3; rounding would make it 4, which is refused.
    const Case cases[] = {
        {"", pressOf<&DebugScene::onBtnStart>, -1, nullptr},
        {"", pressOf<&DebugScene::onBtnPrologueStart>, -1, nullptr},
        {"4", pressOf<&DebugScene::onBtnStart>, -1, "キャラIDは0-3です"},
        {"12345678901234567", pressOf<&DebugScene::onBtnPrologueStart>, -1, "キャラIDは0-3です"},
        {"2", pressOf<&DebugScene::onBtnStart>, 2, nullptr},
        {"3.9", pressOf<&DebugScene::onBtnPrologueStart>, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A start leads away from the screen and a refusal leaves a popup on its scene, so each
        // case runs a new screen.
        screen_ = run<DebugScene>(DebugScene::scene());
        ASSERT_NE(screen_, nullptr);
        frames(40);
        // 9 is no hero's id, so it shows both that a refusal wrote nothing and that a start did.
        settings()->setIntegerForKey("select_character_id", 9);
        settings()->setStringForKey("last_name", "old");
        settings()->setStringForKey("first_name", "old");
        screen_->getCharaIdBox()->setText(c.typed);
        c.press(screen_);
        float duration = 0;
        // Runs a frame so that a started fade becomes the running scene. The result is null when
        // the debug screen is still the one running, and the duration then keeps its 0.
        Node* next = fadeTarget(duration);
        EXPECT_EQ(settings()->getIntegerForKey("select_character_id", -1), c.stored < 0 ? 9 : c.stored);
        // Only an accepted prologue start fills in the default names; the plain start must leave
        // the stored "old" ones alone.
        const bool prologue = c.press == pressOf<&DebugScene::onBtnPrologueStart> && c.stored >= 0;
        EXPECT_EQ(settings()->getStringForKey("last_name", ""), prologue ? "猫山" : "old");
        EXPECT_EQ(settings()->getStringForKey("first_name", ""), prologue ? "犬子" : "old");
        if (c.stored < 0) {
            EXPECT_EQ(next, nullptr);
            EXPECT_EQ(lastPopupText(), c.refusal ? c.refusal : "<none>");
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_FLOAT_EQ(duration, 0.5f);
        if (prologue) {
            auto* story = dynamic_cast<StoryScene*>(next);
            ASSERT_NE(story, nullptr);
            EXPECT_EQ(story->getTag(), StoryScene::TAG);
            // The prologue from its first scene, with the love point it starts with.
            EXPECT_EQ(story->getCharaId(), E_CHARA_PROLOGUE);
            EXPECT_EQ(story->getScenarioNum(), 1);
            EXPECT_EQ(story->getStoryNum(), 1);
            EXPECT_EQ(story->getSceneNum(), 1);
            EXPECT_EQ(story->getLovePoint(), 100);
        } else {
            EXPECT_NE(dynamic_cast<SplashScene*>(next), nullptr);
        }
        frames(40);
    }
}

TEST_F(DebugSceneTest, AdColonySwitchFlipsAndSaysSo) {
    // The fixture switches the mode off beforehand, so the first press must turn it on and the
    // second off again. The first popup is still open by then, and the second text is read from
    // the newest one.
    screen_->onBtnPlayAdColony(nullptr);
    EXPECT_TRUE(DebugUtil::isAdColonyPlayMode());
    EXPECT_EQ(lastPopupText(), "AdColony動画再生にしました");
    screen_->onBtnPlayAdColony(nullptr);
    EXPECT_FALSE(DebugUtil::isAdColonyPlayMode());
    EXPECT_EQ(lastPopupText(), "通常動画再生にしました");
}

TEST_F(DebugSceneTest, PopupShowsItsMessageAndClosesWithTheCancelSound) {
    DebugPopup* popup = DebugPopup::create("テスト\nmessage");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupHeight(), 336);
    EXPECT_FALSE(popup->withRectangleAD());
    popup->show();
    frames(30);
    ASSERT_EQ(popups().size(), 1u);
    Node* frameNode = popup->getFrame();
    ASSERT_NE(frameNode, nullptr);
    bool shown = false;
    // Searches the whole tree under the frame, so the check does not depend on how deep the label
    // sits. The line break has to arrive in the label unchanged.
    frameNode->visitInDrawOrder([&](Node* node) {
        if (auto* label = dynamic_cast<Label*>(node)) shown = shown || label->getString() == "テスト\nmessage";
    });
    EXPECT_TRUE(shown);
    // Discards the sounds collected so far, so that the comparison below sees only what closing
    // the popup plays.
    takeEffects();
    popup->onClickOk(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    frame();
    EXPECT_TRUE(popups().empty());
}

TEST_F(DebugSceneTest, ReviewButtonOpensThePromptOnTheScreen) {
    // Set explicitly so that a review already marked as finished cannot affect whether the prompt
    // opens.
    settings()->setBoolForKey("is_review_finished", false);
    screen_->onShowReviewPopup(nullptr);
    frames(20);
    bool found = false;
    // The prompt is added to the screen's own layer and not to the running scene, so the popup
    // helpers would not find it.
    for (Node* child : screen_->getChildren()) found = found || dynamic_cast<ReviewPopup*>(child) != nullptr;
    EXPECT_TRUE(found);
}

TEST_F(DebugSceneTest, TheAdvertButtonLeadsToTheAdvertScreen) {
    screen_->onBtnGoDebugAd(nullptr);
    float duration = 0;
    Node* next = fadeTarget(duration);
    EXPECT_NE(dynamic_cast<DebugAdScene*>(next), nullptr);
    // The check before it does not stop the test, so a missing target is turned into tag 0 here
    // instead of being dereferenced.
    EXPECT_EQ(next ? next->getTag() : 0, DebugAdScene::TAG);
    EXPECT_FLOAT_EQ(duration, 0.5f);
}

}  // namespace
}  // namespace debug_test
