#pragma once
// Side-story ticket pieces: one count per hero (0-3), side story (0-12) and chapter (1-4),
// 208 in all, kept in memory and under "side_story_ticket_piece_num_<hero>_<side>_<chapter>".
//
// A process-wide singleton, built by the first getInstance() with every count read from the
// settings store, and never freed. The splash asks for it at every launch, so the counts are
// loaded before any screen reads them.
//
// Rendering thread only.
#include <string>

#include "Classes/SideStory/SideStoryTables.h"
#include "engine/base/Ref.h"

class SideStoryTicketPieceManager : public zorvi::Ref {
public:
    static constexpr int CHARA_NUM = 4;
    static constexpr int CHAPTER_NUM = 4;

    static SideStoryTicketPieceManager* getInstance();

    // Reads every one of the 208 piece keys (default 0) into memory, whether or not the
    // chapter has a piece offer.
    void load();

    // The count held in memory; 0 for an address outside the table.
    int getPieceNum(int chara, _e_side_story_id side, int chapter) const;
    // Sets the count and stores it; nothing happens for an address outside the table.
    void setPieceNum(int chara, _e_side_story_id side, int chapter, int count);
    // Stores the count held in memory under its key.
    void save(int chara, _e_side_story_id side, int chapter);

    // Adds pieces to a chapter with a piece offer (none: false, nothing written). The count is
    // not capped; once it reaches the offer the ticket record is stored (before the count) and
    // the answer is true, also for a chapter opened before.
    bool addPiece(int chara, _e_side_story_id side, int chapter, int count);
    // Pieces still missing: 0 without an offer or once the offer is reached.
    int getNeetToUnlockPieceNum(int chara, _e_side_story_id side, int chapter) const;
    // Every count to 0, in memory and under each of the 208 keys (hero, side story, chapter).
    void reset();

    // "side_story_ticket_piece_num_%s_%d_%d" for the hero's identifier, the side story and
    // the chapter; empty for an address outside the table.
    static std::string pieceKey(int chara, int side, int chapter);

    static SideStoryTicketPieceManager* m_instance;

private:
    SideStoryTicketPieceManager() = default;

    int m_pieces[CHARA_NUM][SIDE_STORY_NUM][CHAPTER_NUM] = {};
};
