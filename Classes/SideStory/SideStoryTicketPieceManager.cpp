#include "Classes/SideStory/SideStoryTicketPieceManager.h"

#include <cstdio>
#include <string>

#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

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
