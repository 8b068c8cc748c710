#pragma once
// Side-story queries the story scenes use: the script folder of a side story, its single
// hero, and the notice that may follow the end of a main or event story.
#include <string>

#include "Classes/SideStory/SideStoryTables.h"

class SideStoryArasuziPopupListener;

// "side%d" with the side story's folder number (id + 1): the story folder of its scripts.
std::string makeSideStoryDirString(_e_side_story_id side_story_id);
// True when fewer than two of the four heroes have the side story.
bool isEnableSideStorySingleChara(_e_side_story_id side_story_id);
// The first hero 0-3 that has the side story; -1 when none has.
int getEnableSideStorySingleCharaId(_e_side_story_id side_story_id);

// The notice after a main or event story that showed no other popup. Sets `side` to -1 and
// answers whether it showed a popup. The notices themselves (the side-story movie notice and
// the synopsis) come with the side-story screens; until then it shows nothing and answers
// false, which is what it answers on every story end but one.
bool showSideStoryDescPopupIfNeed(SideStoryArasuziPopupListener* listener, _e_side_story_id& side);
