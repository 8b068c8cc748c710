#include "Classes/SideStory/SideStoryTables.h"

// Columns: side stories 0-12.
const int g_side_story_chapter_num[SIDE_STORY_CHARA_NUM][SIDE_STORY_NUM] = {
    {4, 0, 0, 0, 0, 1, 1, 4, 1, 0, 1, 3, 1},  // teppei
    {0, 0, 4, 0, 1, 1, 1, 4, 0, 1, 0, 3, 0},  // takeru
    {0, 0, 0, 3, 0, 0, 1, 4, 0, 0, 0, 3, 1},  // rei
    {0, 4, 0, 0, 1, 0, 1, 4, 0, 0, 0, 3, 1},  // naomi
    {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0},  // prologue
};
