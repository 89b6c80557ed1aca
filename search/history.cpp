// History scores and killer moves, trained by the search on quiet moves that
// cut off or improved a node.

#include <cstdint>
#include <cstring>

#include "search/search_tree.h"

namespace {

// History scores stop growing here, so a long analysis cannot overflow them
// and a quiet move's ordering score (history plus check and threat bonuses)
// stays well inside 32 bits.
constexpr int32_t HistoryLimit = 0x10000000;

}  // namespace

void SearchTree::ResetTables() {
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t ply = 0; ply < MaxPly; ++ply) {
            killer1[side][ply] = NoMove;
            killer2[side][ply] = NoMove;
        }
    }
    std::memset(history, 0, sizeof(history));
}

void SearchTree::UpdateHistory(MoveCode move, int32_t searchDepth, int32_t ply) {
    if (IsNoMove(move)) return;
    const int32_t side = static_cast<int32_t>(pos->side);
    const uint32_t type = pos->slotType[side][MoveSlot(move)] & 7;
    const int32_t to = MoveDestination(move) & 0x3f;

    const uint32_t bonus =
        static_cast<uint32_t>(searchDepth) * static_cast<uint32_t>(searchDepth) / 4;
    int32_t& entry = history[side][type < 7 ? type : 0][to];
    const int64_t raised = static_cast<int64_t>(entry) + bonus;
    entry = raised > HistoryLimit ? HistoryLimit : static_cast<int32_t>(raised);

    if (move != killer1[side][ply]) {
        killer2[side][ply] = killer1[side][ply];
        killer1[side][ply] = move;
    }
}
