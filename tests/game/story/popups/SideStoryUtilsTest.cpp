// The side-story queries over the built-in tables, the day counter and the after-story notice.
#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/TitleScene.h"
#include "tests/game/story/popups/PopupsFixture.h"

using namespace zorvi;
using popups_test::PopupsFixture;

namespace {

// Compares the side-story lookups with the chapter table, then follows the day counter and the
// notice that appears once the main stories run out. The lookups run without the fixture; the
// other tests need its settings store and running scene. Those tests pass their inputs through
// stored values: login days, stories left, the notice-shown flag and the day count. These outlive
// a single call, so each case sets what it depends on first, and the order of cases matters where
// the flag is not reset.
_e_side_story_id side(int id) { return static_cast<_e_side_story_id>(id); }

// Looks at direct children only; null means that no notice is on the scene, which some cases
// expect.
SideStoryMovieNotifyPopup* noticeOn(Scene* scene) {
    for (Node* child : scene->getChildren()) {
        if (auto* notice = dynamic_cast<SideStoryMovieNotifyPopup*>(child)) return notice;
    }
    return nullptr;
}

}  // namespace

class SideStoryUtilsTest : public PopupsFixture {
protected:
    static SettingsStore* settings() { return SettingsStore::getInstance(); }
};

TEST(SideStoryQueries, HeroesFoldersAndLocks) {
    // Per id: the first hero that has it, and whether it is a one-hero side story.
    const int firstHero[SIDE_STORY_NUM] = {0, 3, 1, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0};
    // Both tables are indexed by id. If SIDE_STORY_NUM grows and they don't, the missing entries
    // silently become 0 and false.
    const bool singleHero[SIDE_STORY_NUM] = {true, true, true, true, false, false, false,
                                             false, true, true, true, false, false};
    for (int id = 0; id < SIDE_STORY_NUM; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(getEnableSideStorySingleCharaId(side(id)), firstHero[id]);
        EXPECT_EQ(isEnableSideStorySingleChara(side(id)), singleHero[id]);
        // Directory numbers start at 1 while ids start at 0: id 0 gives "side1" and id 12 gives
        // "side13".
        EXPECT_EQ(makeSideStoryDirString(side(id)), "side" + std::to_string(id + 1));
        EXPECT_EQ(getSideStoryId(getSideStoryDirectoryId(side(id))), id);
        EXPECT_TRUE(isEnableSideStory(side(id)));
        for (int hero = 0; hero < 4; ++hero) {
            // A count of 0 means that this hero has no part in the side story.
            const int chapters = g_side_story_chapter_num[hero][id];
            EXPECT_EQ(isEnableSideStoryCharaId(side(id), hero), chapters > 0);
            // This holds even with no chapters, when isAllLockSideStory is true as well, so the
            // two are not opposites.
            EXPECT_TRUE(isAllUnlockSideStory(hero, side(id)));
            EXPECT_EQ(isAllLockSideStory(hero, side(id)), chapters == 0);
            // Chapters count from 1. With 3 chapters, 0 and 4 are refused and 1 is open; with
            // none, even chapter 1 is refused.
            EXPECT_FALSE(isUnlockSideStory(hero, side(id), 0));
            EXPECT_EQ(isUnlockSideStory(hero, side(id), 1), chapters >= 1);
            EXPECT_FALSE(isUnlockSideStory(hero, side(id), chapters + 1));
        }
    }
    EXPECT_EQ(makeSideStoryDirString(E_SIDE_STORY_BUSINESS_TRIP_ABROAD), "side13");
    EXPECT_EQ(getSideStoryId(13), 12);
    // Directory numbers outside 1 to 13 fall back to 0, which is also a real id, so the result
    // alone does not reveal a bad number.
    for (int directory : {0, 14, -1}) EXPECT_EQ(getSideStoryId(directory), 0);
    // Heroes outside 0-3 have no side story.
    EXPECT_FALSE(isEnableSideStoryCharaId(E_SIDE_STORY_GHOST_PANIC, 4));
    EXPECT_FALSE(isEnableSideStoryCharaId(E_SIDE_STORY_GHOST_PANIC, -1));
}

TEST_F(SideStoryUtilsTest, ANewDayCountsOnlyOnALoginStreakAfterTheNotice) {
    struct Case {
        int loginDays;
        bool noticeShown;
        int after;
    };
    // Counting needs at least 3 login days and the notice already shown. A longer streak, such as
    // 9 days, still adds just one: 5 becomes 6.
    for (const Case& c : {Case{2, true, 5}, Case{3, false, 5}, Case{3, true, 6}, Case{9, true, 6}}) {
        SCOPED_TRACE(::testing::Message() << c.loginDays << " " << c.noticeShown);
        settings()->setIntegerForKey("continue_login_days", c.loginDays);
        SideStoryAdConfig::setShowDescPopup(c.noticeShown);
        setShowSideStoryNotifyPopupAfterCount(5);
        updateShowSideStoryNotifyPopupAfterCount();
        EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), c.after);
    }
}

TEST_F(SideStoryUtilsTest, NoticeShowsOnceWithAStreakAndNoStoryLeft) {
    struct Case {
        int loginDays, storiesLeft;
        bool shown;
    };
    // The case that shows the notice has to come last: it sets the shown flag, which would keep
    // the notice from appearing in any case after it.
    for (const Case& c : {Case{2, 0, false}, Case{3, 1, false}, Case{3, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.loginDays << " " << c.storiesLeft);
        settings()->setIntegerForKey("continue_login_days", c.loginDays);
        settings()->setIntegerForKey("heart_stock_num", c.storiesLeft);
        setShowSideStoryNotifyPopupAfterCount(4);
        // Starts as a real id, so the -1 checked below proves that the call wrote to it, whether
        // or not the notice was shown.
        _e_side_story_id chosen = E_SIDE_STORY_TANABATA;
        EXPECT_EQ(showSideStoryDescPopupIfNeed(nullptr, chosen), c.shown);
        EXPECT_EQ(static_cast<int>(chosen), -1);
        EXPECT_EQ(noticeOn(scene()) != nullptr, c.shown);
        EXPECT_EQ(SideStoryAdConfig::isShowDescPopup(), c.shown);
        // Showing the notice restarts the day count from 0; otherwise the 4 stays.
        EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), c.shown ? 0 : 4);
    }
    // Once shown, never again, even with the day counter up.
    setShowSideStoryNotifyPopupAfterCount(4);
    _e_side_story_id chosen = E_SIDE_STORY_TANABATA;
    EXPECT_FALSE(showSideStoryDescPopupIfNeed(nullptr, chosen));
    EXPECT_EQ(static_cast<int>(chosen), -1);
}

// The notice's OK closes it and returns to the main story's title, whatever screen it is on.
TEST_F(SideStoryUtilsTest, NoticeOkLeadsToTheTitle) {
    settings()->setIntegerForKey("continue_login_days", 3);
    settings()->setIntegerForKey("heart_stock_num", 0);
    _e_side_story_id chosen;
    ASSERT_TRUE(showSideStoryDescPopupIfNeed(nullptr, chosen));
    frames(20);
    SideStoryMovieNotifyPopup* notice = noticeOn(scene());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->popupHeight(), 736);
    CustomMenuItem* ok = nullptr;
    for (Node* child : notice->getFrame()->getChildren()) {
        for (Node* item : child->getChildren()) {
            // Keeps the last button found, which is enough while OK is the only one in the frame.
            if (auto* button = dynamic_cast<CustomMenuItem*>(item)) ok = button;
        }
    }
    ASSERT_NE(ok, nullptr);
    // The item's box is relative to its menu, so the menu's own height is added to get the
    // button's bottom edge, 32 above the frame's.
    EXPECT_NEAR(ok->getBoundingBox().origin.y + ok->getParent()->getPosition().y, 32, 1e-3);
    tapNode(ok);
    // Though it is an OK button, it plays the cancel sound.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(E_SE_CANCEL)});
    EXPECT_EQ(noticeOn(scene()), nullptr);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* title = dynamic_cast<TitleScene*>(fade.layer);
    ASSERT_NE(title, nullptr);
    // Event -1 means the title of the main story.
    EXPECT_EQ(title->getEventId(), -1);
}
