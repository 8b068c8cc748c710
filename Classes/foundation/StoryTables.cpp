/*
 * Holds the story content as constant tables and answers range-checked lookups over them.
 * Main-story lookups turn chapter and route into a row through getStoryRow, then index by
 * character and episode. Event lookups go through g_event_map first: eventRows copies the event's
 * row, and its kind decides whether the per-set or the sub-event tables are read. Clear states and
 * the daily play count come from SettingsStore instead, under keys built from ids. The tables are
 * tied together only by position, so a row added or moved in one must be matched in the others.
 */
#include "Classes/foundation/StoryTables.h"

#include <cstdlib>
#include <ctime>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

const char* const g_character_names[STORY_CHARA_NUM] = {"teppei", "takeru", "rei", "naomi",
                                                        "prologue"};
const char* const g_character_j_names[STORY_CHARA_NUM] = {"徹平", "猛", "レイ", "直巳",
                                                          "プロローグ"};
const Color4B g_character_base_color[STORY_HERO_NUM] = {
    {122, 1, 46, 255},
    {1, 72, 188, 255},
    {255, 169, 45, 255},
    {163, 48, 223, 255},
};

// Rows 0-18: chapters 1-19; rows 19-21: chapter 20 routes 1-3.
const int g_character_story_num[STORY_CHARA_NUM][STORY_ROW_NUM] = {
    {10, 11, 10, 13, 11, 11, 11, 11, 11, 12, 9, 10, 12, 12, 11, 11, 13, 12, 13, 16, 10, 7},
    {10, 9, 10, 11, 11, 12, 10, 10, 10, 10, 10, 11, 11, 12, 13, 14, 10, 11, 10, 16, 10, 7},
    {10, 11, 12, 11, 12, 12, 11, 11, 11, 12, 11, 13, 13, 13, 11, 12, 11, 12, 11, 17, 10, 6},
    {10, 10, 10, 10, 10, 11, 11, 10, 9, 10, 9, 12, 10, 9, 8, 9, 10, 8, 9, 18, 10, 6},
    {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Must agree with kStillPlaces below, which lists six places for each hero and none for the
// prologue.
const int g_still_num[STORY_CHARA_NUM] = {6, 6, 6, 6, 0};

namespace {

// Wraps the array in a struct because a function cannot return a plain array, and
// makeOpenStillTable has to return the whole table.
struct OpenStillTable {
    const char* cells[STORY_CHARA_NUM][STORY_ROW_NUM][STORY_EPISODE_MAX];
};

// Where each hero's six stills open: {row, episode} for stills 1-6.
struct StillPlace {
    int row;
    int episode;
};
// Rows count from 0 but episodes from 1. The second hero's still 2 at {1, 9} therefore opens in
// chapter 2, episode 9, and row 19 is chapter 20 route 1, where each hero's sixth still opens. Two
// stills of one hero must not share a place: a cell holds one number, so the later would replace
// the earlier.
constexpr StillPlace kStillPlaces[STORY_HERO_NUM][6] = {
    {{0, 1}, {1, 4}, {7, 8}, {13, 12}, {17, 11}, {19, 15}},
    {{0, 1}, {1, 9}, {3, 9}, {9, 6}, {17, 9}, {19, 14}},
    {{0, 1}, {1, 4}, {5, 11}, {9, 5}, {13, 6}, {19, 12}},
    {{0, 1}, {1, 9}, {7, 7}, {12, 1}, {15, 8}, {19, 2}},
};

// Expands the short list of places into the full character, row and episode grid at compile time,
// so lookups are plain indexing and nothing has to be initialised at start-up.
constexpr OpenStillTable makeOpenStillTable() {
    constexpr const char* numbers[6] = {"1", "2", "3", "4", "5", "6"};
    OpenStillTable table{};
    // Value initialisation leaves the cells null. Each must become an empty text first, because
    // getOpenStillNumbers builds a std::string straight from the cell and a null pointer is not
    // allowed there.
    for (auto& chara : table.cells)
        for (auto& row : chara)
            for (auto& cell : row) cell = "";
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara)
        for (int still = 0; still < 6; ++still) {
            const StillPlace& place = kStillPlaces[chara][still];
            // The first hero's still 2 at {1, 4} lands in cells[0][1][3] as "2". The prologue's
            // cells are not visited by this loop and stay empty.
            table.cells[chara][place.row][place.episode - 1] = numbers[still];
        }
    return table;
}

constexpr OpenStillTable kOpenStillTable = makeOpenStillTable();

}  // namespace

// A reference to the array inside the struct, so users index it as an ordinary three-dimensional
// table without a copy.
const char* const (&g_open_still_numbers)[STORY_CHARA_NUM][STORY_ROW_NUM][STORY_EPISODE_MAX] =
    kOpenStillTable.cells;

const int g_love_point[STORY_ENDING_NUM] = {100, 90, 0};
const int g_last_story_use_ticket_num[STORY_ENDING_NUM] = {5, 3, 1};
const char* const g_last_flag[STORY_ENDING_NUM] = {"flag1", "flag2", ""};

const char* const g_user_first_name[USER_NAME_NUM] = {
    "愛", "由佳", "葵", "彩", "結", "美月", "愛梨", "玲奈", "優那", "凛", "雫", "莉緒", "杏", "瑞希", "恵",
};
const char* const g_user_last_name[USER_NAME_NUM] = {
    "佐藤", "高橋", "田中", "伊藤", "中村", "小林", "松本", "坂本",
    "関口", "平山", "山崎", "中島", "藤田", "石田", "横山",
};

// Rows must stay in event id order, because getEventMap indexes by position and does not search
// column 0. Event 3 is the one kind 1 row, so the story set is event - 1 before it and event - 2
// after it: event 2 uses set 1 and event 4 uses set 2. Event 0 uses the last set, 10. An index 2
// of -1 means there is no second row.
const int g_event_map[EVENT_NUM][EVENT_MAP_COLUMNS] = {
    {0, 0, 1, 10, -1}, {1, 0, 1, 0, -1}, {2, 0, 1, 1, -1}, {3, 1, 2, 0, 1},
    {4, 0, 1, 2, -1},  {5, 0, 1, 3, -1}, {6, 0, 1, 4, -1}, {7, 0, 1, 5, -1},
    {8, 0, 1, 6, -1},  {9, 0, 1, 7, -1}, {10, 0, 1, 8, -1}, {11, 0, 1, 9, -1},
};

// [story set][character][part - 1]
const int g_character_event_story_num[EVENT_STORY_SET_NUM][STORY_CHARA_NUM][EVENT_PART_NUM] = {
    {{5, 5, 5, 5, 6}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 7}, {0, 0, 0, 0, 0}},
    {{5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {1, 0, 0, 0, 0}},
    {{6, 6, 5, 5, 8}, {5, 5, 5, 5, 8}, {6, 6, 6, 5, 7}, {5, 6, 5, 6, 7}, {1, 0, 0, 0, 0}},
    {{5, 5, 5, 5, 7}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 6}, {5, 5, 5, 4, 8}, {1, 0, 0, 0, 0}},
    {{6, 4, 5, 5, 7}, {5, 4, 5, 5, 7}, {5, 4, 5, 5, 6}, {5, 4, 5, 5, 6}, {0, 0, 0, 0, 0}},
    {{5, 5, 4, 5, 7}, {5, 5, 4, 5, 8}, {5, 5, 5, 5, 7}, {5, 5, 4, 5, 7}, {0, 0, 0, 0, 0}},
    {{3, 3, 3, 3, 4}, {3, 3, 3, 3, 5}, {3, 3, 3, 3, 4}, {3, 3, 3, 3, 4}, {0, 0, 0, 0, 0}},
    {{5, 5, 5, 5, 6}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 8}, {5, 5, 5, 5, 7}, {0, 0, 0, 0, 0}},
    {{5, 5, 6, 5, 5}, {5, 6, 6, 5, 6}, {5, 6, 6, 5, 6}, {5, 6, 6, 5, 7}, {0, 0, 0, 0, 0}},
    {{5, 6, 6, 5, 6}, {5, 6, 6, 5, 7}, {5, 6, 6, 5, 6}, {5, 6, 6, 5, 7}, {0, 0, 0, 0, 0}},
    {{5, 5, 6, 5, 6}, {5, 6, 6, 5, 7}, {5, 6, 6, 5, 7}, {5, 6, 6, 5, 8}, {0, 0, 0, 0, 0}},
};

// A hero's 1 here goes with one filled cell in g_open_event_still_numbers below; change the two
// together.
const int g_event_still_num[EVENT_STORY_SET_NUM][STORY_CHARA_NUM] = {
    {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0},
    {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0},
    {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 0},
};

// Each hero's still 1 opens at the last episode of part 5.
const char* const g_open_event_still_numbers[EVENT_STORY_SET_NUM][STORY_CHARA_NUM] = {
    {"5,6,1", "5,7,1", "5,7,1", "5,7,1", ""},
    {"5,5,1", "5,5,1", "5,5,1", "5,5,1", ""},
    {"5,8,1", "5,8,1", "5,7,1", "5,7,1", ""},
    {"5,7,1", "5,7,1", "5,6,1", "5,8,1", ""},
    {"5,7,1", "5,7,1", "5,6,1", "5,6,1", ""},
    {"5,7,1", "5,8,1", "5,7,1", "5,7,1", ""},
    {"5,4,1", "5,5,1", "5,4,1", "5,4,1", ""},
    {"5,6,1", "5,7,1", "5,8,1", "5,7,1", ""},
    {"5,5,1", "5,6,1", "5,6,1", "5,7,1", ""},
    {"5,6,1", "5,7,1", "5,6,1", "5,7,1", ""},
    {"5,6,1", "5,7,1", "5,7,1", "5,8,1", ""},
};

// Has no part dimension: for a kind 1 event the part number selects the sub-event row itself.
const int g_character_sub_event_story_num[SUB_EVENT_NUM][STORY_CHARA_NUM] = {
    {5, 5, 5, 5, 0},
    {6, 6, 6, 6, 0},
};
const int g_sub_event_still_num[SUB_EVENT_NUM][STORY_CHARA_NUM] = {
    {1, 1, 1, 1, 0},
    {0, 0, 0, 0, 0},
};
// Sub-event 0 opens its still at part 1, episode 5, the last of its five episodes. Sub-event 1 has
// no still, which matches its zeros in g_sub_event_still_num.
const char* const g_open_sub_event_still_numbers[SUB_EVENT_NUM][STORY_CHARA_NUM] = {
    {"1,5,1", "1,5,1", "1,5,1", "1,5,1", ""},
    {"", "", "", "", ""},
};

const char* const g_event_short_name[EVENT_NUM] = {
    "「Happy New Year!」", "「Sweet Holiday」",   "「Spring Date」",
    "「もしもカレが○○だったら！？」", "「Love&Travel」", "「Wedding Waltz」",
    "「RomanticSummer」",  "「Lovers Vacation」", "「Butler's Dream」",
    "「Fantasy World」",   "「Trick or Love」",   "「Cristmas kiss」",
};

const char* const g_top_event_text_1[EVENT_NUM] = {
    "1月31日迄\n開催中!",  "2月%d日迄\n開催中!",  "3月31日迄\n開催中!",  "4月30日迄\n開催中!",
    "5月31日迄\n開催中!",  "6月30日迄\n開催中!",  "7月31日迄\n開催中!",  "8月31日迄\n開催中!",
    "9月30日迄\n開催中!",  "10月31日迄\n開催中!", "11月30日迄\n開催中!", "12月31日迄\n開催中!",
};
const char* const g_top_event_text_2[EVENT_NUM] = {
    "1月1日～1月31日",   "2月1日～2月%d日",   "3月1日～3月31日",   "4月1日～4月30日",
    "5月1日～5月31日",   "6月1日～6月30日",   "7月1日～7月31日",   "8月1日～8月31日",
    "9月1日～9月30日",   "10月1日～10月31日", "11月1日～11月30日", "12月1日～12月31日",
};
const char* const g_top_event_text_3[EVENT_NUM] = {
    "1 / 31", "2 / %d", "3 / 31", "4 / 30",  "5 / 31",  "6 / 30",
    "7 / 31", "8 / 31", "9 / 30", "10 / 31", "11 / 30", "12 / 31",
};

namespace {

// Accepts the prologue too, so tables sized by STORY_HERO_NUM need a tighter check than this one.
bool isChara(int chara) { return chara >= 0 && chara < STORY_CHARA_NUM; }

// Passes 0 as the default, so a flag or count that was not stored yet reads as not cleared or
// none.
int settingsInt(const std::string& key) {
    return SettingsStore::getInstance()->getIntegerForKey(key, 0);
}

}  // namespace

std::string getRandomFirstName() {
    // The seed differs by one from that of getRandomLastName. With equal seeds both functions
    // would draw the same number, and the given and family names would come from the same position
    // in their lists.
    std::srand(static_cast<unsigned>(std::time(nullptr) + 1));
    const int r = std::rand();
    // rand() is not negative, so the remainder is a valid index from 0 to 14.
    return LanguageManager::LocalizedString(g_user_first_name[r % USER_NAME_NUM], "none");
}

std::string getRandomLastName() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return g_user_last_name[std::rand() % USER_NAME_NUM];
}

std::string getOpenStillNumbers(int chara, int chapter, int route, int episode) {
    // All four values are checked before any indexing, which also means getStoryRow cannot return
    // its -1 here. For the first hero, chapter 2, route 1, episode 4 reads row 1, cell 3 and gives
    // "2".
    if (!isChara(chara) || chapter < 1 || chapter > STORY_CHAPTER_MAX || route < 1 ||
        route > STORY_ROUTE_MAX || episode < 1 || episode > STORY_EPISODE_MAX)
        return "";
    return g_open_still_numbers[chara][getStoryRow(chapter, route)][episode - 1];
}

int getStoryRow(int chapter, int route) {
    if (chapter < 1 || chapter > STORY_CHAPTER_MAX || route < 1 || route > STORY_ROUTE_MAX) return -1;
    // Chapter 20 routes 1, 2 and 3 give 19, 20 and 21, directly after chapter 19 at row 18.
    return chapter == STORY_CHAPTER_MAX ? STORY_CHAPTER_MAX - 2 + route : chapter - 1;
}

// Builds, for example, "story_rei_3_1_4". Nothing is range-checked, and chara_name must not be
// null. Stored progress is found by this exact text, so changing the format would orphan saved
// values.
std::string makeStoryStatusKey(const char* chara_name, int chapter, int route, int episode) {
    return "story_" + std::string(chara_name) + "_" + std::to_string(chapter) + "_" +
           std::to_string(route) + "_" + std::to_string(episode);
}

int getClearStatus(int chara) {
    const std::string id = std::to_string(chara);
    const int superHappy = settingsInt("story_cleared_flag_super_happy_" + id);
    const int happy = settingsInt("story_cleared_flag_happy_" + id);
    const int normal = settingsInt("story_cleared_flag_normal_" + id);
    // Must run before the table lookup: a stored 2 for super happy alone would give index 8, past
    // the end of kStatus.
    for (int flag : {superHappy, happy, normal})
        if (flag != 0 && flag != 1) return 0;
    // Indexed by super happy, happy, normal as bits 2, 1, 0.
    static const int kStatus[8] = {0, 3, 2, 6, 1, 5, 4, 7};
    // Super happy and normal without happy give 4 + 0 + 1 = 5, and kStatus[5] is 5. Happy alone
    // gives index 2 and status 2.
    return kStatus[superHappy * 4 + happy * 2 + normal];
}

std::string getJapaneseCharaNames(_e_chara_id chara) {
    if (!isChara(chara)) return "";
    return LanguageManager::LocalizedString(g_character_j_names[chara], "none");
}

int getStoryPlayCountToday() { return settingsInt("story_play_count_today"); }

void setStoryPlayCountToday(int count) {
    SettingsStore::getInstance()->setIntegerForKey("story_play_count_today", count);
}

const int* getEventMap(int event) {
    // Callers must handle the null; eventRows turns it into a kind that matches no table.
    if (event < 0 || event >= EVENT_NUM) return nullptr;
    return g_event_map[event];
}

namespace {

// The event's rows in the per-set (kind 0) or sub-event (kind 1) tables.
struct EventRows {
    // A kind of -1 matches neither branch in the queries below, so an unknown event falls through
    // to 0 or an empty text.
    int kind = -1;
    int count = 0;
    int index[SUB_EVENT_NUM] = {-1, -1};
};

EventRows eventRows(int event) {
    EventRows rows;
    const int* map = getEventMap(event);
    if (!map) return rows;
    rows.kind = map[1];
    rows.count = map[2];
    rows.index[0] = map[3];
    rows.index[1] = map[4];
    return rows;
}

bool isStorySet(int index) { return index >= 0 && index < EVENT_STORY_SET_NUM; }
bool isSubEvent(int index) { return index >= 0 && index < SUB_EVENT_NUM; }

// The sub-event rows of a kind-1 event, in order (at most SUB_EVENT_NUM).
int subEventCount(const EventRows& rows) {
    return rows.count < 0 ? 0 : (rows.count > SUB_EVENT_NUM ? SUB_EVENT_NUM : rows.count);
}

}  // namespace

// The part means different things by kind. In event 0 it is a column: part 5 for character 0 reads
// set 10 and gives 6. In event 3 it picks the sub-event: part 2 reads sub-event row 1 and gives 6
// for a hero.
int getEventStoryNum(int event, int chara, int part) {
    const EventRows rows = eventRows(event);
    if (!isChara(chara)) return 0;
    if (rows.kind == 0) {
        if (part < 1 || part > EVENT_PART_NUM || !isStorySet(rows.index[0])) return 0;
        return g_character_event_story_num[rows.index[0]][chara][part - 1];
    }
    if (rows.kind == 1) {
        // The part is bounded first because it indexes rows.index, which has only SUB_EVENT_NUM
        // entries.
        if (part < 1 || part > subEventCount(rows) || !isSubEvent(rows.index[part - 1])) return 0;
        return g_character_sub_event_story_num[rows.index[part - 1]][chara];
    }
    return 0;
}

int getEventStillNum(int event, int chara) {
    const EventRows rows = eventRows(event);
    if (!isChara(chara)) return 0;
    if (rows.kind == 0) return isStorySet(rows.index[0]) ? g_event_still_num[rows.index[0]][chara] : 0;
    if (rows.kind != 1) return 0;
    int sum = 0;
    // For a hero in event 3 this adds 1 from sub-event 0 and 0 from sub-event 1, giving 1.
    for (int i = 0; i < subEventCount(rows); ++i)
        if (isSubEvent(rows.index[i])) sum += g_sub_event_still_num[rows.index[i]][chara];
    return sum;
}

namespace {

// Appends the still of a "part,episode,still" cell when part and episode match.
void appendMatchingStill(const char* cell, int part, int episode, std::string& result) {
    if (!cell || !*cell) return;
    const std::vector<std::string> items = split(cell, ',');
    if (items.size() < 3) return;
    // atoi gives 0 for text that is not a number, which cannot match because the caller has
    // already refused parts and episodes below 1.
    if (std::atoi(items[0].c_str()) != part || std::atoi(items[1].c_str()) != episode) return;
    // The comma goes in only between stills, so the list has no leading separator when several
    // sub-events match.
    if (!result.empty()) result += ",";
    result += items[2];
}

}  // namespace

// Event 0, character 0, part 5, episode 6 finds "5,6,1" in set 10 and returns "1". For kind 1 each
// sub-event's cell is tried, and the part is compared with the cell's own first field instead of
// selecting the row.
std::string getOpenEventStillNumbers(_e_event_id event, int chara, int part, int route, int episode) {
    if (!isChara(chara) || part < 1 || route < 1 || episode < 1) return "";
    const EventRows rows = eventRows(event);
    std::string result;
    if (rows.kind == 0) {
        if (isStorySet(rows.index[0]))
            appendMatchingStill(g_open_event_still_numbers[rows.index[0]][chara], part, episode, result);
    } else if (rows.kind == 1) {
        for (int i = 0; i < subEventCount(rows); ++i)
            if (isSubEvent(rows.index[i]))
                appendMatchingStill(g_open_sub_event_still_numbers[rows.index[i]][chara], part,
                                    episode, result);
    }
    return result;
}

int getEventClearStatus(_e_event_id event, int chara) {
    const std::string key =
        "event_story_cleared_flag_" + std::to_string(event) + "_" + std::to_string(chara);
    // The 8 lies outside the 0-7 that getClearStatus returns, so the two results stay
    // distinguishable.
    return settingsInt(key) == 1 ? 8 : 0;
}
