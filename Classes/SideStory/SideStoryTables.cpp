/*
 * Holds the constant tables that say which hero has which side story, with its chapters, episodes,
 * stills and titles. Most are indexed [row][side story id], and those with a third index use
 * chapter - 1. The same facts are repeated across tables, so adding a chapter or a side story
 * means changing all of them together. sideStoryInfoTable is the exception in shape: it is flat
 * and groups its hero flags by side story first.
 */
#include "Classes/SideStory/SideStoryTables.h"

// Entries follow the enum's ids. The birthdays run teppei, naomi, takeru, rei, while the character
// rows run teppei, takeru, rei, naomi, so a hero's row number is not the id of his birthday story:
// takeru is row 1, but his birthday is id 2.
const char* const g_side_story_name[SIDE_STORY_NUM] = {
    "徹平's Birthday",
    "直巳's Birthday",
    "猛's Birthday",
    "レイ's Birthday",
    "梅雨デート",
    "七夕",
    "Ghost Panic",
    "Lovers Night in Winter",
    "アナザーフェイス～秘められた素顔",
    "甘い熱視線",
    "下町デート",
    "Lovers Night",
    "海外出張編",
};
// A separate copy of the texts above, so a renamed side story must be edited in both. If
// SIDE_STORY_NUM grows without a new entry here, the last pointer is silently null.
const char* const g_side_story_short_name[SIDE_STORY_NUM] = {
    "徹平's Birthday",
    "直巳's Birthday",
    "猛's Birthday",
    "レイ's Birthday",
    "梅雨デート",
    "七夕",
    "Ghost Panic",
    "Lovers Night in Winter",
    "アナザーフェイス～秘められた素顔",
    "甘い熱視線",
    "下町デート",
    "Lovers Night",
    "海外出張編",
};

// Columns: side stories 0-12.
const int g_side_story_chapter_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM] = {
    {4, 0, 0, 0, 0, 1, 1, 4, 1, 0, 1, 3, 1},  // teppei
    {0, 0, 4, 0, 1, 1, 1, 4, 0, 1, 0, 3, 0},  // takeru
    {0, 0, 0, 3, 0, 0, 1, 4, 0, 0, 0, 3, 1},  // rei
    {0, 4, 0, 0, 1, 0, 1, 4, 0, 0, 0, 3, 1},  // naomi
    {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0},  // prologue
};

// Episodes: four entries per side story, chapters 1-4.
#define C4 {1, 1, 1, 1}
// The zero in the fourth slot marks a chapter that does not exist.
#define C3 {1, 1, 1, 0}
#define C1 {1, 0, 0, 0}
#define C0 {0, 0, 0, 0}
// In the hero rows the number of ones in a cell equals that hero's entry in
// g_side_story_chapter_num: C4 goes with 4, C3 with 3. The prologue row differs: {3} is one
// prologue of three episodes, and the slots left out of the braces are zero.
const int g_side_story_character_story_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX] = {
    {C4, C0, C0, C0, C0, C1, C1, C4, C1, C0, C1, C3, C1},                                // teppei
    {C0, C0, C4, C0, C1, C1, C1, C4, C0, C1, C0, C3, C0},                                // takeru
    {C0, C0, C0, C3, C0, C0, C1, C4, C0, C0, C0, C3, C1},                                // rei
    {C0, C4, C0, C0, C1, C0, C1, C4, C0, C0, C0, C3, C1},                                // naomi
    {{3}, {3}, {3}, C0, C0, C0, C0, {1}, C0, {1}, C0, {1}, C0},                           // prologue
};
#undef C4
#undef C3
#undef C1
#undef C0

// A 1 here goes with exactly one filled slot in the same cell of g_open_side_story_still_numbers;
// the two tables must change together.
const int g_side_story_still_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM] = {
    {1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1, 1},  // teppei
    {0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0},  // takeru
    {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1},  // rei
    {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1},  // naomi
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // prologue
};

// Still 1 opens with the last chapter of the four- and three-chapter side stories and with
// the only chapter of the others; Ghost Panic has no still.
#define S4 {"", "", "", "1"}
#define S3 {"", "", "1", ""}
#define S1 {"1", "", "", ""}
#define S0 {"", "", "", ""}
// Example: teppei's side story 11 uses S3, so chapter 3 (index 2) opens still 1 and chapters 1 and
// 2 open nothing. Cells must be string literals, never null, because getOpenSideStoryStillNumbers
// builds a std::string straight from them.
const char* const g_open_side_story_still_numbers[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX] = {
    {S4, S0, S0, S0, S0, S1, S0, S4, S1, S0, S1, S3, S1},  // teppei
    {S0, S0, S4, S0, S1, S1, S0, S4, S0, S1, S0, S3, S0},  // takeru
    {S0, S0, S0, S3, S0, S0, S0, S4, S0, S0, S0, S3, S1},  // rei
    {S0, S4, S0, S0, S1, S0, S0, S4, S0, S0, S0, S3, S1},  // naomi
    {S0, S0, S0, S0, S0, S0, S0, S0, S0, S0, S0, S0, S0},  // prologue
};
#undef S4
#undef S3
#undef S1
#undef S0

// The filled slots of a hero's cell match his chapter count. The prologue row stays empty even for
// side stories that have a prologue; only g_side_story_title_file names something for those.
const char* const g_side_story_title[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX] = {
    // teppei
    {
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"1章", "", "", ""},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "2章", "3章", ""},
        {"1章", "", "", ""},
    },
    // takeru
    {
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"", "", "", ""},
        {"1章", "2章", "3章", ""},
        {"", "", "", ""},
    },
    // rei
    {
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "2章", "3章", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "2章", "3章", ""},
        {"1章", "", "", ""},
    },
    // naomi
    {
        {"", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"", "", "", ""},
        {"1章", "", "", ""},
        {"1章", "2章", "3章", "4章"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"1章", "2章", "3章", ""},
        {"1章", "", "", ""},
    },
    // prologue
    {
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
    },
};

#define F4 {"chapter_1", "chapter_2", "chapter_3", "chapter_4"}
#define F3 {"chapter_1", "chapter_2", "chapter_3", ""}
#define F1 {"chapter_1", "", "", ""}
#define F0 {"", "", "", ""}
// Fills the first slot only, since a prologue counts as a single chapter.
#define FP {"chapter_prologue", "", "", ""}
// The prologue row has FP exactly where row 4 of g_side_story_chapter_num holds 1: ids 0, 1, 2, 7,
// 9 and 11.
const char* const g_side_story_title_file[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM][SIDE_STORY_CHAPTER_MAX] = {
    {F4, F0, F0, F0, F0, F1, F1, F4, F1, F0, F1, F3, F1},  // teppei
    {F0, F0, F4, F0, F1, F1, F1, F4, F0, F1, F0, F3, F0},  // takeru
    {F0, F0, F0, F3, F0, F0, F1, F4, F0, F0, F0, F3, F1},  // rei
    {F0, F4, F0, F0, F1, F0, F1, F4, F0, F0, F0, F3, F1},  // naomi
    {FP, FP, FP, F0, F0, F0, F0, FP, F0, FP, F0, FP, F0},  // prologue
};
#undef F4
#undef F3
#undef F1
#undef F0
#undef FP

// Example: naomi (3) in side story 1 is at 26 + 1 * 4 + 3 = 33, which holds 1. Each flag must be 1
// exactly where the hero's chapter count is above 0, because isEnableSideStoryCharaId reads the
// flag while the lock checks read the count. With every month at 0, isEnableSideStory accepts all
// thirteen ids.
const int sideStoryInfoTable[SIDE_STORY_INFO_CHARA + SIDE_STORY_NUM * 4] = {
    // folder numbers
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
    // months (0: all year)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // per side story: teppei, takeru, rei, naomi
    1, 0, 0, 0,  //
    0, 0, 0, 1,  //
    0, 1, 0, 0,  //
    0, 0, 1, 0,  //
    0, 1, 0, 1,  //
    1, 1, 0, 0,  //
    1, 1, 1, 1,  //
    1, 1, 1, 1,  //
    1, 0, 0, 0,  //
    0, 1, 0, 0,  //
    1, 0, 0, 0,  //
    1, 1, 1, 1,  //
    1, 0, 1, 1,  //
};
