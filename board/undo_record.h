#pragma once
// What a move destroys, saved by Position::MakeMove for Position::UnmakeMove.

#include "board/types.h"

struct UndoRecord {
    MoveCode move = NoMove;     // written by the caller before MakeMove
    int32_t from = 0;           // square the mover left (not written for castling)
    int32_t capturedSlot = NoCapture;
    int32_t capturedType = 0;   // written only when something was captured
    uint32_t castle = 0;        // Position::castle before the move
    uint32_t ep = 0;            // Position::ep before the move
    uint64_t code = 0;          // Position::code before the move
    uint32_t pawnCode = 0;      // Position::pawnCode before the move
};
