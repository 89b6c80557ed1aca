#pragma once
// Keys of a position computed from its pieces alone, for checking the keys
// that set-up and moves keep incrementally.

#include <cstdint>

#include "board/keys.h"
#include "board/position.h"

inline uint64_t KeyFromScratch(const Position& pos) {
    uint64_t key = 0;
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            const uint32_t type = pos.slotType[s][slot];
            if (type < UnusedSlot) key ^= ZobristTable[pos.slotSquare[s][slot]][s * 8 + static_cast<int32_t>(type)];
        }
    }
    if (pos.ep != 0) key ^= ZobristTable[pos.ep][0];
    for (int32_t bit = 0; bit < 4; ++bit) {
        if (pos.castle & (1u << bit)) key ^= CastleKeys[bit];
    }
    return pos.side == White ? ~key : key;
}

inline uint32_t PawnKeyFromScratch(const Position& pos) {
    uint32_t key = 0;
    for (int32_t square = 0; square < 64; ++square) {
        if ((pos.pieces[White][Pawn] | pos.pieces[Black][Pawn]) & SquareMask[square]) key ^= PawnKeyTable[square];
    }
    return key;
}

// Bitboards, reversed copies, board and slots agree with each other.
inline bool RepresentationsAgree(const Position& pos) {
    for (int32_t s = 0; s < 2; ++s) {
        uint64_t all = 0;
        for (int32_t type = King; type <= Queen; ++type) all |= pos.pieces[s][type];
        if (all != pos.pieces[s][AllPieces]) return false;
        for (int32_t type = 0; type <= Queen; ++type) {
            uint64_t mirrored = 0;
            for (int32_t square = 0; square < 64; ++square) {
                if (pos.pieces[s][type] & SquareMask[square]) mirrored |= ReversedSquareMask[square];
            }
            if (mirrored != pos.reversed[s][type]) return false;
        }
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            const uint32_t type = pos.slotType[s][slot];
            if (type >= UnusedSlot) continue;
            const uint32_t square = pos.slotSquare[s][slot];
            if (!(pos.pieces[s][type] & SquareMask[square]) || pos.board[square] != static_cast<uint32_t>(slot)) {
                return false;
            }
        }
    }
    const uint64_t occupied = pos.pieces[White][AllPieces] | pos.pieces[Black][AllPieces];
    for (int32_t square = 0; square < 64; ++square) {
        if (!(occupied & SquareMask[square]) && pos.board[square] != EmptySquare) return false;
    }
    return true;
}
