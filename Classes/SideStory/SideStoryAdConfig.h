#pragma once
// Side-story advert settings: the piece table, the ticket records and the notice flag. Static
// functions only. Characters are 0-3, chapters 1-4: outside the table the lookups answer 0 or
// false and the record is not written.
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAdConfig {
public:
    // Ticket pieces that open the chapter; 0 where the chapter has no piece offer.
    static int getMaxPieceNum(int chara, _e_side_story_id side, int chapter);

    // "side_story_ticket_%s_%d_%d": 1 when the chapter was opened by ticket pieces.
    static void saveSideStoryTicketLockStatus(int chara, _e_side_story_id side, int chapter, bool unlocked);
    static bool isUnlockSideStoryTicketLockStatus(int chara, _e_side_story_id side, int chapter);

    // "side_story_is_show_ad_desc_popup": the explanation of the side-story reward movie
    // counts as shown.
    static bool isShowDescPopup();
    static void setShowDescPopup(bool shown);

    SideStoryAdConfig() = delete;
};

// Pieces per [character][side story][chapter - 1]: 3 for chapter 1 of a side story with more
// than one chapter, 5 for every other chapter the hero has. Only the first four entries of a
// row are ever read.
extern const int sideStoryMaxPieceTable[4][SIDE_STORY_NUM][SIDE_STORY_NUM];
