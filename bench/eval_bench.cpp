// Speed of the static evaluation over a few hundred varied positions (the
// built-in positions and positions reached from them by random legal play):
// nanoseconds per call of Evaluate with the pawn table warm and cold, and of
// LazyEvaluate warm. Cold means the position's pawn entry is emptied before
// each call, so the pawn structure is computed every time.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "engine/test_positions.h"
#include "search/evaluation.h"
#include "search/pawn_hash_table.h"

namespace {

// One random legal move made on p; false when there is none.
bool PlayRandomMove(Position& p, std::mt19937& random) {
    MoveCode list[MaxMoves];
    MoveCode legal[MaxMoves];
    const int32_t mover = static_cast<int32_t>(p.side);
    const int32_t count = p.GenerateMoves(list, p.InCheck(mover));
    int32_t legalCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        p.MakeMove(record);
        if (p.InCheck(mover) == 0) legal[legalCount++] = list[i];
        p.UnmakeMove(record);
    }
    if (legalCount == 0) return false;
    UndoRecord record;
    record.move = legal[random() % static_cast<uint32_t>(legalCount)];
    p.MakeMove(record);
    return true;
}

std::vector<Position> BenchPositions() {
    std::vector<Position> positions;
    std::mt19937 random(12345);
    auto addFrom = [&](const char* fen) {
        Position p(fen);
        if (!p.ValidateSetup()) return;
        positions.push_back(p);
        for (int32_t ply = 0; ply < 24; ++ply) {
            if (!PlayRandomMove(p, random)) break;
            if (ply % 6 == 5) positions.push_back(p);
        }
    };
    for (int32_t i = 0; EvalTestPositions[i][0] != '\0'; ++i) addFrom(EvalTestPositions[i]);
    for (int32_t i = 0; ProfilePositions[i][0] != '\0'; ++i) addFrom(ProfilePositions[i]);
    return positions;
}

template <typename Call>
double NanosecondsPerCall(std::vector<Position>& positions, int32_t rounds, Call call) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t round = 0; round < rounds; ++round) {
        for (Position& p : positions) call(p);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds * 1e9 / (static_cast<double>(rounds) * static_cast<double>(positions.size()));
}

}  // namespace

int main() {
    InitBitboardTables();
    pawnHashTable = new PawnHashTable(2);
    std::vector<Position> positions = BenchPositions();
    const int32_t rounds = 2000;
    int64_t checksum = 0;

    // Warm: the first round fills the table, every later call hits.
    for (Position& p : positions) checksum += evaluation.Evaluate(+1, &p);
    const double warm = NanosecondsPerCall(positions, rounds, [&](Position& p) {
        checksum += evaluation.Evaluate(+1, &p);
    });
    const double cold = NanosecondsPerCall(positions, rounds, [&](Position& p) {
        pawnHashTable->Entry(p.pawnCode)->pawns = 0;
        checksum += evaluation.Evaluate(+1, &p);
    });
    const double lazy = NanosecondsPerCall(positions, rounds, [&](Position& p) {
        int32_t score = 0;
        checksum += evaluation.LazyEvaluate(+1, &p, -100, 100, score) + score;
    });

    std::printf("positions %zu, rounds %" PRId32 "\n", positions.size(), rounds);
    std::printf("Evaluate, pawn table warm:  %7.1f ns per call\n", warm);
    std::printf("Evaluate, pawn table cold:  %7.1f ns per call\n", cold);
    std::printf("LazyEvaluate, warm:         %7.1f ns per call\n", lazy);
    std::printf("checksum %" PRId64 "\n", checksum);
    return 0;
}
