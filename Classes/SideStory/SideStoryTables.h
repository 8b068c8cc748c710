#pragma once
// Side-story identifiers and the built-in tables about them. Character rows 0-3 are teppei,
// takeru, rei, naomi; row 4 is the prologue shared by all heroes. The side story's folder
// number is its id + 1. Every chapter of a hero holds exactly one episode.
enum _e_side_story_id : int {
    E_SIDE_STORY_TEPPEI_BIRTHDAY = 0,
    E_SIDE_STORY_NAOMI_BIRTHDAY = 1,
    E_SIDE_STORY_TAKERU_BIRTHDAY = 2,
    E_SIDE_STORY_REI_BIRTHDAY = 3,
    E_SIDE_STORY_RAINY_SEASON_DATE = 4,
    E_SIDE_STORY_TANABATA = 5,
    E_SIDE_STORY_GHOST_PANIC = 6,
    E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER = 7,
    E_SIDE_STORY_ANOTHER_FACE = 8,
    E_SIDE_STORY_SWEET_GAZE = 9,
    E_SIDE_STORY_DOWNTOWN_DATE = 10,
    E_SIDE_STORY_LOVERS_NIGHT = 11,
    E_SIDE_STORY_BUSINESS_TRIP_ABROAD = 12,
};

constexpr int SIDE_STORY_NUM = 13;
constexpr int SIDE_STORY_CHARA_NUM = 5;    // four heroes, then the prologue row
constexpr int SIDE_STORY_CHAPTER_MAX = 4;  // chapters 1-4
constexpr int SIDE_STORY_PROLOGUE_ROW = 4;

// Title keys by id (both tables hold the same texts), shown through the localisation.
extern const char* const g_side_story_name[SIDE_STORY_NUM];
extern const char* const g_side_story_short_name[SIDE_STORY_NUM];

// Chapters per hero and side story (0 where the hero does not have it); row 4 holds 1 where
// the side story has a prologue.
extern const int g_side_story_chapter_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM];
// Episodes per chapter: 1 for each chapter a hero has; row 4 holds the prologue's episode
// count in its first entry.
extern const int g_side_story_character_story_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX];
// Stills per hero and side story (row 4 all 0).
extern const int g_side_story_still_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM];
// The comma-separated still numbers that reading a chapter opens ("" for none).
extern const char* const g_open_side_story_still_numbers[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX];
// Chapter title keys "1章" ... "4章" ("" where the hero has no such chapter).
extern const char* const g_side_story_title[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX];
// Chapter title picture names "chapter_1" ... "chapter_4"; row 4 "chapter_prologue" in its
// first entry where the side story has a prologue.
extern const char* const g_side_story_title_file[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX];

// Three parts: [0, 13) the folder number of each side story; [13, 26) the month (1-12) in
// which it is offered, 0 meaning all year; [26 + id * 4 + hero] 1 where the hero has it.
constexpr int SIDE_STORY_INFO_DIRECTORY = 0;
constexpr int SIDE_STORY_INFO_MONTH = SIDE_STORY_NUM;
constexpr int SIDE_STORY_INFO_CHARA = 2 * SIDE_STORY_NUM;
extern const int sideStoryInfoTable[SIDE_STORY_INFO_CHARA + SIDE_STORY_NUM * 4];
