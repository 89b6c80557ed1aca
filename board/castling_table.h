#pragma once
// Fixed squares and rights of the four castlings, and the rights a move can
// cost: make and unmake read these instead of branching on colour and kind.

#include "board/types.h"

struct CastlingStep {
    int32_t kingFrom;
    int32_t kingTo;
    int32_t rookFrom;
    int32_t rookTo;
    int32_t rookSlot;
};

// By side, then 0 short, 1 long.
constexpr CastlingStep CastlingSteps[2][2] = {
    {{E1, G1, H1, F1, ShortRookSlot}, {E1, C1, A1, D1, LongRookSlot}},
    {{E8, G8, H8, F8, ShortRookSlot}, {E8, C8, A8, D8, LongRookSlot}},
};

// Both rights of a side.
constexpr uint32_t SideRights[2] = {WhiteShortRight | WhiteLongRight,
                                    BlackShortRight | BlackLongRight};

// Rights a side loses when its piece of a slot moves, for White; shift left
// by two for Black. The king costs both, the corner rooks their own one.
constexpr uint32_t SlotRights[16] = {
    WhiteShortRight | WhiteLongRight, 0, 0, 0, 0, WhiteLongRight, WhiteShortRight, 0,
    0, 0, 0, 0, 0, 0, 0, 0};

// The right whose rook starts on a corner square (0 elsewhere): a capture
// there costs the owner that right.
constexpr uint32_t CornerRightOf(int32_t square) {
    return square == A1 ? WhiteLongRight
         : square == H1 ? WhiteShortRight
         : square == A8 ? BlackLongRight
         : square == H8 ? BlackShortRight
                        : 0u;
}

struct CornerRightTable {
    uint32_t right[64];
    constexpr CornerRightTable() : right() {
        for (int32_t square = 0; square < 64; ++square) right[square] = CornerRightOf(square);
    }
};
constexpr CornerRightTable CornerRights{};

// The squares directly beside a square on its rank, where a pawn that could
// take en passant would stand.
struct BesideTable {
    Bitboard mask[64];
    constexpr BesideTable() : mask() {
        for (int32_t square = 0; square < 64; ++square) {
            Bitboard set = 0;
            if (FileOf(square) != 0) set |= Bitboard{1} << (square - 1);
            if (FileOf(square) != 7) set |= Bitboard{1} << (square + 1);
            mask[square] = set;
        }
    }
};
constexpr BesideTable BesideSquares{};
