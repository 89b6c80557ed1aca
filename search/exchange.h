#pragma once
// The static exchange evaluation of one capture in the current position, set
// up the same way for the move picker and the quiescence search.

#include <cstdint>

#include "board/position.h"
#include "board/types.h"
#include "search/search_tree.h"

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
// passant capture whose FirstGain is given. Inline: the quiescence search
// scores every capture of every node with it.
inline int32_t CaptureExchange(const Position& pos, MoveCode move, int32_t firstGain) {
    const int32_t side = static_cast<int32_t>(pos.side);
    const int32_t to = MoveDestination(move);
    const uint32_t low = MoveLowByte(move);
    uint32_t own = pos.CountAttackers(to, side);
    const uint32_t enemy = pos.CountAttackers(to, side ^ 1);
    // Only a plain mover leaves its side's count; for a promotion or an en
    // passant capture the count stays whole.
    int32_t onSquare = MaterialPoints[Pawn];
    if (low < SlotCount) {
        const uint32_t type = pos.slotType[side][low] & 7;
        onSquare = MaterialPoints[type];
        own -= static_cast<uint32_t>(AttackerWeights[type < 7 ? type : 0]);
    } else if ((low & PromotionBit) != 0) {
        onSquare = MaterialPoints[Queen];
    }
    return SearchTree::ExchangeScore(static_cast<int16_t>(firstGain), onSquare, static_cast<uint16_t>(own),
                                     static_cast<uint16_t>(enemy));
}
