#pragma once
// The static exchange evaluation of one capture in the current position, set
// up the same way for the move picker and the quiescence search.

#include <cstdint>

#include "board/position.h"
#include "board/types.h"

// Points of the enemy piece on the square; 0 when the square is empty.
inline int32_t PointsOnSquare(const Position& pos, int32_t square) {
    const uint32_t slot = pos.board[square];
    if (slot >= EmptySquare) return 0;
    return MaterialPoints[pos.slotType[pos.side ^ 1][slot] & 7];
}

// A promotion to anything but a queen: never worth an exchange.
constexpr bool IsUnderPromotion(MoveCode move) {
    return (MoveLowByte(move) & PromotionBit) != 0 && PromotedType(move) != Queen;
}

// What a capture wins at once: the piece it takes, plus what a pawn gains by
// becoming a queen; an en passant capture wins a pawn.
inline int32_t FirstGain(const Position& pos, MoveCode move) {
    const uint32_t low = MoveLowByte(move);
    if (low < SlotCount) return PointsOnSquare(pos, MoveDestination(move));
    if ((low & PromotionBit) != 0) {
        return MaterialPoints[Queen] - MaterialPoints[Pawn] + PointsOnSquare(pos, MoveDestination(move));
    }
    return MaterialPoints[Pawn];
}

// Exchange result, in points, of a plain capture, a queen promotion or an en
// passant capture whose FirstGain is given.
int32_t CaptureExchange(const Position& pos, MoveCode move, int32_t firstGain);
