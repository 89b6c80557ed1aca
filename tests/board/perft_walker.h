#pragma once
// The leaf count the engine's perft command makes: generate with the check
// kind of the side to move, make, drop moves that leave the mover's king
// attacked, unmake.

#include <cstdint>

#include "board/position.h"

inline uint64_t CountLeaves(Position& pos, int32_t depth) {
    if (depth == 0) return 1;
    MoveCode list[MaxMoves];
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(static_cast<int32_t>(pos.side)));
    const int32_t mover = static_cast<int32_t>(pos.side);
    uint64_t leaves = 0;
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        pos.MakeMove(record);
        if (pos.InCheck(mover) == 0) leaves += CountLeaves(pos, depth - 1);
        pos.UnmakeMove(record);
    }
    return leaves;
}
