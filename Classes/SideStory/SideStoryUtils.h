#pragma once
// What the rest of the game asks about the side stories: folder names, which heroes have each
// one, the chapter lock queries, and the notice that may follow the end of a main or event
// story. Free functions over the built-in tables and the settings store; every chapter a hero
// has is open. Side-story arguments are 0-12 (callers pass valid ids); hero arguments 0-3.
// Rendering thread only.
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryArasuziPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"

// The ordered lists of side stories (createSideStoryList).
enum _e_side_story_list_type : int {
    E_SIDE_STORY_LIST_TYPE_PARTS_UNLOCK_FIRST = 0,
    E_SIDE_STORY_LIST_TYPE_ALL_UNLOCK_FIRST = 1,
    E_SIDE_STORY_LIST_TYPE_ALL_LOCK_FIRST = 2,
    E_SIDE_STORY_LIST_TYPE_HAS_LOCK_FIRST = 3,
    E_SIDE_STORY_LIST_TYPE_HAS_UNLOCK_FIRST = 4,
};

// Lock-state numbers of a hero's side story or of a side story over its heroes.
constexpr int SIDE_STORY_LOCK_STATE_ALL_LOCK = 1;
constexpr int SIDE_STORY_LOCK_STATE_ALL_UNLOCK = 2;
constexpr int SIDE_STORY_LOCK_STATE_PARTS_UNLOCK = 3;

// The still numbers that reading the chapter opens ("1", or ""); "" for a hero outside 0-4 or
// a chapter outside 1-4.
std::string getOpenSideStoryStillNumbers(int chara_id, int side, int chapter);

// Folder number 1-13 (id + 1) and back: 1-13 give 0-12, any other number 0.
int getSideStoryDirectoryId(_e_side_story_id side);
int getSideStoryId(int directory);
// "side%d" with the folder number: the story-type folder of side-story scripts.
std::string makeSideStoryDirString(_e_side_story_id side);

// Offered now: its month entry is 0 (all year, as every entry is) or the clock's month.
bool isEnableSideStory(_e_side_story_id side);
// The hero (0-3) has the side story; false for other heroes.
bool isEnableSideStoryCharaId(_e_side_story_id side, int chara_id);
// At most one of the four heroes has it.
bool isEnableSideStorySingleChara(_e_side_story_id side);
// The first hero, in the order 0-3, that has it; -1 when none has.
int getEnableSideStorySingleCharaId(_e_side_story_id side);

// Chapter locks (hero 0-3): a chapter is open when it is one of the hero's chapters.
bool isUnlockSideStory(int chara_id, _e_side_story_id side, int chapter);
// Test seam: replaces the answer of isUnlockSideStory (null restores the tables' answer).
using SideStoryChapterOpenFunc = bool (*)(int chara_id, _e_side_story_id side, int chapter);
void setSideStoryChapterOpenForTest(SideStoryChapterOpenFunc open);

// In the summaries a chapter counts as unlocked when it is open or its ticket record is set.
// No chapter of the hero is unlocked; true for a hero without the side story.
bool isAllLockSideStory(int chara_id, _e_side_story_id side);
// Every chapter of the hero is unlocked; true for a hero without the side story.
bool isAllUnlockSideStory(int chara_id, _e_side_story_id side);
// The hero's lock-state number: 2 all unlocked, else 1 all locked, else 3.
int getLockState(_e_side_story_id side, int chara_id);
// Over heroes 0-3, on its own scale: 2 every hero all locked, else 1 every hero all unlocked,
// else 3 (a hero without the side story counts as both).
int getLockStateSideStory(_e_side_story_id side);
// The side story's lock-state number: the summary's 2 gives 1, 1 gives 2, 3 stays 3.
int getLockState(_e_side_story_id side);

// The side-story ids in the order of the list type; empty for a type outside 0-4.
std::vector<int> createSideStoryList(int type);
// Append matching ids 0-12 in ascending order.
void addPartsUnlockSideStory(std::vector<int>& list);
void addAllUnlockSideStory(std::vector<int>& list);
void addAllLockSideStory(std::vector<int>& list);
void addHasLockSideStory(std::vector<int>& list);
void addHasUnlockSideStory(std::vector<int>& list);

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
// days and no story left for today ("heart_stock_num" 0): the first time, shows the movie
// notice and records it; later, once the day counter is at least 3, shows the synopsis of a
// side story picked up now that is locked for every hero (else one partly unlocked), chosen at
// random, with its go-to button and `listener`. Either resets the day counter and answers
// true; otherwise nothing is shown and the answer is false. `side` receives the side story
// whose synopsis was shown, else -1.
bool showSideStoryDescPopupIfNeed(SideStoryArasuziPopupListener* listener, _e_side_story_id& side);
