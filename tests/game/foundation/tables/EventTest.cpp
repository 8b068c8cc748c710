// Story mode, the event calendar and its notice, the month check and the clock it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/EventDetailPopup.h"
#include "TablesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using tables_test::TablesTest;
using zorvi::Director;

namespace {

// Drives the story mode, the event notice and the month check through stored settings, a clock set
// by hand and captured log lines. The notice tests write login days, marks and a counter, call
// showEventStoryDescPopupIfNeed on a scene, then read the popups from that scene and the marks
// from the settings. The month check runs from setClock through EventManager::update to the stored
// event id. Tests that need a scene use this fixture, which resets the Director around them; those
// that need only settings and clock use TablesTest directly.
class EventTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(zorvi::Size(640, 1136));
    }
    void TearDown() override {
        // The EventManager singleton outlives the test, so its flag is put back by hand. The
        // setter also writes "is_new_event", so this comes before the base class takes its
        // settings down.
        EventManager::getInstance()->setHasNewEvent(false);
        Director::getInstance()->reset();
        // Objects made by create() may still wait in the pool, so it is emptied after the Director
        // has let go of its scene and before the base fixture ends.
        zorvi::AutoreleasePool::getInstance()->drain();
        TablesTest::TearDown();
    }

    // The event detail popups attached to `parent`.
    static std::vector<EventDetailPopup*> popupsOn(zorvi::Node* parent) {
        // Only direct children are looked at and other node types are passed over, so the size is
        // the number of notices shown. The pointers are borrowed and hold only while the parent
        // keeps its children.
        std::vector<EventDetailPopup*> popups;
        for (zorvi::Node* child : parent->getChildren())
            if (auto* popup = dynamic_cast<EventDetailPopup*>(child)) popups.push_back(popup);
        return popups;
    }
};

TEST_F(TablesTest, ModeEventAndMarksLiveInTheSettings) {
    EXPECT_EQ(EventUtils::getModeEvent(), E_MODE_MAIN);
    EventUtils::setModeEvent(E_MODE_EVENT);
    EXPECT_EQ(store()->getIntegerForKey("select_typeof_story", 0), 2);

    EXPECT_EQ(EventUtils::getEventId(), 0);
    EventUtils::setEventId(E_EVENT_ID_JULY);
    // The index counts months from 0, so July is 6, and the same number ends the key
    // "prologue_state_event6" below.
    EXPECT_EQ(EventUtils::getEventIndex(), 6);

    EXPECT_FALSE(EventUtils::isEnterEvent(6));
    EventUtils::setEnterEvent(6);
    EXPECT_TRUE(EventUtils::isEnterEvent(6));
    EXPECT_EQ(store()->getIntegerForKey("prologue_state_event6", 0), 1);
    EXPECT_FALSE(EventUtils::isEnterEvent(7));

    EXPECT_FALSE(EventUtils::isShowOpenPopup());
    EventUtils::setShowOpenPopup(true);
    EXPECT_TRUE(store()->getBoolForKey("is_event_story_is_show_open_popup", false));

    // Written straight to the settings, so the getter must read the stored value and not one kept
    // from a setter.
    store()->setIntegerForKey("select_event_character_id", 2);
    zorvi::LogCapture log;
    EXPECT_EQ(EventUtils::getEventCharaId(), 2);
    EXPECT_TRUE(log.contains("getEventCharaId::2"));
}

TEST(EventUtilsNames, IndexAndNameConversions) {
    // Indices 0 to 11 map to themselves. The first value on either side, 12 and -1, gives -1.
    for (const auto& [index, id] : {std::pair{0, 0}, {11, 11}, {12, -1}, {-1, -1}})
        EXPECT_EQ(EventUtils::getEventIdFormIndex(index), id) << index;
    EXPECT_EQ(EventUtils::getEventIndexFromId(7), 7);
    EXPECT_EQ(EventUtils::makeEventString(3), "event3");
    EXPECT_EQ(EventUtils::makeCharaName(2), "rei");
    EXPECT_EQ(EventUtils::makeCharaName(4), "prologue");
    EXPECT_EQ(EventUtils::makeCharaName(5), "");
    EXPECT_EQ(EventUtils::makeCharaName(-1), "");
}

TEST_F(TablesTest, DailyNoticeCounterStepsFromTwoLoginDays) {
    // The counter is set back to 4 each round. One login day leaves it at 4 and two raise it to 5;
    // nine also give 5, so a call adds a single step and not one per day.
    for (const auto& [loginDays, expected] : {std::pair{0, 4}, {1, 4}, {2, 5}, {9, 5}}) {
        EventUtils::setShowEventStoryNotifyPopupAfterCount(4);
        store()->setIntegerForKey("continue_login_days", loginDays);
        EventUtils::updateShowEventStoryNotifyPopupAfterCount();
        EXPECT_EQ(EventUtils::getShowEventStoryNotifyPopupAfterCount(), expected) << loginDays;
    }
}

TEST_F(EventTest, NoticeShownWhenDue) {
    struct Case {
        const char* name;
        int loginDays;
        bool openShown, newEvent;
        // The notice counter before the call; the call itself does not raise it.
        int count;
        bool entered;
        // Expected:
        bool shown;
        int header;  // of the popup, -1 for none
        int countAfter;
        bool openShownAfter, newEventAfter;
        const char* logLine;
    };
    // The open mark and the new-event flag choose the path. Without the open mark the first notice
    // waits for two login days, then sets the mark and leaves the new-event flag alone. With the
    // mark set, a new event is shown at once, even at one login day, and its flag is cleared.
    // Otherwise the counter decides: 2 is kept, while 3 is due and goes back to 0, whether or not
    // an entered prologue holds the popup back.
    const Case cases[] = {
        {"first notice waits for two login days", 1, false, true, 5, false,
         false, -1, 5, false, true, ""},
        {"first notice", 2, false, true, 5, true, true, 1, 0, true, true, "EventDetailPopup: NewOpen"},
        {"new event", 1, true, true, 1, true, true, 1, 0, true, false, "EventDetailPopup: NewOpen 2"},
        {"counter below three", 5, true, false, 2, false, false, -1, 2, true, false, ""},
        {"counter due, prologue not entered", 5, true, false, 3, false,
         true, 2, 0, true, false, "EventDetailPopup: NewEvent"},
        {"counter due, prologue entered", 5, true, false, 3, true, false, -1, 0, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own scene, held for the length of the row, so popups from earlier rows
        // are not counted.
        zorvi::RefPtr<zorvi::Scene> keep(zorvi::Scene::create());
        zorvi::Scene* scene = keep.get();
        store()->setIntegerForKey("continue_login_days", c.loginDays);
        EventUtils::setShowOpenPopup(c.openShown);
        EventManager::getInstance()->setHasNewEvent(c.newEvent);
        EventUtils::setShowEventStoryNotifyPopupAfterCount(c.count);
        // May has index 4, which is why the entered mark is written to "prologue_state_event4".
        EventUtils::setEventId(E_EVENT_ID_MAY);
        store()->setIntegerForKey("prologue_state_event4", c.entered ? 1 : 0);

        zorvi::LogCapture log;
        EXPECT_EQ(EventUtils::showEventStoryDescPopupIfNeed(scene, nullptr), c.shown);
        EXPECT_TRUE(log.contains("**************** after count = " + std::to_string(c.count)));
        // An empty text means that no message is checked, not that none was logged.
        if (*c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        const std::vector<EventDetailPopup*> popups = popupsOn(scene);
        // Stops the test on a wrong size, because popups[0] is read next.
        ASSERT_EQ(popups.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(popups[0]->getHeaderType(), c.header);
            EXPECT_EQ(popups[0]->getListener(), nullptr);
        }
        EXPECT_EQ(EventUtils::getShowEventStoryNotifyPopupAfterCount(), c.countAfter);
        EXPECT_EQ(EventUtils::isShowOpenPopup(), c.openShownAfter);
        EXPECT_EQ(EventManager::getInstance()->isHasNewEvent(), c.newEventAfter);
        // Read with the default true, so a row that expects false needs the flag to be really
        // stored.
        EXPECT_EQ(store()->getBoolForKey("is_new_event", true), c.newEventAfter);
    }
}

TEST_F(EventTest, NoticeDoesNotRunItsFirstPathTwice) {
    zorvi::RefPtr<zorvi::Scene> scene(zorvi::Scene::create());
    store()->setIntegerForKey("continue_login_days", 3);
    EXPECT_TRUE(EventUtils::showEventStoryDescPopupIfNeed(scene.get(), nullptr));
    EXPECT_TRUE(EventUtils::isShowOpenPopup());
    // The first call has set the open mark and put the counter back to 0. The second therefore
    // takes the counter path, where 0 is below 3, and adds no popup.
    EXPECT_FALSE(EventUtils::showEventStoryDescPopupIfNeed(scene.get(), nullptr));
    EXPECT_EQ(popupsOn(scene.get()).size(), 1u);
}

TEST_F(EventTest, EventDetailPopupWindowAndClosingDate) {
    // Either header changes the offset by the same -50, while popupHeight stays at 680 for all
    // three types.
    for (const auto& [header, offset] :
         {std::pair{E_EVENT_DETAIL_HEADER_NONE, 0}, {E_EVENT_DETAIL_HEADER_EVENT_OPEN, -50},
          {E_EVENT_DETAIL_HEADER_NEW_EVENT, -50}}) {
        EventDetailPopup* popup = EventDetailPopup::create();
        ASSERT_NE(popup, nullptr);
        popup->setHeaderType(header);
        EXPECT_EQ(popup->popupHeightOffset(), offset) << header;
        EXPECT_EQ(popup->popupHeight(), 680);
    }

    // Both the frame and the finished date are looked up: April's "4 / 30" is turned into "30 / 4"
    // before it goes into "Ends %s".
    useStrings({{"開催期間： %s まで", "Ends %s"}, {"4 / 30", "30 / 4"}});
    struct Case {
        int event, year;
        const char* expected;
    };
    const Case cases[] = {
        {E_EVENT_ID_FEBRUARY, 2028, "Ends 2 / 29"},
        {E_EVENT_ID_FEBRUARY, 2027, "Ends 2 / 28"},
        {E_EVENT_ID_APRIL, 2028, "Ends 30 / 4"},
        {E_EVENT_ID_MAY, 2028, "Ends 5 / 31"},  // no entry: the date as it stands
    };
    for (const Case& c : cases) {
        // The clock gives only the year here. It stays in February while April and May close on
        // their own last day, so the month comes from the event id. 2028 is a leap year and gives
        // February 29 days; 2027 gives 28.
        setClock(c.year, 2, 10);
        EventUtils::setEventId(static_cast<_e_event_id>(c.event));
        EXPECT_EQ(EventDetailPopup::closingText(), c.expected);
    }
}

TEST_F(TablesTest, MonthCheckTakesTheClocksMonth) {
    // Stored index 0 counts as unknown: March is taken without an announcement.
    zorvi::RefPtr<EventManager> manager(EventManager::create());
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->isHasNewEvent());
    setClock(2026, 3, 15);
    zorvi::LogCapture log;
    manager->update(0);
    EXPECT_EQ(EventUtils::getEventId(), 2);
    EXPECT_FALSE(manager->isHasNewEvent());
    EXPECT_TRUE(log.contains("_isHasNewEvent=0"));

    // April is a new event.
    setClock(2026, 4, 2);
    manager->update(0);
    // The id is the month less one. The stored 2 is a known event and differs from April's 3, so
    // this time the change is announced.
    EXPECT_EQ(EventUtils::getEventId(), 3);
    EXPECT_TRUE(manager->isHasNewEvent());
    EXPECT_TRUE(store()->getBoolForKey("is_new_event", false));

    // The same month again changes nothing, and test mode stops the check.
    manager->setHasNewEvent(false);
    manager->update(0);
    EXPECT_FALSE(manager->isHasNewEvent());
    manager->setTestMode(true);
    setClock(2026, 6, 2);
    manager->update(0);
    // June would have stored 5.
    EXPECT_EQ(EventUtils::getEventId(), 3);

    // A new manager starts from the stored flag and event.
    store()->setBoolForKey("is_new_event", true);
    // Test mode belongs to the old manager and is not carried over, so the update below runs
    // again.
    zorvi::RefPtr<EventManager> reloaded(EventManager::create());
    EXPECT_TRUE(reloaded->isHasNewEvent());
    reloaded->update(0);  // June against stored April
    EXPECT_EQ(EventUtils::getEventId(), 5);
}

TEST_F(EventTest, NothingRunsTheMonthCheck) {
    zorvi::RefPtr<zorvi::Scene> scene(zorvi::Scene::create());
    Director::getInstance()->runWithScene(scene.get());
    // Creates the shared manager before the frames run, so an update that it scheduled for itself
    // would show.
    EventManager::getInstance();
    setClock(2026, 8, 1);
    for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    // August would have stored 7. The id is still 0 after three frames, so the check runs only
    // when someone calls update.
    EXPECT_EQ(EventUtils::getEventId(), 0);
    EXPECT_FALSE(store()->getBoolForKey("is_new_event", false));
}

}  // namespace
