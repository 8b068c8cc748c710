// The records of the four downloaded text lists: how a line becomes a record and what the
// managers answer from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "Classes/foundation/NtpManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "Classes/transfer/NewAppTitleData.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "Classes/transfer/SideStoryPickupData.h"
#include "Classes/transfer/StartPageSerifManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "game/foundation/time/TimeFixture.h"

namespace {

using zorvi::RefPtr;

// These tests run no frames: the records' creators' references go with the pool at the end.
class DrainThePool : public ::testing::Environment {
public:
    // googletest runs an environment's TearDown once, after the last test, so records are not
    // released by the pool in the middle of a test.
    void TearDown() override { zorvi::AutoreleasePool::getInstance()->drain(); }
};
::testing::Environment* const drainThePool = ::testing::AddGlobalTestEnvironment(new DrainThePool);

__time_st jst(const std::string& text) { return parseTimeSt(text); }

// A record that lives as long as the test needs it.
template <typename T>
RefPtr<T> keep(T* record) {
    // Takes a reference of its own beside the creator's, which stays with the pool until the final
    // drain.
    return RefPtr<T>(record);
}

// A record is new when its first field is exactly "android", its app id is not the caller's own
// and its date has not passed. A line without a comma gives no record at all.
TEST(NewAppTitleRecords, LinesAndTheNewRule) {
    EXPECT_EQ(NewAppTitleData::parse(""), nullptr);
    EXPECT_EQ(NewAppTitleData::parse("android jp.co.other.app"), nullptr) << "no comma: refused";

    const std::string own = "jp.co.quorvel.vedad.games.zorviforeign";
    // Equal to the end date in the rows below, so those using it test the last second that still
    // counts.
    const __time_st now = jst("Tue Mar 31 23:59:59 2099 JST");
    struct Case {
        const char* line;
        const __time_st at;
        bool isNew;
    };
    // The end second is included and the next one is not. Spaces are not trimmed from the first
    // field, so " android" and "android " both fail to match. A missing or empty date makes the
    // record not new, whereas in the side-story and start-page lists an empty date leaves that end
    // open.
    const std::vector<Case> cases = {
        {"android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", now, true},
        {"android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", jst("Tue Mar 31 23:59:58 2099 JST"), true},
        {"android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", jst("Wed Apr 1 0:00:00 2099 JST"), false},
        {"ios,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", now, false},
        {" android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", now, false},
        {"android ,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", now, false},
        {",jp.co.other.app,Tue Mar 31 23:59:59 2099 JST", now, false},
        {"android,jp.co.quorvel.vedad.games.zorviforeign,Tue Mar 31 23:59:59 2099 JST", now, false},
        {"android,jp.co.other.app", now, false},
        {"android,jp.co.other.app,", now, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RefPtr<NewAppTitleData> record = keep(NewAppTitleData::parse(c.line));
        ASSERT_NE(record.get(), nullptr);
        EXPECT_EQ(record->isNewAppTarget(own, c.at), c.isNew);
    }
    // A third field that is no date and a surplus fourth one do not stop the line from becoming a
    // record.
    RefPtr<NewAppTitleData> record = keep(NewAppTitleData::parse("android, jp.co.other.app ,x,extra"));
    EXPECT_EQ(record->appId, " jp.co.other.app ") << "spaces beside a comma belong to the field";
}

class ReviewTexts : public ::testing::Test {
protected:
    // The manager is one instance shared by the whole process, so texts left by another test would
    // join these lists. The expected sequences also count on the turn starting at the first text.
    void SetUp() override { texts()->clearRecords(); }
    void TearDown() override { texts()->clearRecords(); }
    static ReviewMsgManager* texts() { return ReviewMsgManager::getInstance(); }
    static std::vector<std::string> ask(_e_chara_id chara, int times) {
        std::vector<std::string> got;
        for (int i = 0; i < times; ++i) got.push_back(texts()->getReviewSampleText(chara));
        return got;
    }
    using Texts = std::vector<std::string>;
};

// A text for hero 0 goes into every hero's list, the others only into their own: teppei deals from
// X, Y and takeru from X, Z.
TEST_F(ReviewTexts, EachHeroTakesItsTextsInTurnWithOneCounter) {
    EXPECT_EQ(texts()->getReviewSampleText(E_CHARA_TEPPEI), "") << "before any download";
    texts()->addText(0, "X");
    texts()->addText(1, "Y");
    texts()->addText(2, "Z");
    EXPECT_EQ(ask(E_CHARA_TEPPEI, 4), (Texts{"X", "Y", "X", "Y"}));
    texts()->clearRecords();
    texts()->addText(0, "X");
    texts()->addText(1, "Y");
    texts()->addText(2, "Z");
    EXPECT_EQ(ask(E_CHARA_TAKERU, 4), (Texts{"X", "Z", "X", "Z"}));
    // The counter went on: teppei's X at 0, then takeru's list at 1.
    EXPECT_EQ(ask(E_CHARA_TEPPEI, 1), (Texts{"X"}));
    // The counter stands at 1 after teppei's X, which is Z in takeru's list. A counter kept per
    // hero would have wrapped and given X here.
    EXPECT_EQ(ask(E_CHARA_TAKERU, 1), (Texts{"Z"}));
    EXPECT_EQ(texts()->getReviewSampleText(static_cast<_e_chara_id>(4)), "") << "the prologue has no list";
}

TEST_F(ReviewTexts, ACounterPastTheListWrapsToTheFirstText) {
    texts()->addText(0, "A");
    for (const char* own : {"B", "C", "D", "E"}) texts()->addText(1, own);
    texts()->addText(2, "F");
    EXPECT_EQ(ask(E_CHARA_TEPPEI, 5), (Texts{"A", "B", "C", "D", "E"}));  // the counter is at 5
    // Takeru's list is A, F, and the counter of 5 lies past its end. It goes back to 0 and gives
    // A; taking the remainder, 5 % 2 = 1, would have given F first.
    EXPECT_EQ(ask(E_CHARA_TAKERU, 2), (Texts{"A", "F"}));                 // first text, then 1
}

TEST_F(ReviewTexts, LinesGiveTextAndHero) {
    struct Case {
        const char* line;
        const char* text;
        int chara;
    };
    // A line needs two fields to be read, so "Loved it" alone loses its text and falls to hero 0.
    // Further fields are ignored, a hero that is no number reads as 0, and an empty text still
    // keeps its hero. Even the empty line gives a record, unlike in the new-app list.
    const std::vector<Case> cases = {
        {"Loved it\t2", "Loved it", 2}, {"Loved it\t0\tmore", "Loved it", 0}, {"Loved it", "", 0},
        {"", "", 0},                    {"Loved it\tx", "Loved it", 0},        {"\t3", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RefPtr<ReviewMsgData> record = keep(ReviewMsgData::parse(c.line));
        EXPECT_EQ(record->text, c.text);
        EXPECT_EQ(record->chara, c.chara);
    }
}

// The years written in the dates do not count: a window of 2015 comes round in 2026 and 2028 by
// month, day and time.
TEST(SideStoryPickupRecords, YearlyWindowsAreFeaturedBetweenTheirEnds) {
    const std::string march = "4\tSun Mar 1 0:00:00 2015 JST\tTue Mar 31 23:59:59 2015 JST";
    // The end lies earlier in the calendar than the start, so this window runs over the new year:
    // it holds from December 20 on or until January 10, and not between.
    const std::string winter = "2\tSat Dec 20 0:00:00 2014 JST\tSat Jan 10 23:59:59 2015 JST";
    struct Case {
        std::string line;
        const char* now;
        bool featured;
    };
    // The 2028 rows guard the leap day. March 1 is day 60 of a common year but day 61 of 2028, so
    // comparing days of the year would open the window on February 29. With no end date the window
    // lasts through December 31, with no start date it begins on January 1, and with neither it is
    // open all year.
    const std::vector<Case> cases = {
        {march, "Sun Mar 1 0:00:00 2026 JST", true},
        {march, "Tue Mar 31 23:59:59 2026 JST", true},
        {march, "Sat Feb 28 23:59:59 2026 JST", false},
        {march, "Wed Apr 1 0:00:00 2026 JST", false},
        {march, "Wed Mar 1 0:00:00 2028 JST", true},
        {march, "Fri Mar 31 23:59:59 2028 JST", true},
        {march, "Tue Feb 29 23:59:59 2028 JST", false},
        {march, "Sat Apr 1 0:00:00 2028 JST", false},
        {"4\tSun Mar 1 0:00:00 2015 JST\t", "Thu Dec 31 23:59:59 2026 JST", true},
        {"4\tSun Mar 1 0:00:00 2015 JST\t", "Sat Feb 28 23:59:59 2026 JST", false},
        {"4\t\tTue Mar 31 23:59:59 2015 JST", "Thu Jan 1 0:00:00 2026 JST", true},
        {"4\t\tTue Mar 31 23:59:59 2015 JST", "Wed Apr 1 0:00:00 2026 JST", false},
        {winter, "Fri Dec 25 12:00:00 2026 JST", true},
        {winter, "Tue Jan 5 12:00:00 2027 JST", true},
        {winter, "Sun Jan 10 23:59:59 2027 JST", true},
        {winter, "Mon Jan 11 0:00:00 2027 JST", false},
        {winter, "Sat Dec 19 23:59:59 2026 JST", false},
        {"9\t\t", "Tue Jun 16 12:00:00 2026 JST", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " at " + c.now);
        RefPtr<SideStoryPickupData> record = keep(SideStoryPickupData::parse(c.line));
        EXPECT_EQ(record->isEnable(jst(c.now)), c.featured);
    }
    // Too short to be read, so the record keeps its defaults: side story 0 and no dates, which
    // leaves it open at any time.
    RefPtr<SideStoryPickupData> number = keep(SideStoryPickupData::parse("4"));
    EXPECT_EQ(number->sideStory, 0) << "one field: side story 0, not the one it names";
    EXPECT_TRUE(number->isEnable(jst("Tue Jun 16 12:00:00 2026 JST")));
}

// A device five hours east of UTC: the Japan-time window starts at 20:00 the day before on
// the device's calendar.
TEST(SideStoryPickupRecords, WindowsFollowTheDeviceTimeZone) {
    time_test::ScopedTimeZone zone("XYZ-5");
    // Minutes east of UTC, 5 * 60 = 300, in agreement with the zone set above.
    NtpManager::timezone_diff = 300;
    RefPtr<SideStoryPickupData> march =
        keep(SideStoryPickupData::parse("4\tSun Mar 1 0:00:00 2015 JST\tTue Mar 31 23:59:59 2015 JST"));
    // Filled in by hand as the device's own calendar shows it, because the dates given to jst()
    // are written in Japan time. Midnight on March 1 in Japan, nine hours east, is 20:00 on
    // February 28 here.
    __time_st now;
    now.year = 2026;
    now.month = 2;
    now.day = 28;
    now.hour = 20;
    EXPECT_TRUE(march->isEnable(now));
    // 19:59:59 here is 23:59:59 on February 28 in Japan, one second before the window opens.
    now.hour = 19;
    now.minute = 59;
    now.second = 59;
    EXPECT_FALSE(march->isEnable(now));
    // The offset is static and outlives the test, so it goes back to Japan's 9 * 60 minutes for
    // the tests that follow.
    NtpManager::timezone_diff = 540;
}

TEST(StartPageSerifRecords, LinesGiveEveryField) {
    // The fields in order are type, start x and y, end x and y, time, start date, end date, text
    // and link. The empty seventh field leaves the start date unset, which reads as year 0.
    RefPtr<StartPageSerifData> line = keep(StartPageSerifData::parse(
        "1\t700\t300\t520\t301\t0.8\t\tTue Mar 31 23:59:59 2015 JST\tNew\\nstories \\ here\thttps://x.invalid/\r"));
    EXPECT_EQ(line->type, 1);
    EXPECT_EQ((std::vector<int>{line->s_pos[0], line->s_pos[1], line->e_pos[0], line->e_pos[1]}),
              (std::vector<int>{700, 300, 520, 301}));
    EXPECT_FLOAT_EQ(line->time, 0.8f);
    EXPECT_EQ(line->start.year, 0);
    EXPECT_EQ(parseTime(line->end), parseTime(jst("Tue Mar 31 23:59:59 2015 JST")));
    EXPECT_EQ(line->text, "New\nstories \\ here") << "a backslash-n pair breaks; a lone backslash stays";
    EXPECT_EQ(line->link, "https://x.invalid/\r") << "a carriage return inside the line is data";

    // Five fields are still too few: the whole line is dropped, so even the type stays 0 although
    // the line says 1. With no dates set, such a record is valid at any time.
    for (const char* empty : {"", "1\t700\t300\t520\t300"}) {
        SCOPED_TRACE(empty);
        RefPtr<StartPageSerifData> record = keep(StartPageSerifData::parse(empty));
        EXPECT_EQ(record->type, 0);
        EXPECT_EQ(record->s_pos[0], 0);
        EXPECT_TRUE(record->text.empty());
        EXPECT_TRUE(record->isEnableSerif(jst("Tue Jun 16 12:00:00 2026 JST")));
    }
    // Six fields are enough to be read, and the ones that are missing stay empty.
    RefPtr<StartPageSerifData> six = keep(StartPageSerifData::parse("0\t1\t2\t3\t4\t1.5"));
    EXPECT_EQ(six->e_pos[1], 4);
    EXPECT_TRUE(six->link.empty());
}

// A time word of fewer than three parts leaves the missing minutes and seconds 0.
TEST(StartPageSerifRecords, ADateWithAShortTimeWordReadsTheMissingPartsAsZero) {
    // reads is the same moment with all three parts of the time written out; both go through the
    // parser and are compared as times.
    struct Case {
        const char* date;
        const char* reads;
    };
    for (const Case& c : {Case{"Tue Mar 31 23 2015 JST", "Tue Mar 31 23:00:00 2015 JST"},
                          Case{"Tue Mar 31 23:30 2015 JST", "Tue Mar 31 23:30:00 2015 JST"},
                          Case{"Tue Mar 31 :30 2015 JST", "Tue Mar 31 0:30:00 2015 JST"}}) {
        SCOPED_TRACE(c.date);
        // The date stands in the eighth field, the end of the window, and the start is left empty.
        RefPtr<StartPageSerifData> line =
            keep(StartPageSerifData::parse(std::string("1\t0\t0\t0\t0\t1\t\t") + c.date + "\tt\tl"));
        EXPECT_EQ(parseTime(line->end), parseTime(jst(c.reads)));
    }
}

TEST(StartPageSerifRecords, AWindowHoldsBothEndsAndNotOneSecondOutside) {
    RefPtr<StartPageSerifData> line = keep(StartPageSerifData::parse(
        "0\t0\t0\t0\t0\t1\tSun Mar 1 0:00:00 2026 JST\tTue Mar 31 23:59:59 2026 JST\tt\tl"));
    struct Case {
        const char* now;
        bool valid;
    };
    // Unlike a side-story window, this one does not come round each year: March 31 of 2027 is
    // outside although its month and day fit.
    for (const Case& c : {Case{"Sat Feb 28 23:59:59 2026 JST", false}, Case{"Sun Mar 1 0:00:00 2026 JST", true},
                          Case{"Tue Mar 31 23:59:59 2026 JST", true}, Case{"Wed Apr 1 0:00:00 2026 JST", false},
                          Case{"Tue Mar 31 23:59:59 2027 JST", false}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(line->isEnableSerif(jst(c.now)), c.valid);
    }
}

class StartPageChoice : public ::testing::Test {
protected:
    // Other tests use the same shared manager, and a valid special line left by one of them would
    // win every choice here.
    void SetUp() override { lines()->clearRecords(); }
    void TearDown() override { lines()->clearRecords(); }
    static StartPageSerifManager* lines() { return StartPageSerifManager::getInstance(); }
    static void add(const std::string& line) {
        RefPtr<StartPageSerifData> record = keep(StartPageSerifData::parse(line));
        lines()->addRecord(*record);
    }
    // A line of `type` valid now, or over long ago.
    static std::string line(int type, const std::string& text, bool valid = true) {
        // With both dates empty the line is valid at any time; an end in 2014 makes it long over.
        return std::to_string(type) + "\t0\t0\t0\t0\t1\t\t" + (valid ? "" : "Wed Dec 31 23:59:59 2014 JST") + "\t" +
               text + "\tl";
    }
    // Gathers the different texts seen over many choices, so a test can compare the whole set of
    // lines that can come up. The fixed seed makes choices drawn from std::rand repeat from run to
    // run.
    static std::set<std::string> chosen(int tries) {
        std::set<std::string> texts;
        std::srand(7);
        for (int i = 0; i < tries; ++i) {
            // A fresh record for each try, so a text from an earlier choice cannot be counted
            // again.
            StartPageSerifData picked;
            EXPECT_TRUE(lines()->getStartPageSerif(picked));
            texts.insert(picked.text);
        }
        return texts;
    }
};

TEST_F(StartPageChoice, ASpecialLineWinsAndOrdinaryOnesShareTheChance) {
    for (const char* text : {"a", "b", "c"}) add(line(0, text));
    // A special line that is over must not hold back the ordinary ones.
    add(line(2, "old special", false));
    EXPECT_EQ(chosen(60), (std::set<std::string>{"a", "b", "c"}));
    // One valid special line is enough to shut out all three ordinary ones in all sixty tries.
    add(line(1, "special"));
    EXPECT_EQ(chosen(60), (std::set<std::string>{"special"}));
}

// The choice goes by the synchronised clock, not the device's: here years away from it.
TEST_F(StartPageChoice, ALineOneSecondOutsideItsWindowByTheClockIsNotChosen) {
    time_test::ScopedTimeZone tokyo("Asia/Tokyo");
    NtpManager::timezone_diff = 540;
    // The clock belongs to a shared manager, so its value is kept here and put back at the end.
    const double clock = TimeManager::getInstance()->getClock();
    TimeManager::getInstance()->setTime(time_test::wallClock(2030, 6, 1, 12, 0, 0));
    // Type 1 makes these lines special, so any of them that is valid at the set time wins over the
    // ordinary line.
    auto special = [](const std::string& text, const std::string& start, const std::string& end) {
        add("1\t0\t0\t0\t0\t1\t" + start + "\t" + end + "\t" + text + "\tl");
    };
    special("ended a second ago", "", "Sat Jun 1 11:59:59 2030 JST");
    special("starts in a second", "Sat Jun 1 12:00:01 2030 JST", "");
    add(line(0, "ordinary"));
    // Seeing only the ordinary line shows that both special ones are out: at 12:00:00 one ended at
    // 11:59:59 and the other starts at 12:00:01.
    EXPECT_EQ(chosen(30), (std::set<std::string>{"ordinary"}));
    // Its end equals the set time, and since the end second belongs to the window, it now wins
    // every try.
    special("its last second", "Sat Jun 1 11:00:00 2030 JST", "Sat Jun 1 12:00:00 2030 JST");
    EXPECT_EQ(chosen(30), (std::set<std::string>{"its last second"}));
    TimeManager::getInstance()->setTime(clock);
}

TEST_F(StartPageChoice, NoValidLineLeavesTheRecordAlone) {
    add(line(1, "old special", false));
    add(line(0, "old", false));
    StartPageSerifData picked;
    picked.text = "kept";
    // The list starts with an entry that is no record of the manager, so that emptying it can be
    // seen.
    std::vector<const StartPageSerifData*> list{&picked};
    EXPECT_FALSE(lines()->getStartPageSerifList(list));
    EXPECT_TRUE(list.empty()) << "records but none valid: the list is emptied";
    // With nothing to choose from, the answer is false and the caller's record is not written to,
    // so a text set beforehand stays.
    EXPECT_FALSE(lines()->getStartPageSerif(picked));
    EXPECT_EQ(picked.text, "kept");
}

}  // namespace
