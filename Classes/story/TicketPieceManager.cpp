/*
 * Adds pieces to the stored count and exchanges full sets for hearts in addPiece(), the one place
 * here that calls TicketManager. The set size is asked for on each addition, so a changed
 * configuration applies from the next one. setPieceNum() and reset() store a count without
 * exchanging anything.
 */
#include "Classes/story/TicketPieceManager.h"

#include <algorithm>
#include <climits>

#include "Classes/foundation/AppConfig.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

const char* const kPieceNumKey = "ticket_piece_num";

int readPieceNum() { return SettingsStore::getInstance()->getIntegerForKey(kPieceNumKey, 0); }

// Pieces per owned heart, from the remote configuration; 0 when it has none.
int maxPieceNum() { return AppConfig::getInstance()->getInt("piece", "max_piece_num", nullptr); }

}  // namespace

TicketPieceManager* TicketPieceManager::getInstance() {
    static TicketPieceManager* instance = [] {
        auto* manager = new TicketPieceManager();
        manager->load();
        // Called on the new object itself, since getInstance() would re-enter the initialisation
        // still in progress.
        manager->addPiece(0);
        return manager;
    }();
    return instance;
}

int TicketPieceManager::addPiece(int n) {
    long long pieces = static_cast<long long>(readPieceNum()) + n;
    long long hearts = 0;
    int size = maxPieceNum();
    // The size test comes first and also keeps the division below from dividing by 0. With sets of
    // 10, 8 stored pieces plus 15 make 23: 2 hearts are added and 3 pieces stay.
    if (size >= 1 && pieces >= size) {
        hearts = std::min<long long>(pieces / size, INT_MAX);
        pieces -= hearts * size;
        TicketManager::getInstance()->addTicket(static_cast<int>(hearts), true);
    }
    // A negative n that takes more than there is leaves 0, without the message setPieceNum() logs.
    _pieceNum = static_cast<int>(std::clamp<long long>(pieces, 0, INT_MAX));
    save();
    return static_cast<int>(hearts);
}

int TicketPieceManager::getPieceNum() {
    _pieceNum = readPieceNum();
    return _pieceNum;
}

void TicketPieceManager::setPieceNum(int n) {
    if (n < 0) log("TicketPieceManager::setPieceNum: %d pieces is below 0; stored 0", n);
    _pieceNum = std::max(n, 0);
    save();
}

void TicketPieceManager::load() { _pieceNum = readPieceNum(); }

void TicketPieceManager::save() {
    SettingsStore::getInstance()->setIntegerForKey(kPieceNumKey, _pieceNum);
    log("#### TicketPieceManager::save() m_ticket_num=%d", _pieceNum);
}

void TicketPieceManager::reset() {
    _pieceNum = 0;
    save();
}
