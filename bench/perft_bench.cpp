// Leaf-count speed of generation, make, check test and unmake: the start
// position to depth 6 and "Kiwipete" to depth 5, or to the depths given as
// arguments (0 skips a position). Prints nodes, time and nodes per second.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "board/bitboard_tables.h"
#include "board/position.h"

namespace {

uint64_t CountLeaves(Position& pos, int32_t depth) {
    MoveCode list[MaxMoves];
    const int32_t mover = static_cast<int32_t>(pos.side);
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(mover));
    uint64_t leaves = 0;
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        pos.MakeMove(record);
        if (pos.InCheck(mover) == 0) leaves += depth > 1 ? CountLeaves(pos, depth - 1) : 1;
        pos.UnmakeMove(record);
    }
    return leaves;
}

void Run(const char* name, const char* fen, int32_t depth, uint64_t expected) {
    Position pos(fen);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t nodes = depth > 0 ? CountLeaves(pos, depth) : 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-9s depth %" PRId32 ": nodes %" PRIu64 "  time %.3f s  %.1f Mnps%s\n", name, depth, nodes,
                seconds, seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0,
                expected == 0 || nodes == expected ? "" : "  (WRONG COUNT)");
}

}  // namespace

int main(int argc, char** argv) {
    InitBitboardTables();
    const int32_t startDepth = argc > 1 ? std::atoi(argv[1]) : 6;
    const int32_t kiwipeteDepth = argc > 2 ? std::atoi(argv[2]) : 5;
    if (startDepth > 0) Run("start", StartFen, startDepth, startDepth == 6 ? 119060324 : 0);
    if (kiwipeteDepth > 0) {
        Run("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", kiwipeteDepth,
            kiwipeteDepth == 5 ? 193690690 : 0);
    }
    return 0;
}
