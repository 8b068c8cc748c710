#pragma once
// What the rest of the game asks about the side stories: folder names, which heroes have each
// one, the chapter lock queries, and the notice that may follow the end of a main or event
// story. Free functions over the built-in tables and the settings store; every chapter a hero
// has is open. Side-story arguments are 0-12 (callers pass valid ids); hero arguments 0-3.
// Rendering thread only.
#include <string>

#include "Classes/SideStory/SideStoryArasuziPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"

// Folder number 1-13 (id + 1) and back: 1-13 give 0-12, any other number 0.
int getSideStoryDirectoryId(_e_side_story_id side);
int getSideStoryId(int directory);
// "side%d" with the folder number: the story-type folder of side-story scripts.
std::string makeSideStoryDirString(_e_side_story_id side);

// Offered now: every side story is offered all year.
bool isEnableSideStory(_e_side_story_id side);
// The hero (0-3) has the side story; false for other heroes.
bool isEnableSideStoryCharaId(_e_side_story_id side, int chara_id);
// At most one of the four heroes has it.
bool isEnableSideStorySingleChara(_e_side_story_id side);
// The first hero, in the order 0-3, that has it; -1 when none has.
int getEnableSideStorySingleCharaId(_e_side_story_id side);

// Chapter locks (hero 0-3): a chapter is open when it is one of the hero's chapters.
bool isUnlockSideStory(int chara_id, _e_side_story_id side, int chapter);
// No chapter of the hero is open; true for a hero without the side story.
bool isAllLockSideStory(int chara_id, _e_side_story_id side);
// Every chapter of the hero is open; true for a hero without the side story.
bool isAllUnlockSideStory(int chara_id, _e_side_story_id side);

// "side_story_view_status_%d" (side-story id): the side story has been viewed in the album.
bool isViewSideStoryStatus(_e_side_story_id side);
void setViewSideStoryStatus(_e_side_story_id side, bool viewed);
// The number of side stories offered now and not viewed yet (0-13): the title's badge.
int getNewSideStoryStatusNo();

// "side_show_notify_popup_after_count": new days counted since the last after-story notice.
int getShowSideStoryNotifyPopupAfterCount();
void setShowSideStoryNotifyPopupAfterCount(int count);
// One new day: counts it when "continue_login_days" is at least 3 and the movie notice has
// been shown.
void updateShowSideStoryNotifyPopupAfterCount();

// The end of a main or event episode that showed no other popup. With at least three login
// days, no story left for today ("heart_stock_num" 0) and the movie notice not shown yet,
// shows that notice on the running scene, records it, resets the day counter and answers
// true. Otherwise answers false and shows nothing. `side` receives the side story whose
// synopsis was shown, else -1 (with every chapter open no synopsis is ever due).
bool showSideStoryDescPopupIfNeed(SideStoryArasuziPopupListener* listener, _e_side_story_id& side);
