#pragma once
// The shape of the story content, compiled in: heroes, chapters, routes, episodes, stills,
// the three endings, the monthly events, default player names and event date texts, and the
// free queries over them.
//
// Every query is total: an argument outside the tables' ranges gives the empty text, 0 or
// null, never a read outside a table, and nothing is logged.
//
// Main-story position: character, chapter 1-20, route 1-3 (routes 2 and 3 only in chapter
// 20), episode 1-18. The per-character row is chapter - 1 for chapters 1-19 and 18 + route
// for chapter 20.
#include <string>

#include "Classes/SideStory/SideStoryTables.h"
#include "engine/base/Color.h"

enum _e_chara_id : int {
    E_CHARA_TEPPEI = 0,
    E_CHARA_TAKERU = 1,
    E_CHARA_REI = 2,
    E_CHARA_NAOMI = 3,
    E_CHARA_PROLOGUE = 4,
};

enum _e_event_id : int {
    E_EVENT_ID_NONE = -1,
    E_EVENT_ID_JANUARY = 0,
    E_EVENT_ID_FEBRUARY,
    E_EVENT_ID_MARCH,
    E_EVENT_ID_APRIL,
    E_EVENT_ID_MAY,
    E_EVENT_ID_JUNE,
    E_EVENT_ID_JULY,
    E_EVENT_ID_AUGUST,
    E_EVENT_ID_SEPTEMBER,
    E_EVENT_ID_OCTOBER,
    E_EVENT_ID_NOVEMBER,
    E_EVENT_ID_DECEMBER,
};

// Table dimensions.
constexpr int STORY_CHARA_NUM = 5;       // four heroes and the prologue
constexpr int STORY_HERO_NUM = 4;
constexpr int STORY_ROW_NUM = 22;        // chapters 1-19, then chapter 20 routes 1-3
constexpr int STORY_CHAPTER_MAX = 20;
constexpr int STORY_ROUTE_MAX = 3;
constexpr int STORY_EPISODE_MAX = 18;
constexpr int STORY_ENDING_NUM = 3;      // super happy, happy, normal
constexpr int USER_NAME_NUM = 15;
constexpr int EVENT_NUM = 12;
constexpr int EVENT_MAP_COLUMNS = 5;     // event id, kind, count, index 1, index 2
constexpr int EVENT_STORY_SET_NUM = 11;
constexpr int EVENT_PART_NUM = 5;
constexpr int SUB_EVENT_NUM = 2;

// Character tables. Names are the key, script-folder and asset-name part of each character;
// the Japanese names are localisation keys.
extern const char* const g_character_names[STORY_CHARA_NUM];
extern const char* const g_character_j_names[STORY_CHARA_NUM];
extern const zorvi::Color4B g_character_base_color[STORY_HERO_NUM];

// Main story.
extern const int g_character_story_num[STORY_CHARA_NUM][STORY_ROW_NUM];
extern const int g_still_num[STORY_CHARA_NUM];
// Comma lists of the still numbers an episode opens ("" for most).
extern const char* const (&g_open_still_numbers)[STORY_CHARA_NUM][STORY_ROW_NUM][STORY_EPISODE_MAX];

// Endings, by route - 1.
extern const int g_love_point[STORY_ENDING_NUM];
extern const int g_last_story_use_ticket_num[STORY_ENDING_NUM];
extern const char* const g_last_flag[STORY_ENDING_NUM];

// Default player names; the given names are localisation keys.
extern const char* const g_user_first_name[USER_NAME_NUM];
extern const char* const g_user_last_name[USER_NAME_NUM];

// Events. Row of g_event_map: {event id, kind, count, index 1, index 2}. Kind 0 is one story
// set of five parts (index 1 = its row in the per-set tables); kind 1 is made of `count`
// sub-events whose rows in the sub-event tables are index 1 and index 2.
extern const int g_event_map[EVENT_NUM][EVENT_MAP_COLUMNS];
extern const int g_character_event_story_num[EVENT_STORY_SET_NUM][STORY_CHARA_NUM][EVENT_PART_NUM];
extern const int g_event_still_num[EVENT_STORY_SET_NUM][STORY_CHARA_NUM];
// "part,episode,still" of the episode that opens each hero's event still; "" for the prologue.
extern const char* const g_open_event_still_numbers[EVENT_STORY_SET_NUM][STORY_CHARA_NUM];
extern const int g_character_sub_event_story_num[SUB_EVENT_NUM][STORY_CHARA_NUM];
extern const int g_sub_event_still_num[SUB_EVENT_NUM][STORY_CHARA_NUM];
extern const char* const g_open_sub_event_still_numbers[SUB_EVENT_NUM][STORY_CHARA_NUM];

// By event id; localisation keys. The February entries hold "%d" where the last day goes.
extern const char* const g_event_short_name[EVENT_NUM];
extern const char* const g_top_event_text_1[EVENT_NUM];  // "1月31日迄\n開催中!"
extern const char* const g_top_event_text_2[EVENT_NUM];  // "1月1日～1月31日"
extern const char* const g_top_event_text_3[EVENT_NUM];  // "1 / 31"

// A default given name, localised (fallback "none"). Seeds srand with the time + 1.
std::string getRandomFirstName();
// A default family name, not localised. Seeds srand with the time.
std::string getRandomLastName();

// The comma list of still numbers that reading this main-story episode opens; "" when none.
std::string getOpenStillNumbers(int chara, int chapter, int route, int episode);
// Row of the main-story tables for a chapter and route: chapter - 1 below chapter 20 (the
// route ignored), 18 + route in chapter 20; -1 outside the chapters and routes.
int getStoryRow(int chapter, int route);
// "story_%s_%d_%d_%d": the read status of a main-story episode (0 unread, 1 opened, 2 read).
std::string makeStoryStatusKey(const char* chara_name, int chapter, int route, int episode);

// Which endings of the hero were read, from the three "story_cleared_flag_*_%d" settings:
// 1 super happy, 2 happy, 3 normal, 4 super happy + happy, 5 super happy + normal,
// 6 happy + normal, 7 all three; 0 for none or any flag other than 0 and 1.
int getClearStatus(int chara);

// The localised display name (fallback "none"); "" outside 0-4.
std::string getJapaneseCharaNames(_e_chara_id chara);

// "story_play_count_today": stories started today.
int getStoryPlayCountToday();
void setStoryPlayCountToday(int count);

// The event's five-int row of g_event_map; null outside 0-11.
const int* getEventMap(int event);
// Episodes in that part of the event for that character (character 4: the event prologue).
int getEventStoryNum(int event, int chara, int part);
// Stills of the event for that character (summed over the sub-events of kind 1).
int getEventStillNum(int event, int chara);
// The comma list of event still numbers this event episode opens; the route is not compared.
std::string getOpenEventStillNumbers(_e_event_id event, int chara, int part, int route, int episode);
// 8 when "event_story_cleared_flag_%d_%d" is exactly 1, else 0.
int getEventClearStatus(_e_event_id event, int chara);
