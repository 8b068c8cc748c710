#pragma once
// Heart pieces ("ticket_piece_num"), earned from reward movies: every full set of the
// configured size becomes one owned heart (TicketManager).
//
// A process-wide singleton, never freed; every read goes to the settings store. The count
// is never stored below 0. Rendering thread only.
#include "engine/base/Ref.h"

class TicketPieceManager : public zorvi::Ref {
public:
    // The first call also turns a stored count that already makes full sets into hearts.
    static TicketPieceManager* getInstance();

    // Adds n pieces, turns full sets into owned hearts, saves, and returns the hearts made.
    // A set size below 1 (no configuration) never converts.
    int addPiece(int n);
    int getPieceNum();
    void setPieceNum(int n);
    void load();
    void save();
    void reset();

    ~TicketPieceManager() override = default;

private:
    TicketPieceManager() = default;

    int _pieceNum = 0;
};
