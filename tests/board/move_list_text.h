#pragma once
// Readable move lists for the generator tests: "e2e4", promotions with the
// lower-case piece letter ("c7c8q"), en-passant captures with "ep", castling
// as "O-O" and "O-O-O". Read from the position before the moves are made.

#include <string>
#include <vector>

#include "board/position.h"

inline std::string SquareText(int32_t square) {
    return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

inline std::string MoveCodeText(const Position& pos, MoveCode move) {
    const uint32_t low = MoveLowByte(move);
    if (low == 255) return "none";
    if (low == ShortCastleCode) return "O-O";
    if (low == LongCastleCode) return "O-O-O";
    const int32_t from = static_cast<int32_t>(pos.slotSquare[pos.side][MoveSlot(move)]);
    std::string text = SquareText(from) + SquareText(MoveDestination(move));
    if (low & PromotionBit) {
        constexpr char Letters[8] = {'?', '?', '?', 'b', 'n', 'r', 'q', '?'};
        text += Letters[PromotedType(move)];
    } else if (low & EnPassantBit) {
        text += "ep";
    }
    return text;
}

inline std::string MoveListText(const Position& pos, const MoveCode* list, int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += MoveCodeText(pos, list[i]);
    }
    return text;
}

inline std::string CapturesText(const Position& pos) {
    MoveCode list[MaxMoves];
    return MoveListText(pos, list, pos.GenerateCaptures(list));
}

inline std::string QuietText(const Position& pos) {
    MoveCode list[MaxMoves];
    return MoveListText(pos, list, pos.GenerateQuietMoves(list));
}
