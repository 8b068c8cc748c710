// The built-in story tables and the queries over them and over the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "TablesFixture.h"

using tables_test::TablesTest;

namespace {

// Every main-story still of a hero is named by exactly one episode that exists, and the
// prologue opens none: a mistyped cell would lose a still or point at a missing episode.
TEST(StoryTables, EachHeroStillOpensAtOneExistingEpisode) {
    for (int chara = 0; chara < STORY_CHARA_NUM; ++chara) {
        // A multiset keeps duplicates, so a still named by two cells makes the comparison below
        // fail, where a plain set would hide it.
        std::multiset<std::string> stills;
        for (int row = 0; row < STORY_ROW_NUM; ++row)
            for (int episode = 1; episode <= STORY_EPISODE_MAX; ++episode) {
                // Episodes count from 1 and columns from 0. An empty cell opens nothing.
                const std::string cell = g_open_still_numbers[chara][row][episode - 1];
                if (cell.empty()) continue;
                // The row has columns for the longest chapter, so a cell can be filled for an
                // episode that this chapter does not have. Such a still could never be opened.
                EXPECT_LE(episode, g_character_story_num[chara][row])
                    << "chara " << chara << " row " << row;
                stills.insert(cell);
            }
        std::multiset<std::string> expected;
        // The stills are numbered from 1 without gaps, and the comparison is between texts. A
        // character with no stills expects an empty set, so any filled cell would fail.
        for (int still = 1; still <= g_still_num[chara]; ++still) expected.insert(std::to_string(still));
        EXPECT_EQ(stills, expected) << "chara " << chara;
    }
}

// Each event still opens at the last episode of part 5 of its story set, so the cells and
// the episode counts must agree; the April sub-event opens its still at its last episode.
TEST(StoryTables, EventStillCellsNameTheLastEpisodeOfPartFive) {
    for (int set = 0; set < EVENT_STORY_SET_NUM; ++set)
        for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
            // A cell reads part, episode, still. Index 4 is part 5, so set 0 with its 6 episodes
            // for character 0 must hold "5,6,1". A change to an episode count needs the same
            // change in the cell.
            const std::string expected =
                "5," + std::to_string(g_character_event_story_num[set][chara][4]) + ",1";
            EXPECT_EQ(g_open_event_still_numbers[set][chara], expected) << "set " << set;
        }
    // Only sub-event 0 has a still cell here. It has a single part, so character 0 with 5 episodes
    // gives "1,5,1".
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara)
        EXPECT_EQ(g_open_sub_event_still_numbers[0][chara],
                  "1," + std::to_string(g_character_sub_event_story_num[0][chara]) + ",1");
}

// Kind-0 events use every story set once; kind 1 (April) points at both sub-events.
TEST(StoryTables, EventMapUsesEveryStorySetOnce) {
    std::vector<int> sets;
    for (int event = 0; event < EVENT_NUM; ++event) {
        // Column 0 repeats the row number, so a row can be found by using the event id as index.
        EXPECT_EQ(g_event_map[event][0], event);
        // Column 3 is a story set only in kind-0 rows. April's row holds a sub-event number there,
        // and its 0 would look like a second use of set 0.
        if (g_event_map[event][1] == 0) sets.push_back(g_event_map[event][3]);
    }
    std::sort(sets.begin(), sets.end());
    // After sorting, the list must be exactly 0, 1, 2 and so on. That catches a missing set, one
    // used twice and one out of range in a single comparison.
    std::vector<int> all(EVENT_STORY_SET_NUM);
    for (int i = 0; i < EVENT_STORY_SET_NUM; ++i) all[i] = i;
    EXPECT_EQ(sets, all);
    const int* april = getEventMap(E_EVENT_ID_APRIL);
    ASSERT_NE(april, nullptr);
    // April reads as kind 1 with two ids, 0 and 1. January below is kind 0 with one id, set 10,
    // and -1 in the unused last column.
    EXPECT_EQ(std::vector<int>(april, april + EVENT_MAP_COLUMNS), (std::vector<int>{3, 1, 2, 0, 1}));
    const int* january = getEventMap(E_EVENT_ID_JANUARY);
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(std::vector<int>(january, january + EVENT_MAP_COLUMNS), (std::vector<int>{0, 0, 1, 10, -1}));
    // Ids outside 0 to 11 give null, so a caller has to test the pointer before reading columns.
    EXPECT_EQ(getEventMap(12), nullptr);
    EXPECT_EQ(getEventMap(-1), nullptr);
}

TEST(StoryTables, EventDateTextsFollowTheMonth) {
    struct Case {
        int event;
        const char *text1, *text2, *text3;
    };
    // Event 0 is January, so the month shown is the id plus one. February alone among these keeps
    // a %d for its last day, which depends on the year and has to be filled in before display.
    const Case cases[] = {
        {0, "1月31日迄\n開催中!", "1月1日～1月31日", "1 / 31"},
        {1, "2月%d日迄\n開催中!", "2月1日～2月%d日", "2 / %d"},
        {3, "4月30日迄\n開催中!", "4月1日～4月30日", "4 / 30"},
        {11, "12月31日迄\n開催中!", "12月1日～12月31日", "12 / 31"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(g_top_event_text_1[c.event], c.text1);
        EXPECT_STREQ(g_top_event_text_2[c.event], c.text2);
        EXPECT_STREQ(g_top_event_text_3[c.event], c.text3);
    }
}

TEST(StoryQueries, OpenStillNumbers) {
    struct Case {
        int chara, chapter, route, episode;
        const char* expected;
    };
    // Chapters below 20 have one row each and chapter 20 has one for each route: character 3 opens
    // still 6 at episode 2 of route 1 and nothing on route 2. The route must be from 1 to 3 even
    // where it is ignored, so route 0 in chapter 1 gives an empty text. Character 4 is in range
    // but opens no still. The remaining rows step just outside the range of one argument.
    const Case cases[] = {
        {0, 20, 1, 15, "6"},
        {0, 19, 3, 15, ""},  // chapter 19 is row 18 whatever the route
        {0, 1, 3, 1, "1"},   // the route is ignored below chapter 20
        {1, 4, 1, 9, "3"},
        {3, 20, 1, 2, "6"},
        {3, 20, 2, 2, ""},
        {4, 1, 1, 1, ""},
        {0, 1, 1, 19, ""},
        {0, 0, 1, 1, ""},
        {0, 1, 0, 1, ""},
        {0, 1, 1, 0, ""},
        {0, 21, 1, 1, ""},
        {0, 20, 4, 1, ""},
        {-1, 1, 1, 1, ""},
        {5, 1, 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getOpenStillNumbers(c.chara, c.chapter, c.route, c.episode), c.expected)
            << c.chara << " " << c.chapter << " " << c.route << " " << c.episode;
}

TEST_F(TablesTest, ClearStatusFromTheThreeEndingFlags) {
    struct Case {
        // The three stored flags, in the order in which the rows below give them.
        int superHappy, happy, normal, expected;
    };
    // One flag alone gives 1, 2 or 3, two give 4, 5 or 6, and all three give 7. A flag other than
    // 0 or 1 makes the whole answer 0: with 1, 1, 2 the two valid flags are not counted as 4.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {1, 1, 0, 4},
        {1, 0, 1, 5}, {0, 1, 1, 6}, {1, 1, 1, 7}, {1, 1, 2, 0}, {2, 0, 0, 0},
        {0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        store()->setIntegerForKey("story_cleared_flag_super_happy_2", c.superHappy);
        store()->setIntegerForKey("story_cleared_flag_happy_2", c.happy);
        store()->setIntegerForKey("story_cleared_flag_normal_2", c.normal);
        EXPECT_EQ(getClearStatus(2), c.expected) << c.superHappy << c.happy << c.normal;
        // Another hero's flags are apart.
        EXPECT_EQ(getClearStatus(1), 0);
    }
}

TEST_F(TablesTest, EventClearStatusIsEightOnlyForFlagOne) {
    // Read before anything is written, so a missing flag also counts as not cleared.
    EXPECT_EQ(getEventClearStatus(E_EVENT_ID_MAY, 3), 0);
    for (const auto& [flag, expected] : {std::pair{1, 8}, {2, 0}, {0, 0}}) {
        // The key ends with the event index and then the character: May is 4 and the character is
        // 3.
        store()->setIntegerForKey("event_story_cleared_flag_4_3", flag);
        EXPECT_EQ(getEventClearStatus(E_EVENT_ID_MAY, 3), expected) << flag;
    }
}

TEST(StoryQueries, EventStoryNum) {
    struct Case {
        int event, chara, part, expected;
    };
    // For most events the part is a one-based part of the story set: February has 6 episodes in
    // part 5 for character 0 and no part 6. For April the part picks the sub-event, so 1 and 2
    // give 5 and 6 episodes and 3 gives none. Character 4 has one prologue episode in events 2 and
    // 5 but none in 1 and 3. Part 0 and ids out of range give 0.
    const Case cases[] = {
        {3, 0, 1, 5},  {3, 0, 2, 6},  {3, 0, 3, 0},  {3, 4, 1, 0},   // April: two sub-events
        {1, 0, 5, 6},  {1, 0, 6, 0},  {1, 3, 5, 7},  {1, 0, 0, 0},   // February: story set 0
        {0, 3, 5, 8},  {2, 4, 1, 1},  {1, 4, 1, 0},  {5, 4, 1, 1},   // event prologues
        {12, 0, 1, 0}, {-1, 0, 1, 0}, {0, 5, 1, 0},  {0, -1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getEventStoryNum(c.event, c.chara, c.part), c.expected)
            << c.event << " " << c.chara << " " << c.part;
}

TEST(StoryQueries, EventStillNum) {
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        EXPECT_EQ(getEventStillNum(E_EVENT_ID_APRIL, chara), 1);  // the first sub-event's only
        EXPECT_EQ(getEventStillNum(E_EVENT_ID_FEBRUARY, chara), 1);
    }
    // The prologue is a valid character without event stills. The calls after it use an event or a
    // character out of range and get the same 0, so the answer does not tell the two apart.
    EXPECT_EQ(getEventStillNum(E_EVENT_ID_APRIL, E_CHARA_PROLOGUE), 0);
    EXPECT_EQ(getEventStillNum(12, 0), 0);
    EXPECT_EQ(getEventStillNum(-1, 0), 0);
    EXPECT_EQ(getEventStillNum(0, 5), 0);
}

TEST(StoryQueries, OpenEventStillNumbers) {
    struct Case {
        int event, chara, part, route, episode;
        const char* expected;
    };
    // Character 0's February cell is "5,6,1", so part 5, episode 6 opens still 1. Character 1
    // opens it at episode 7, and episode 6 gives nothing. Route 2 is accepted like route 1, but
    // route 0 is refused. In April the last episode of the second sub-event, part 2, episode 6,
    // opens nothing.
    const Case cases[] = {
        {3, 0, 1, 1, 5, "1"},  {3, 0, 1, 1, 4, ""},  {3, 0, 2, 1, 6, ""},
        {1, 0, 5, 1, 6, "1"},  {1, 0, 5, 2, 6, "1"},  // the route is not compared
        {1, 1, 5, 1, 6, ""},   {1, 1, 5, 1, 7, "1"},  {1, 4, 1, 1, 1, ""},
        {1, 0, 5, 0, 6, ""},   {1, 0, 0, 1, 6, ""},   {1, 0, 5, 1, 0, ""},
        {12, 0, 5, 1, 6, ""},  {-1, 0, 5, 1, 6, ""},  {1, 5, 5, 1, 6, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getOpenEventStillNumbers(static_cast<_e_event_id>(c.event), c.chara, c.part,
                                           c.route, c.episode),
                  c.expected)
            << c.event << " " << c.chara << " " << c.part << " " << c.route << " " << c.episode;
}

TEST_F(TablesTest, DisplayNamesAreLocalisedAndEmptyOutsideTheHeroes) {
    useStrings({{"徹平", "Teppei"}, {"プロローグ", "Prologue"}});
    EXPECT_EQ(getJapaneseCharaNames(E_CHARA_TEPPEI), "Teppei");
    EXPECT_EQ(getJapaneseCharaNames(E_CHARA_PROLOGUE), "Prologue");
    EXPECT_EQ(getJapaneseCharaNames(E_CHARA_TAKERU), "none");  // no entry: the fallback
    // A value outside the characters gives an empty text, which differs from the "none" of a
    // character whose name has no translation.
    EXPECT_EQ(getJapaneseCharaNames(static_cast<_e_chara_id>(5)), "");
    EXPECT_EQ(getJapaneseCharaNames(static_cast<_e_chara_id>(-1)), "");
}

TEST_F(TablesTest, RandomNamesComeFromTheTables) {
    std::map<std::string, std::string> given;
    std::set<std::string> localised;
    for (int i = 0; i < USER_NAME_NUM; ++i) {
        // Each first name is translated to a marker of its own, so a match shows that the name
        // came from the table and also went through the lookup. If a name stood in the table
        // twice, the later marker would win, and the set holds both.
        given[g_user_first_name[i]] = "given" + std::to_string(i);
        localised.insert("given" + std::to_string(i));
    }
    useStrings(given);
    // The pick is random, so the test asks whether the result is one of the markers and not which
    // one.
    EXPECT_EQ(localised.count(getRandomFirstName()), 1u);
    // Checked against the table as it stands, so a last name must come back unchanged, without a
    // lookup.
    const std::string last = getRandomLastName();
    EXPECT_NE(std::find(std::begin(g_user_last_name), std::end(g_user_last_name), last),
              std::end(g_user_last_name));
}

TEST_F(TablesTest, StoryPlayCountToday) {
    EXPECT_EQ(getStoryPlayCountToday(), 0);
    setStoryPlayCountToday(3);
    EXPECT_EQ(getStoryPlayCountToday(), 3);
    // The raw key is read as well, so the getter and setter cannot pass by agreeing on a wrong key
    // or on a value kept only in memory.
    EXPECT_EQ(store()->getIntegerForKey("story_play_count_today", -1), 3);
}

}  // namespace
