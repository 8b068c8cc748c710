/*
 * Looks up how many ticket pieces a side-story chapter needs and keeps two kinds of saved setting:
 * one unlock record per hero, side story and chapter, and a single notice flag. The lookups and
 * the record writer pass through inTable before an array is indexed or a key is built.
 */
#include "Classes/SideStory/SideStoryAdConfig.h"

#include <cstdio>
#include <string>

#include "Classes/foundation/StoryTables.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

#define P4 {3, 5, 5, 5}
// A short list leaves the remaining entries at zero, so a three-chapter story answers 0 for
// chapter 4. For hero 1 and side story 2, chapter 1 gives 3 and chapter 4 gives 5.
#define P3 {3, 5, 5}
#define P1 {5}
#define P0 {0}
const int sideStoryMaxPieceTable[4][SIDE_STORY_NUM][SIDE_STORY_NUM] = {
    {P4, P0, P0, P0, P0, P1, P1, P4, P1, P0, P1, P3, P1},  // teppei
    {P0, P0, P4, P0, P1, P1, P1, P4, P0, P1, P0, P3, P0},  // takeru
    {P0, P0, P0, P3, P0, P0, P1, P4, P0, P0, P0, P3, P1},  // rei
    {P0, P4, P0, P0, P1, P0, P1, P4, P0, P0, P0, P3, P1},  // naomi
};
#undef P4
#undef P3
#undef P1
#undef P0

namespace {

constexpr const char* kShowDescPopupKey = "side_story_is_show_ad_desc_popup";

// Addresses outside the table read 0 and write nothing rather than reach past the arrays.
bool inTable(int chara, _e_side_story_id side, int chapter) {
    return chara >= 0 && chara < 4 && side >= 0 && side < SIDE_STORY_NUM && chapter >= 1 &&
           chapter <= SIDE_STORY_CHAPTER_MAX;
}

std::string ticketKey(int chara, _e_side_story_id side, int chapter) {
    char key[80];
    std::snprintf(key, sizeof key, "side_story_ticket_%s_%d_%d", g_character_names[chara], static_cast<int>(side),
                  chapter);
    return key;
}

}  // namespace

int SideStoryAdConfig::getMaxPieceNum(int chara, _e_side_story_id side, int chapter) {
    return inTable(chara, side, chapter) ? sideStoryMaxPieceTable[chara][side][chapter - 1] : 0;
}

void SideStoryAdConfig::saveSideStoryTicketLockStatus(int chara, _e_side_story_id side, int chapter, bool unlocked) {
    if (!inTable(chara, side, chapter)) return;
    SettingsStore::getInstance()->setIntegerForKey(ticketKey(chara, side, chapter), unlocked ? 1 : 0);
}

bool SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(int chara, _e_side_story_id side, int chapter) {
    // The range check must stay on the left: it stops ticketKey from indexing the hero names with
    // a bad number. A record never written reads as locked.
    return inTable(chara, side, chapter) &&
           SettingsStore::getInstance()->getIntegerForKey(ticketKey(chara, side, chapter), 0) != 0;
}

bool SideStoryAdConfig::isShowDescPopup() {
    return SettingsStore::getInstance()->getBoolForKey(kShowDescPopupKey, false);
}

void SideStoryAdConfig::setShowDescPopup(bool shown) {
    SettingsStore::getInstance()->setBoolForKey(kShowDescPopupKey, shown);
}
