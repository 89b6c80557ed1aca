#pragma once
// Small inline steps shared by make and unmake: flipping a piece's bits in
// the plain and reversed sets, and the per-side counters.

#include "board/keys.h"
#include "board/position.h"

// Flips the squares of `plain` (and their mirror `mirror` in the reversed
// sets) in the sets of one type and in the side's all-pieces sets.
inline void TogglePiece(Position& pos, int32_t side, uint32_t type, Bitboard plain,
                        Bitboard mirror) {
    pos.pieces[side][type] ^= plain;
    pos.reversed[side][type] ^= mirror;
    pos.pieces[side][AllPieces] ^= plain;
    pos.reversed[side][AllPieces] ^= mirror;
}

// Flips a move from -> to of one piece.
inline void TogglePieceMove(Position& pos, int32_t side, uint32_t type, int32_t from,
                            int32_t to) {
    TogglePiece(pos, side, type, SquareMask[from] | SquareMask[to],
                ReversedSquareMask[from] | ReversedSquareMask[to]);
}

template <int32_t S>
inline int32_t& MaterialOf(Position& pos) {
    if constexpr (S == White) return pos.wmaterial;
    else return pos.bmaterial;
}

template <int32_t S>
inline int32_t& PawnCountOf(Position& pos) {
    if constexpr (S == White) return pos.wpmaterial;
    else return pos.bpmaterial;
}

// Piece term of the key.
inline uint64_t PieceKey(int32_t square, int32_t side, uint32_t type) {
    return ZobristTable[square][side * 8 + static_cast<int32_t>(type)];
}
