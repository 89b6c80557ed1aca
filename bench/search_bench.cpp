// Fixed-depth search of the 65 built-in profile positions, each from a
// cleared state with thinking lines off: total nodes, time and nodes per
// second. Usage: search_bench [depth] (default 8: iterations 1 to 7).

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "engine/in_out.h"
#include "engine/test_positions.h"
#include "platform/clock.h"
#include "search/hash_table.h"
#include "search/pawn_hash_table.h"
#include "search/repetition_list.h"
#include "search/search_tree.h"

int main(int argc, char** argv) {
    const int32_t depthLimit = argc > 1 ? std::atoi(argv[1]) : 8;
    InitBitboardTables();
    hashTable = new HashTable(32);
    pawnHashTable = new PawnHashTable(2);
    inOut.post = 0;
    inOut.mode = AnalysisMode;  // no time test: every position to the same depth

    auto tree = std::make_unique<SearchTree>();
    Position pos;
    RepetitionList repetitions;
    uint64_t totalNodes = 0;
    uint64_t totalQnodes = 0;
    int32_t positions = 0;
    const int32_t start = ElapsedMs();
    for (; ProfilePositions[positions][0] != '\0'; ++positions) {
        pos.SetFen(ProfilePositions[positions]);
        repetitions.length = 0;
        repetitions.Push(static_cast<uint32_t>(pos.code), static_cast<uint32_t>(pos.code >> 32), 1);
        hashTable->Clear();
        pawnHashTable->Clear();
        tree->ResetTables();
        tree->Setup(&pos, &repetitions, 0, 0, 0, depthLimit, 0);
        tree->IterativeDeepening();
        totalNodes += tree->nodes;
        totalQnodes += tree->qnodes;
    }
    const int32_t elapsed = ElapsedMs() - start;
    const uint64_t sum = totalNodes + totalQnodes;
    std::printf("positions %d, depth limit %d\n", positions, depthLimit);
    std::printf("nodes %" PRIu64 " (full-width %" PRIu64 ", quiescence %" PRIu64 ")\n", sum, totalNodes,
                totalQnodes);
    std::printf("time %d ms\n", elapsed);
    std::printf("nodes per second %" PRIu64 "\n", elapsed > 0 ? sum * 1000 / static_cast<uint64_t>(elapsed) : 0);
    return 0;
}
