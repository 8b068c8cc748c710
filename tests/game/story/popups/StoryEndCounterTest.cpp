// When the story-end interstitial is due, and how showing it and a new day clear the counts.
#include "Classes/story/AdInterstitalViewController.h"
#include "tests/game/story/popups/PopupsFixture.h"

using namespace zorvi;
using popups_test::PopupsFixture;

class StoryEndCounterTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        counters()->resetAllStoryEndCounter();
    }
    static AdInterstitalViewController* counters() { return AdInterstitalViewController::getInstance(); }
    static void setPlayer(int installState, int loginDays) {
        SettingsStore::getInstance()->setIntegerForKey("install_state", installState);
        SettingsStore::getInstance()->setIntegerForKey("continue_login_days", loginDays);
    }
};

TEST_F(StoryEndCounterTest, DueAfterTwoStoriesOnTheThirdLoginDayOnceThePrologueIsDone) {
    struct Case {
        int installState, loginDays, stories;
        bool due;
    };
    const Case cases[] = {
        {1, 3, 1, false},  // one story is not enough
        {1, 3, 2, true},
        {1, 7, 5, true},
        {1, 2, 6, false},  // second login day, however many stories
        {0, 5, 4, false},  // prologue not finished
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.installState << " " << c.loginDays << " " << c.stories);
        counters()->resetAllStoryEndCounter();
        setPlayer(c.installState, c.loginDays);
        for (int i = 0; i < c.stories; ++i) counters()->updateMainStoryEndCounter();
        EXPECT_EQ(counters()->isShowMainStoryEnd(), c.due);
        EXPECT_EQ(counters()->getMainStoryEndCounter(), c.stories);
        // The album counts on its own.
        EXPECT_FALSE(counters()->isShowAlbumStoryEnd());
        for (int i = 0; i < c.stories; ++i) counters()->updateAlbumStoryEndCounter();
        EXPECT_EQ(counters()->isShowAlbumStoryEnd(), c.due);
    }
}

// Either interstitial clears both counters, shown or not; so does a new day.
TEST_F(StoryEndCounterTest, ShowingEitherOrANewDayClearsBoth) {
    setPlayer(1, 3);
    struct Case {
        const char* name;
        void (AdInterstitalViewController::*clear)();
        int interstitials;
    };
    const Case cases[] = {
        {"main", &AdInterstitalViewController::showMainStoryEnd, 1},
        {"album", &AdInterstitalViewController::showAlbumStoryEnd, 1},
        {"new day", &AdInterstitalViewController::resetAllStoryEndCounter, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counters()->setMainStoryEndCounter(3);
        counters()->setAlbumStoryEndCounter(2);
        log_.clear();
        (counters()->*c.clear)();
        // Without a configured network nothing shows; the counts are cleared all the same.
        EXPECT_EQ(countLines("AdManager::showAdmobInterstatial()"), c.interstitials);
        EXPECT_EQ(counters()->getMainStoryEndCounter(), 0);
        EXPECT_EQ(counters()->getAlbumStoryEndCounter(), 0);
        EXPECT_FALSE(counters()->isShowMainStoryEnd());
        EXPECT_FALSE(counters()->isShowAlbumStoryEnd());
    }
}
