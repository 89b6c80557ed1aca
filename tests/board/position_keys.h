/*
 * Compares the reversed copies, the slots and the board with the bitboards, side by side and
 * read-only, and returns false at the first mismatch without telling which one it was.
 */
#pragma once
// Agreement of the three piece representations of a position; the keys
// computed from scratch come from move_state_checks.h.

#include <cstdint>

#include "board/keys.h"
#include "board/position.h"
#include "move_state_checks.h"

// Bitboards, reversed copies, board and slots agree with each other.
inline bool RepresentationsAgree(const Position& pos) {
    for (int32_t s = 0; s < 2; ++s) {
        uint64_t all = 0;
        for (int32_t type = King; type <= Queen; ++type) all |= pos.pieces[s][type];
        if (all != pos.pieces[s][AllPieces]) return false;
        for (int32_t type = 0; type <= Queen; ++type) {
            uint64_t mirrored = 0;
            for (int32_t square = 0; square < 64; ++square) {
                // Square n becomes 63 - n in the reversed copy, so a1 (0) maps to h8 (63).
                if (pos.pieces[s][type] & SquareMask[square]) mirrored |= ReversedSquareMask[square];
            }
            if (mirrored != pos.reversed[s][type]) return false;
        }
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            const uint32_t type = pos.slotType[s][slot];
            // A captured piece's slot keeps its old square, so that entry must not be compared.
            if (type >= UnusedSlot) continue;
            const uint32_t square = pos.slotSquare[s][slot];
            if (!(pos.pieces[s][type] & SquareMask[square]) || pos.board[square] != static_cast<uint32_t>(slot)) {
                return false;
            }
        }
    }
    const uint64_t occupied = pos.pieces[White][AllPieces] | pos.pieces[Black][AllPieces];
    for (int32_t square = 0; square < 64; ++square) {
        // Only empty squares are tested: a piece that found no free slot stays on the bitboards
        // while its board entry is EmptySquare.
        if (!(occupied & SquareMask[square]) && pos.board[square] != EmptySquare) return false;
    }
    return true;
}
