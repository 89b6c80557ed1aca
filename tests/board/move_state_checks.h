#pragma once
// Checks shared by the make/unmake and move-text tests: keys and counters
// recomputed from the piece slots, and a field-by-field comparison.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/keys.h"
#include "board/position.h"

// Position::code recomputed from the slots, the en-passant square, the
// rights and the side to move.
inline uint64_t CodeFromSlots(const Position& pos) {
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

inline uint32_t PawnCodeFromSlots(const Position& pos) {
    uint32_t key = 0;
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            if (pos.slotType[s][slot] == static_cast<uint32_t>(Pawn)) key ^= PawnKeyTable[pos.slotSquare[s][slot]];
        }
    }
    return key;
}

// Empty when keys, counters and the three piece representations agree with
// the slots; otherwise the first disagreement.
inline std::string SlotsDisagreement(const Position& pos) {
    if (pos.code != CodeFromSlots(pos)) return "code";
    if (pos.pawnCode != PawnCodeFromSlots(pos)) return "pawnCode";
    Bitboard occupied = 0;
    for (int32_t s = 0; s < 2; ++s) {
        Bitboard sets[7] = {};
        int32_t material = 0;
        int32_t pawns = 0;
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            const uint32_t type = pos.slotType[s][slot];
            if (type >= UnusedSlot) continue;
            const uint32_t square = pos.slotSquare[s][slot];
            sets[type] |= SquareMask[square];
            sets[AllPieces] |= SquareMask[square];
            if (pos.board[square] != static_cast<uint32_t>(slot)) return "board at slot square";
            if (type == static_cast<uint32_t>(Pawn)) ++pawns;
            else if (type != static_cast<uint32_t>(King)) material += MaterialPoints[type];
        }
        for (int32_t type = 0; type < 7; ++type) {
            if (pos.pieces[s][type] != sets[type]) return "pieces";
            Bitboard mirrored = 0;
            for (int32_t square = 0; square < 64; ++square) {
                if (sets[type] & SquareMask[square]) mirrored |= ReversedSquareMask[square];
            }
            if (pos.reversed[s][type] != mirrored) return "reversed";
        }
        if (material != (s == White ? pos.wmaterial : pos.bmaterial)) return "material";
        if (pawns != (s == White ? pos.wpmaterial : pos.bpmaterial)) return "pawn count";
        occupied |= sets[AllPieces];
    }
    for (int32_t square = 0; square < 64; ++square) {
        if (!(occupied & SquareMask[square]) && pos.board[square] != EmptySquare) return "board at empty square";
    }
    return "";
}

// Empty when every field is bit for bit equal; otherwise the field's name.
inline std::string FieldDifference(const Position& a, const Position& b) {
#define KESTRADA_SAME_FIELD(f) \
    if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) return #f
    KESTRADA_SAME_FIELD(pieces);
    KESTRADA_SAME_FIELD(reversed);
    KESTRADA_SAME_FIELD(slotSquare);
    KESTRADA_SAME_FIELD(slotType);
    KESTRADA_SAME_FIELD(wmaterial);
    KESTRADA_SAME_FIELD(bmaterial);
    KESTRADA_SAME_FIELD(wpmaterial);
    KESTRADA_SAME_FIELD(bpmaterial);
    KESTRADA_SAME_FIELD(castle);
    KESTRADA_SAME_FIELD(ep);
    KESTRADA_SAME_FIELD(board);
    KESTRADA_SAME_FIELD(code);
    KESTRADA_SAME_FIELD(pawnCode);
    KESTRADA_SAME_FIELD(side);
#undef KESTRADA_SAME_FIELD
    return "";
}

inline int32_t SquareOf(const char* name) { return (name[0] - 'a') + 8 * (name[1] - '1'); }

// The code of a plain move of whatever piece stands on `from`.
inline MoveCode PlainMove(const Position& pos, const char* from, const char* to) {
    return MakeMoveCode(pos.board[SquareOf(from)], SquareOf(to));
}
