// Tool commands on the search tree: the quiescence score and the root move
// order of the game's position, and the perft leaf count.

#include <cinttypes>
#include <cstdio>

#include "board/position.h"
#include "platform/clock.h"
#include "search/hash_table.h"
#include "search/search_tree.h"

int32_t SearchTree::QEval() {
    // Reported from White's view whichever side is to move, as "eval" is.
    const int32_t sign = pos->side == White ? 1 : -1;
    return sign * Quiesce(sign, -InfiniteScore, InfiniteScore, 0);
}

void SearchTree::ListMoveOrder() {
    PickerState& picker = pickers[0];
    picker.checkKind = pos->InCheck(static_cast<int32_t>(pos->side));
    picker.ttEntry = hashTable != nullptr ? hashTable->Probe(pos->code, rootPly) : nullptr;
    picker.stage = 0;
    MoveCode move = NoMove;
    while (NextMove(move, 0) != 0) {
        char text[8] = "";
        pos->MoveToText(move, text);
        char line[64];
        std::snprintf(line, sizeof line, "%s (%d)\n", text, picker.stage);
        std::fputs(line, stdout);
    }
}

void SearchTree::Perft(Position* position, int32_t perftDepth) {
    pos = position;
    std::fputs("Startintg perft...\n", stdout);
    nodes = 0;
    const int32_t t0 = ElapsedMs();
    PerftCount(perftDepth);
    const int32_t t1 = ElapsedMs();
    char line[128];
    std::snprintf(line, sizeof line, "...nodes=%" PRIu64 " time=%4.2f sec\n", nodes,
                  static_cast<double>(t1 - t0) / 1000.0);
    std::fputs(line, stdout);
}

void SearchTree::PerftCount(int32_t perftDepth) {
    // Depth 0 (or less) counts the position itself.
    if (perftDepth <= 0) {
        ++nodes;
        return;
    }
    const int32_t mover = static_cast<int32_t>(pos->side);
    MoveCode list[MaxMoves];
    const int32_t count = pos->GenerateMoves(list, pos->InCheck(mover));
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        pos->MakeMove(record);
        if (pos->InCheck(mover) == NotAttacked) PerftCount(perftDepth - 1);
        pos->UnmakeMove(record);
    }
}
