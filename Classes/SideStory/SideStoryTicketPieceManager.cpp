/*
 * Keeps the ticket piece counts in an array that mirrors the settings store. load fills the array
 * once, reads are then served from memory, and each change is written through to its own key by
 * save. addPiece also compares the new count with the offer from SideStoryAdConfig and, when it is
 * reached, stores the ticket record that opens the chapter.
 */
#include "Classes/SideStory/SideStoryTicketPieceManager.h"

#include <cstdio>
#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Chapters count from 1 while the array starts at 0, hence the chapter - 1 at each access. Row 4,
// the prologue, is refused.
bool inTable(int chara, int side, int chapter) {
    return chara >= 0 && chara < SideStoryTicketPieceManager::CHARA_NUM && side >= 0 && side < SIDE_STORY_NUM &&
           chapter >= 1 && chapter <= SideStoryTicketPieceManager::CHAPTER_NUM;
}

}  // namespace

SideStoryTicketPieceManager* SideStoryTicketPieceManager::m_instance = nullptr;

SideStoryTicketPieceManager* SideStoryTicketPieceManager::getInstance() {
    if (!m_instance) {
        m_instance = new SideStoryTicketPieceManager();
        m_instance->load();
    }
    return m_instance;
}

std::string SideStoryTicketPieceManager::pieceKey(int chara, int side, int chapter) {
    if (!inTable(chara, side, chapter)) return std::string();
    // The fixed prefix takes 28 characters, the longest ending ("_12_4") 5 and the terminator 1,
    // which leaves 62 for the hero's name. A longer one would be cut, and different chapters could
    // then share a key.
    char key[96];
    std::snprintf(key, sizeof key, "side_story_ticket_piece_num_%s_%d_%d", g_character_names[chara], side, chapter);
    return key;
}

void SideStoryTicketPieceManager::load() {
    log("SideStoryTicketPieceManager::load");
    SettingsStore* settings = SettingsStore::getInstance();
    for (int chara = 0; chara < CHARA_NUM; ++chara) {
        for (int side = 0; side < SIDE_STORY_NUM; ++side) {
            for (int chapter = 1; chapter <= CHAPTER_NUM; ++chapter) {
                m_pieces[chara][side][chapter - 1] = settings->getIntegerForKey(pieceKey(chara, side, chapter), 0);
            }
        }
    }
}

int SideStoryTicketPieceManager::getPieceNum(int chara, _e_side_story_id side, int chapter) const {
    return inTable(chara, side, chapter) ? m_pieces[chara][side][chapter - 1] : 0;
}

void SideStoryTicketPieceManager::setPieceNum(int chara, _e_side_story_id side, int chapter, int count) {
    if (!inTable(chara, side, chapter)) return;
    m_pieces[chara][side][chapter - 1] = count;
    save(chara, side, chapter);
}

void SideStoryTicketPieceManager::save(int chara, _e_side_story_id side, int chapter) {
    if (!inTable(chara, side, chapter)) return;
    SettingsStore::getInstance()->setIntegerForKey(pieceKey(chara, side, chapter), m_pieces[chara][side][chapter - 1]);
}

bool SideStoryTicketPieceManager::addPiece(int chara, _e_side_story_id side, int chapter, int count) {
    // The array is indexed below without inTable, so the address must lie in the table whenever
    // this returns 1 or more.
    const int needed = SideStoryAdConfig::getMaxPieceNum(chara, side, chapter);
    if (needed < 1) return false;
    int& pieces = m_pieces[chara][side][chapter - 1];
    pieces += count;
    // With an offer of 3 and 2 pieces held, adding 1 answers true; adding another makes 4 and
    // answers true again.
    const bool opened = pieces >= needed;
    // The record first: a stop between the two writes leaves the chapter open rather than
    // its pieces spent.
    if (opened) SideStoryAdConfig::saveSideStoryTicketLockStatus(chara, side, chapter, true);
    save(chara, side, chapter);
    return opened;
}

int SideStoryTicketPieceManager::getNeetToUnlockPieceNum(int chara, _e_side_story_id side, int chapter) const {
    const int needed = SideStoryAdConfig::getMaxPieceNum(chara, side, chapter);
    if (needed <= 0) return 0;
    // An offer of 5 with 3 held gives 2; with 7 held the result is -2, returned as 0.
    const int missing = needed - getPieceNum(chara, side, chapter);
    return missing > 0 ? missing : 0;
}

// Clears the counts only: the ticket records are not touched, so chapters already opened by pieces
// stay open.
void SideStoryTicketPieceManager::reset() {
    for (int chara = 0; chara < CHARA_NUM; ++chara) {
        for (int side = 0; side < SIDE_STORY_NUM; ++side) {
            for (int chapter = 1; chapter <= CHAPTER_NUM; ++chapter) {
                setPieceNum(chara, static_cast<_e_side_story_id>(side), chapter, 0);
            }
        }
    }
}
