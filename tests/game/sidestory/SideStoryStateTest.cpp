// The side-story tables and queries, the lists, the after-story notice and the pickup records
// it reads (the day counter is tested with the story popups).
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/transfer/SideStoryPickupData.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "tests/game/sidestory/SideStoryFixture.h"

using namespace zorvi;
using namespace sidestory_test;

namespace {

// Checks the side-story tables against the queries built on them, then the lists, the viewed
// marks, the pickup records and the notices at a story's end. Whether a chapter is open comes from
// the tables or from a rule a test puts in their place, and saved ticket records add to that for
// the lock summaries. The notice function combines those summaries with the login streak, the
// stories left, a day counter and the pickups featured at the fixture's clock, so all of these are
// set before it is called. Ids count from zero, while folders, pictures and pickup lines count
// from one.
const char* const kHeroes[4] = {"teppei", "takeru", "rei", "naomi"};

// Chapter 2 of every hero's side story is closed; all else as the tables say.
bool secondChapterClosed(int chara, _e_side_story_id id, int chapter) {
    // The upper bound is needed because this rule replaces the tables' own: without it a hero
    // would have chapters that do not exist. Stories with one chapter stay fully open under it,
    // longer ones become partly open.
    return chapter != 2 && chapter >= 1 && chapter <= g_side_story_chapter_num[chara][id];
}
bool everyChapterClosed(int, _e_side_story_id, int) { return false; }

std::vector<int> allIds() {
    std::vector<int> ids;
    for (int id = 0; id < SIDE_STORY_NUM; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

// Compares one hand-written row per side story with the raw tables and with the functions that
// read them, so a change in either must be matched here. In the story tables index 4 is not a hero
// but the prologue.
TEST(SideStoryState, TablesByIdAgreeWithEachQuery) {
    struct Row {
        const char* title;
        // The position gives the hero's number and a dot means the hero has no such story. The
        // test looks only at the dots; takeru is written k because t is taken.
        const char* heroes;  // one letter per hero 0-3 that has it: teppei, takeru, rei, naomi
        // The same for each hero who has the story; the others must have 0.
        int chapters;
        // Anything above 0 means one prologue chapter at index 4 holding that many episodes. The
        // first story has 3 episodes there, yet its chapter count at index 4 is 1.
        int prologueEpisodes;
        int stills;  // per hero
        // The chapter that opens still "1". It is 0 for Ghost Panic, which has no stills.
        int stillChapter;
        // True exactly when one hero has the story.
        bool single;
        // The lowest hero number with the story, given for shared stories as well: ".k.n" yields
        // 1.
        int firstHero;
    };
    // The position in this list is the id, so rows must keep the order of the enum. A row too many
    // does not compile, but a missing one would leave a last entry with null texts.
    const Row rows[SIDE_STORY_NUM] = {
        {"徹平's Birthday", "t...", 4, 3, 1, 4, true, 0},
        {"直巳's Birthday", "...n", 4, 3, 1, 4, true, 3},
        {"猛's Birthday", ".k..", 4, 3, 1, 4, true, 1},
        {"レイ's Birthday", "..r.", 3, 0, 1, 3, true, 2},
        {"梅雨デート", ".k.n", 1, 0, 1, 1, false, 1},
        {"七夕", "tk..", 1, 0, 1, 1, false, 0},
        {"Ghost Panic", "tkrn", 1, 0, 0, 0, false, 0},
        {"Lovers Night in Winter", "tkrn", 4, 1, 1, 4, false, 0},
        {"アナザーフェイス～秘められた素顔", "t...", 1, 0, 1, 1, true, 0},
        {"甘い熱視線", ".k..", 1, 1, 1, 1, true, 1},
        {"下町デート", "t...", 1, 0, 1, 1, true, 0},
        {"Lovers Night", "tkrn", 3, 1, 1, 3, false, 0},
        {"海外出張編", "t.rn", 1, 0, 1, 1, false, 0},
    };
    for (int id = 0; id < SIDE_STORY_NUM; ++id) {
        const Row& row = rows[id];
        SCOPED_TRACE(id);
        EXPECT_STREQ(g_side_story_name[id], row.title);
        EXPECT_STREQ(g_side_story_short_name[id], row.title);
        EXPECT_EQ(makeSideStoryDirString(side(id)), "side" + std::to_string(id + 1));
        EXPECT_EQ(getSideStoryDirectoryId(side(id)), id + 1);
        // A month of 0 goes with a story offered all year, as the clock test further down shows.
        EXPECT_EQ(sideStoryInfoTable[SIDE_STORY_INFO_MONTH + id], 0);
        EXPECT_EQ(isEnableSideStorySingleChara(side(id)), row.single);
        EXPECT_EQ(getEnableSideStorySingleCharaId(side(id)), row.firstHero);
        EXPECT_EQ(getLockState(side(id)), SIDE_STORY_LOCK_STATE_ALL_UNLOCK);
        // This query answers in plain numbers: 1 for all unlocked, 2 for all locked, 3 for
        // something in between.
        EXPECT_EQ(getLockStateSideStory(side(id)), 1);

        const bool prologue = row.prologueEpisodes > 0;
        EXPECT_EQ(g_side_story_chapter_num[4][id], prologue ? 1 : 0);
        EXPECT_EQ(g_side_story_character_story_num[4][id][0], row.prologueEpisodes);
        EXPECT_STREQ(g_side_story_title_file[4][id][0], prologue ? "chapter_prologue" : "");
        EXPECT_EQ(g_side_story_still_num[4][id], 0);
        for (int chapter = 1; chapter <= 4; ++chapter) EXPECT_EQ(getOpenSideStoryStillNumbers(4, id, chapter), "");

        for (int hero = 0; hero < 4; ++hero) {
            SCOPED_TRACE(kHeroes[hero]);
            const bool has = row.heroes[hero] != '.';
            const int chapters = has ? row.chapters : 0;
            EXPECT_EQ(isEnableSideStoryCharaId(side(id), hero), has);
            // The hero flags lie in groups of four, one group per story: hero 2 of story 7 is at 7
            // * 4 + 2 = 30 from the start of the section.
            EXPECT_EQ(sideStoryInfoTable[SIDE_STORY_INFO_CHARA + id * 4 + hero], has ? 1 : 0);
            EXPECT_EQ(g_side_story_chapter_num[hero][id], chapters);
            EXPECT_EQ(g_side_story_still_num[hero][id], has ? row.stills : 0);
            EXPECT_EQ(getLockState(side(id), hero), SIDE_STORY_LOCK_STATE_ALL_UNLOCK);
            EXPECT_TRUE(isAllUnlockSideStory(hero, side(id)));
            // A hero without the story has no open chapter and so counts as all locked. The line
            // above expects all unlocked for the same hero, since there is no closed chapter
            // either.
            EXPECT_EQ(isAllLockSideStory(hero, side(id)), !has);
            // Goes one step past both ends, because the unlock query has to answer false there.
            for (int chapter = 0; chapter <= 5; ++chapter) {
                SCOPED_TRACE(chapter);
                const bool exists = chapter >= 1 && chapter <= chapters;
                EXPECT_EQ(isUnlockSideStory(hero, side(id), chapter), exists);
                // The arrays below have entries for chapters 1 to 4 only, so 0 and 5 must not
                // reach the [chapter - 1] reads.
                if (chapter < 1 || chapter > 4) continue;
                EXPECT_EQ(g_side_story_character_story_num[hero][id][chapter - 1], exists ? 1 : 0);
                const std::string number = std::to_string(chapter);
                // Chapters a hero does not have are expected as empty texts and not as null, which
                // std::string could not be built from.
                EXPECT_EQ(std::string(g_side_story_title[hero][id][chapter - 1]), exists ? number + "章" : "");
                EXPECT_EQ(std::string(g_side_story_title_file[hero][id][chapter - 1]),
                          exists ? "chapter_" + number : "");
                const bool opensStill = has && chapter == row.stillChapter;
                EXPECT_EQ(getOpenSideStoryStillNumbers(hero, id, chapter), opensStill ? "1" : "");
            }
        }
    }
}

// Bad arguments get a quiet default in place of a read outside the arrays. For heroes the first
// bad index is 5, as 4 is the prologue.
TEST(SideStoryState, LookupsOutsideTheTables) {
    EXPECT_EQ(getOpenSideStoryStillNumbers(5, 0, 4), "");
    EXPECT_EQ(getOpenSideStoryStillNumbers(-1, 0, 4), "");
    EXPECT_EQ(getOpenSideStoryStillNumbers(0, 0, 0), "");
    EXPECT_EQ(getOpenSideStoryStillNumbers(0, 0, 5), "");
    // Turns a folder number back into an id, 13 into 12. A number outside 1 to 13 gives 0, the
    // same answer as folder 1, so a caller that must tell them apart has to check the range first.
    EXPECT_EQ(getSideStoryId(13), 12);
    EXPECT_EQ(getSideStoryId(1), 0);
    for (int directory : {0, 14, -3}) EXPECT_EQ(getSideStoryId(directory), 0) << directory;
    // Index 4 exists in the story tables but is no hero for this query.
    EXPECT_FALSE(isEnableSideStoryCharaId(E_SIDE_STORY_GHOST_PANIC, 4));
    EXPECT_FALSE(isEnableSideStoryCharaId(E_SIDE_STORY_GHOST_PANIC, -1));
    // A hero without the side story is both all locked and all unlocked.
    EXPECT_TRUE(isAllLockSideStory(0, E_SIDE_STORY_NAOMI_BIRTHDAY));
    EXPECT_TRUE(isAllUnlockSideStory(0, E_SIDE_STORY_NAOMI_BIRTHDAY));
    // Where both summaries hold, the combined state answers all unlocked.
    EXPECT_EQ(getLockState(E_SIDE_STORY_NAOMI_BIRTHDAY, 0), SIDE_STORY_LOCK_STATE_ALL_UNLOCK);
}

// While all chapters are open the five list types cannot differ, so this pins the range of valid
// types and the order. The sorting by lock state is tested with closed chapters below.
TEST_F(SideStoryFixture, EveryListTypeGivesTheIdsInOrderAndOtherTypesNothing) {
    for (int type = 0; type <= 4; ++type) EXPECT_EQ(createSideStoryList(type), allIds()) << type;
    for (int type : {-1, 5, 7}) EXPECT_TRUE(createSideStoryList(type).empty()) << type;
    // Offered all year: the clock's month changes nothing.
    for (int month : {1, 7, 12}) {
        setClock(date(2026, month, 15));
        for (int id = 0; id < SIDE_STORY_NUM; ++id) EXPECT_TRUE(isEnableSideStory(side(id))) << month << " " << id;
    }
}

// Two sources feed the summaries: the chapter rule, closed here for everything, and the ticket
// records saved step by step. That way each change in a summary can be traced to the record just
// written.
TEST_F(SideStoryFixture, TicketRecordsAndClosedChaptersDecideTheSummaries) {
    setSideStoryChapterOpenForTest(everyChapterClosed);
    const auto rei7 = E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER;
    EXPECT_FALSE(isUnlockSideStory(2, rei7, 1));
    EXPECT_EQ(getLockState(rei7, 2), SIDE_STORY_LOCK_STATE_ALL_LOCK);
    EXPECT_EQ(getLockStateSideStory(rei7), 2);
    EXPECT_EQ(getLockState(rei7), SIDE_STORY_LOCK_STATE_ALL_LOCK);
    // With every chapter closed, the has-unlock list is empty and the all-locked list whole.
    EXPECT_EQ(createSideStoryList(E_SIDE_STORY_LIST_TYPE_HAS_UNLOCK_FIRST), allIds());
    std::vector<int> hasUnlock;
    addHasUnlockSideStory(hasUnlock);
    EXPECT_TRUE(hasUnlock.empty());

    // One ticket record opens one chapter for the summaries, not for isUnlockSideStory.
    SideStoryAdConfig::saveSideStoryTicketLockStatus(2, rei7, 1, true);
    // This query follows the chapter rule alone, so code that has to honour tickets cannot rely on
    // it.
    EXPECT_FALSE(isUnlockSideStory(2, rei7, 1));
    EXPECT_EQ(getLockState(rei7, 2), SIDE_STORY_LOCK_STATE_PARTS_UNLOCK);
    EXPECT_EQ(getLockStateSideStory(rei7), 3);
    EXPECT_EQ(getLockState(rei7), SIDE_STORY_LOCK_STATE_PARTS_UNLOCK);
    // Partly unlocked here: a hero in between (rei in 7), or one to three heroes all unlocked,
    // a hero without the side story counting as such (all but the four-hero 6 and 11).
    const std::vector<int> parts{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12};
    std::vector<int> found;
    addPartsUnlockSideStory(found);
    EXPECT_EQ(found, parts);
    // Type 0: those first, then the all-locked ones (everything but 7).
    std::vector<int> expected = parts;
    // The two parts are joined without removing repeats. Story 0 is in both, as its one hero is
    // locked and the three without it count as unlocked, which makes 11 + 12 = 23 entries.
    for (int id : allIds())
        if (id != 7) expected.push_back(id);
    EXPECT_EQ(createSideStoryList(E_SIDE_STORY_LIST_TYPE_PARTS_UNLOCK_FIRST), expected);

    // rei's four chapters by ticket: her side story is all unlocked, the others' all locked.
    for (int chapter = 2; chapter <= 4; ++chapter) SideStoryAdConfig::saveSideStoryTicketLockStatus(2, rei7, chapter, true);
    EXPECT_EQ(getLockState(rei7, 2), SIDE_STORY_LOCK_STATE_ALL_UNLOCK);
    EXPECT_EQ(getLockState(rei7, 0), SIDE_STORY_LOCK_STATE_ALL_LOCK);
    // One finished hero out of four leaves the story as a whole in between.
    EXPECT_EQ(getLockStateSideStory(rei7), 3);
    found.clear();
    addPartsUnlockSideStory(found);  // 7 now by one all-unlocked hero of four
    EXPECT_EQ(found, parts);
    std::vector<int> allUnlocked;
    addAllUnlockSideStory(allUnlocked);
    // For the whole story to count, all four heroes must be unlocked, and here each story still
    // has a hero with closed chapters.
    EXPECT_TRUE(allUnlocked.empty());

    // The seam gone, the tables open every chapter again.
    setSideStoryChapterOpenForTest(nullptr);
    EXPECT_EQ(getLockStateSideStory(rei7), 1);
}

// A story is new until its viewed mark is set: 13 at first, and 13 - 5 = 8 after five marks. Each
// mark is saved under its own key ending in the id.
TEST_F(SideStoryFixture, NewSideStoriesCountUntilViewed) {
    EXPECT_EQ(getNewSideStoryStatusNo(), 13);
    for (int id : {0, 3, 6, 9, 12}) setViewSideStoryStatus(side(id), true);
    EXPECT_EQ(getNewSideStoryStatusNo(), 8);
    EXPECT_TRUE(isViewSideStoryStatus(side(3)));
    EXPECT_FALSE(isViewSideStoryStatus(side(4)));
    EXPECT_TRUE(settings()->getBoolForKey("side_story_view_status_12", false));
}

// The notice needs three login days in a row, no story left and a notice not shown before; the one
// row meeting all three is the one that shows it. Showing it sets the saved mark, so it cannot
// come a second time.
TEST_F(SideStoryFixture, TheMovieNoticeShowsOnceOnAStreakWithNoStoryLeft) {
    struct Case {
        int loginDays;
        int storiesLeft;
        bool noticeShown;
        bool shows;
    };
    const Case cases[] = {
        {2, 0, false, false}, {2, 1, false, false}, {3, 1, false, false}, {3, 0, false, true},
        {2, 0, true, false},  {3, 0, true, false},  {3, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.loginDays << " " << c.storiesLeft << " " << c.noticeShown);
        // A new scene per row, so that a notice from an earlier row is not found by the popup
        // check below.
        runEmptyScene();
        frame();
        settings()->setIntegerForKey("continue_login_days", c.loginDays);
        settings()->setIntegerForKey("heart_stock_num", c.storiesLeft);
        SideStoryAdConfig::setShowDescPopup(c.noticeShown);
        setShowSideStoryNotifyPopupAfterCount(4);
        _e_side_story_id offered = side(5);
        EXPECT_EQ(showSideStoryDescPopupIfNeed(nullptr, offered), c.shows);
        // Becomes -1 even when the movie notice appears, because that notice offers no particular
        // story. The caller must not take a true result as proof of a valid id.
        EXPECT_EQ(static_cast<int>(offered), -1);
        EXPECT_EQ(onScene<SideStoryMovieNotifyPopup>() != nullptr, c.shows);
        EXPECT_EQ(SideStoryAdConfig::isShowDescPopup(), c.noticeShown || c.shows);
        // The counter starts anew from 0 when something was shown and otherwise keeps its 4.
        EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), c.shows ? 0 : 4);
    }
    // Every later story end answers false, also once the days have counted up again.
    setShowSideStoryNotifyPopupAfterCount(7);
    for (int end = 0; end < 3; ++end) {
        _e_side_story_id offered = side(0);
        EXPECT_FALSE(showSideStoryDescPopupIfNeed(nullptr, offered));
    }
}

namespace {

// Side story 4 (one chapter per hero) closed for all; chapter 2 closed everywhere else.
bool rainyClosedSecondChaptersClosed(int chara, _e_side_story_id id, int chapter) {
    if (id == E_SIDE_STORY_RAINY_SEASON_DATE) return false;
    return secondChapterClosed(chara, id, chapter);
}

// The fields are parted by tabs. An empty start or end leaves that side of the window open, and
// the number is the id plus one.
std::string pickupLine(int number, const std::string& start, const std::string& end) {
    return std::to_string(number) + "\t" + start + "\t" + end;
}

constexpr const char* kMarch1 = "Sun Mar 1 0:00:00 2015 JST";
constexpr const char* kMarch31 = "Tue Mar 31 23:59:59 2015 JST";

// The device-local date of a Japan-time text, in another year, moved by `seconds`.
__time_st localAt(const char* japanText, int year, int seconds = 0) {
    __time_st at = parseTimeSt(japanText);
    // Set before the conversion, so that the moment is worked out within the wanted year.
    at.year = year;
    // May leave the second at -1 or 60. That is allowed, as parseTime carries it over into the
    // minute and, where needed, into the day.
    at.second += seconds;
    const long normalised = parseTime(at);
    const std::time_t moment = static_cast<std::time_t>(normalised);
    std::tm fields{};
    // Records are tested against device-local fields, so the moment has to be turned into the
    // device's own zone; the edge checks then hold wherever the tests run.
    localtime_r(&moment, &fields);
    return fromTm(fields);
}

// Records of the lines, each tested at `now`.
bool featured(const std::string& line, const __time_st& now) {
    // Parses the line anew on each call, so one check cannot influence the next.
    RefPtr<SideStoryPickupData> record(SideStoryPickupData::parse(line));
    return record->isEnable(now);
}

}  // namespace

// A window repeats each year: the year written in the line does not limit it, which is why 2015
// and 2031 get the same answers. Line number 4 stands for id 3.
TEST_F(SideStoryFixture, PickupLinesAndTheirYearlyWindows) {
    const std::string march = pickupLine(4, kMarch1, kMarch31);
    RefPtr<SideStoryPickupData> record(SideStoryPickupData::parse(march));
    EXPECT_EQ(record->sideStory, E_SIDE_STORY_REI_BIRTHDAY);
    for (int year : {2015, 2031}) {
        SCOPED_TRACE(year);
        // Both ends belong to the window. The first and the last second are in, one second further
        // on either side is out.
        EXPECT_TRUE(featured(march, localAt(kMarch1, year)));
        EXPECT_TRUE(featured(march, localAt(kMarch31, year)));
        EXPECT_FALSE(featured(march, localAt(kMarch1, year, -1)));
        EXPECT_FALSE(featured(march, localAt(kMarch31, year, 1)));
    }
    // Only a start: to the year's end; only an end: from the year's beginning.
    const std::string fromMarch = pickupLine(4, kMarch1, "");
    EXPECT_TRUE(featured(fromMarch, date(2027, 12, 31, 23, 59, 59)));
    // 27 February and not the 28th, because midnight of 1 March in Japan is still 28 February in
    // zones further west. 2 April below leaves the same kind of margin after the end.
    EXPECT_FALSE(featured(fromMarch, date(2027, 2, 27)));
    const std::string untilMarch = pickupLine(4, "", kMarch31);
    EXPECT_TRUE(featured(untilMarch, date(2027, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(featured(untilMarch, date(2027, 4, 2)));

    // Across the new year: from 20 December to 10 January, both sides of the turn.
    const std::string winter = pickupLine(8, "Sat Dec 20 0:00:00 2014 JST", "Sat Jan 10 23:59:59 2015 JST");
    EXPECT_TRUE(featured(winter, date(2026, 12, 25)));
    EXPECT_TRUE(featured(winter, date(2026, 1, 5)));
    EXPECT_FALSE(featured(winter, date(2026, 1, 15)));
    EXPECT_FALSE(featured(winter, date(2026, 12, 15)));

    // Short lines: side story 0 at every moment, whatever the number says.
    for (const std::string& line : {std::string("4"), std::string("4\tSun Mar 1 0:00:00 2015 JST"), std::string()}) {
        // A line counts as short by its number of fields, not by empty ones: pickupLine with an
        // empty end still writes the second tab and keeps its story, while the text with a single
        // tab loses it.
        RefPtr<SideStoryPickupData> shortRecord(SideStoryPickupData::parse(line));
        EXPECT_EQ(shortRecord->sideStory, E_SIDE_STORY_TEPPEI_BIRTHDAY) << line;
        EXPECT_TRUE(shortRecord->isEnable(date(2026, 6, 1))) << line;
    }
    // The record of a short line has both times at 0.
    EXPECT_EQ(SideStoryPickupData::parse("")->toString(), "side[0],[0]=>[0]");
}

// Without any records the list is left alone, but with records of which none is featured it is
// emptied. The result is false both times, so a caller should not read the list after a false.
TEST_F(SideStoryFixture, PickupListHoldsTheRecordsFeaturedNow) {
    SideStoryPickupManager* pickups = SideStoryPickupManager::getInstance();
    // The null entry is a marker that shows whether the call touched the list.
    std::vector<SideStoryPickupData*> list{nullptr};
    EXPECT_FALSE(pickups->getSideStoryPickupList(list));
    EXPECT_EQ(list.size(), 1u);  // untouched without records

    pickups->addRecordLine(pickupLine(4, kMarch1, kMarch31));
    // Has no window at all and is therefore featured at any date.
    pickups->addRecordLine(pickupLine(9, "", ""));
    pickups->addRecordLine(pickupLine(2, kMarch1, kMarch31));
    setClock(date(2026, 3, 10));
    ASSERT_TRUE(pickups->getSideStoryPickupList(list));
    ASSERT_EQ(list.size(), 3u);
    // The order is that in which the lines were added, with each number lowered by one: 4, 9, 2
    // become 3, 8, 1.
    EXPECT_EQ(list[0]->sideStory, 3);
    EXPECT_EQ(list[1]->sideStory, 8);
    EXPECT_EQ(list[2]->sideStory, 1);

    pickups->clearRecords();
    pickups->addRecordLine(pickupLine(4, kMarch1, kMarch31));
    setClock(date(2026, 7, 10));
    EXPECT_FALSE(pickups->getSideStoryPickupList(list));
    EXPECT_TRUE(list.empty());
}

namespace {

// Keeps the calls in one list, so a test sees which came, how often and in what order.
struct RecordingListener : SideStoryArasuziPopupListener {
    std::vector<std::string> calls;
    void onClickBtnBack() override { calls.push_back("back"); }
    void onClickBtnClose() override { calls.push_back("close"); }
};

}  // namespace

// Starts from a state where all conditions for a synopsis are just met, so that a test decides the
// outcome by its pickup lines or by spoiling a single condition.
class SideStoryNoticeTest : public SideStoryFixture {
protected:
    void SetUp() override {
        SideStoryFixture::SetUp();
        settings()->setIntegerForKey("continue_login_days", 3);
        settings()->setIntegerForKey("heart_stock_num", 0);
        // With the movie notice marked as shown already, it cannot appear where a synopsis is
        // expected.
        SideStoryAdConfig::setShowDescPopup(true);
        // Three days is the least that lets a synopsis through; with two it is held back.
        setShowSideStoryNotifyPopupAfterCount(3);
        // Lies inside the March window that several lines use.
        setClock(date(2026, 3, 10));
        setSideStoryChapterOpenForTest(rainyClosedSecondChaptersClosed);
    }

    // The notice at a story end with these pickup lines; the popup it shows, if any.
    SideStoryArasuziPopup* storyEnd(const std::vector<std::string>& lines, _e_side_story_id& offered) {
        // A new scene and an empty record list keep an earlier call's popup and lines out of this
        // one.
        runEmptyScene();
        frame();
        SideStoryPickupManager::getInstance()->clearRecords();
        for (const std::string& line : lines) SideStoryPickupManager::getInstance()->addRecordLine(line);
        if (!showSideStoryDescPopupIfNeed(&listener_, offered)) return nullptr;
        frames(20);  // the scale-in
        return onScene<SideStoryArasuziPopup>();
    }

    // The popup is given only the address, so the listener has to live longer than the popup; as a
    // member it lasts for the whole test.
    RecordingListener listener_;
};

// A wholly locked story wins over a partly unlocked one even when it stands later in the list.
// Fully open stories and numbers outside the table are passed over, and if nothing else is left no
// popup comes.
TEST_F(SideStoryNoticeTest, ASynopsisOfALockedPickupBeforeAPartlyUnlockedOne) {
    // Folder 14 and 0 lie outside the table; 6 (side story 5) is fully open.
    const std::string outside1 = pickupLine(14, "", "");
    const std::string outside2 = pickupLine(0, "", "");
    const std::string open5 = pickupLine(6, "", "");
    // Number 1 is story 0, with four chapters of which the second is closed: partly unlocked.
    const std::string partly0 = pickupLine(1, "", "");
    // Number 5 is story 4, closed for all its heroes and featured because the clock stands at 10
    // March.
    const std::string locked4 = pickupLine(5, kMarch1, kMarch31);
    struct Case {
        std::vector<std::string> lines;
        int offered;  // -1: nothing shown
    };
    const Case cases[] = {
        {{outside1, partly0, open5, locked4, outside2}, 4},
        {{outside1, partly0, open5, outside2}, 0},
        {{outside1, open5, outside2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        // A synopsis sets the counter to 0, which would hold the next row back.
        setShowSideStoryNotifyPopupAfterCount(3);
        // Any id not expected below will do; it shows that the call overwrites what it is given,
        // with -1 if there is no offer.
        _e_side_story_id offered = side(9);
        SideStoryArasuziPopup* popup = storyEnd(c.lines, offered);
        EXPECT_EQ(static_cast<int>(offered), c.offered);
        if (c.offered < 0) {
            EXPECT_EQ(popup, nullptr);
            // Without an offer the days keep counting, so the next story end can try again at
            // once.
            EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), 3);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getSideStoryId(), c.offered);
        // Opened by the notice, the popup leads on to the choice of a hero. For that reason the
        // button to the side story is there and the plain back button is not.
        EXPECT_TRUE(popup->isGotoCharaSelect());
        EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), 0);
        const std::vector<std::string> pictures = spritePictures(popup->getFrame());
        EXPECT_NE(std::find(pictures.begin(), pictures.end(),
                            "Title/SideStoryArasuzi/zorviforeign_side_story_" + std::to_string(c.offered + 1) + ".png"),
                  pictures.end());
        EXPECT_NE(buttonShowing(popup->getFrame(), "zorviforeign_btn_goto_side"), nullptr);
        EXPECT_EQ(buttonShowing(popup->getFrame(), "btn_back_popup"), nullptr);
    }
}

// Each row misses one condition by a single step, 2 days for 3 or 1 story for 0, and leaves the
// others met. That fixes the exact limits.
TEST_F(SideStoryNoticeTest, EachConditionHoldsTheSynopsisBack) {
    // Without a window the pickup is always featured and cannot be the reason for a missing popup.
    const std::vector<std::string> lines{pickupLine(5, "", "")};
    struct Case {
        const char* what;
        int loginDays, storiesLeft, daysSinceNotice;
    };
    for (const Case& c : {Case{"two login days", 2, 0, 3}, Case{"a story left", 3, 1, 3},
                          Case{"two days since the notice", 3, 0, 2}}) {
        SCOPED_TRACE(c.what);
        settings()->setIntegerForKey("continue_login_days", c.loginDays);
        settings()->setIntegerForKey("heart_stock_num", c.storiesLeft);
        setShowSideStoryNotifyPopupAfterCount(c.daysSinceNotice);
        _e_side_story_id offered = side(2);
        EXPECT_EQ(storyEnd(lines, offered), nullptr);
        EXPECT_EQ(static_cast<int>(offered), -1);
        EXPECT_EQ(getShowSideStoryNotifyPopupAfterCount(), c.daysSinceNotice);
    }
    // Pickups that are not featured now count as none.
    settings()->setIntegerForKey("continue_login_days", 3);
    settings()->setIntegerForKey("heart_stock_num", 0);
    setShowSideStoryNotifyPopupAfterCount(3);
    setClock(date(2026, 8, 1));
    _e_side_story_id offered = side(2);
    EXPECT_EQ(storyEnd({pickupLine(5, kMarch1, kMarch31)}, offered), nullptr);
}

// The button to the side story arrives at the listener as "back" and the cross as "close". Code
// behind the listener has to treat "back" as the wish to go on to the story.
TEST_F(SideStoryNoticeTest, TheSynopsisButtonsTellTheListenerThenClose) {
    struct Case {
        const char* picture;
        const char* call;
        std::string sound;
    };
    const Case cases[] = {
        {"zorviforeign_btn_goto_side", "back", AudioManager::getSEFilename(E_SE_OK)},
        {"btn_x_close", "close", AudioManager::getSEFilename(E_SE_CANCEL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        listener_.calls.clear();
        // Needed for the second row, as the popup of the first has set the counter to 0.
        setShowSideStoryNotifyPopupAfterCount(3);
        _e_side_story_id offered = side(0);
        // Held by a reference, since the tap takes the popup off the scene and its parent is still
        // read afterwards.
        RefPtr<SideStoryArasuziPopup> popup(storyEnd({pickupLine(5, "", "")}, offered));
        ASSERT_NE(popup, nullptr);
        CustomMenuItem* button = buttonShowing(popup->getFrame(), c.picture);
        ASSERT_NE(button, nullptr);
        // Drops the sounds made so far, so that the list below holds only the one from the tap.
        takeEffects();
        tapNode(button);
        frame();
        EXPECT_EQ(listener_.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(takeEffects(), std::vector<std::string>{c.sound});
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}
