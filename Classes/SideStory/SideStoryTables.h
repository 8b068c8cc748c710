#pragma once
// Side-story identifiers and the chapter counts per hero. The side story's folder number is
// its id + 1.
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
constexpr int SIDE_STORY_CHARA_NUM = 5;  // four heroes, then the prologue row

// Chapters per hero and side story (0 where the hero does not have it); row 4 holds 1 where
// the side story has a prologue.
extern const int g_side_story_chapter_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM];
