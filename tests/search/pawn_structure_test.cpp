// Pawn-structure scores and the pawn hash entry that caches them.

#include <gtest/gtest.h>

#include "search/evaluation.h"
#include "search/pawn_hash_table.h"
#include "tests/search/eval_support.h"

namespace {

class PawnStructureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { eval_support::InitTables(); }
    void SetUp() override { pawnHashTable->Clear(); }

    // The pawn score of a position, computed afresh.
    static int32_t PawnScore(const char* fen) {
        Position p(fen);
        pawnHashTable->Clear();
        evaluation.Evaluate(+1, &p);
        return evaluation.pawnEntry != nullptr ? evaluation.pawnEntry->score : 0;
    }
};

struct PawnCase {
    const char* fen;
    int32_t score;
    const char* why;
};

const PawnCase PawnCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, "start"},
    {"rnbqkbnr/8/8/3P4/8/8/8/4K3 w - - 0 1", 27, "lone d5, Black phase 3: -18 + 2 x 9 + 3 x 9"},
    {"4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", 18, "lone d5, Black phase 0: -36 + 6 x 9"},
    {"4k3/8/8/8/3p4/8/8/RNBQKBNR w - - 0 1", -27, "lone d4 for Black, White phase 3"},
    {"4k3/8/8/8/3p4/8/8/4K3 w - - 0 1", -18, "lone d4 for Black, White phase 0"},
    {"4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", -60, "e2 doubled and isolated, e3 isolated"},
    {"4k3/4p3/4p3/8/8/8/8/4K3 w - - 0 1", 60, "the same for Black on e7 and e6"},
    {"4k3/8/8/8/8/1p6/1P6/4K3 w - - 0 1", -18, "b2 blocked by b3"},
    {"4k3/8/8/8/1p6/1P6/8/4K3 w - - 0 1", -9, "b3 blocked by b4"},
    {"4k3/8/8/1p6/1P6/8/8/4K3 w - - 0 1", 0, "b4 blocked by b5 costs nothing"},
    {"4k3/8/8/8/8/1p6/1P6/4K3 w - - 0 1", -18, "b2 blocked by b3"},
    {"4k3/8/1p6/1P6/8/8/8/4K3 w - - 0 1", 9, "Black b6 blocked by b5"},
    {"4k3/1p6/1P6/8/8/8/8/4K3 w - - 0 1", 18, "Black b7 blocked by b6"},
    {"4k3/8/PP6/8/8/8/8/4K3 w - - 0 1", 412, "duo on the sixth: 2 x (6 x 33 + 8)"},
    {"4k3/PP6/8/8/8/8/8/4K3 w - - 0 1", 640, "duo on the seventh: 2 x (6 x 48 + 32)"},
    {"4k3/8/8/8/8/pp6/8/4K3 w - - 0 1", -412, "Black duo on the third"},
    // White d3 backward against e5 (Black phase 0): -36 - 12. Black e5,
    // backward against d3 at White phase 2: -27 - 7 + 2 x 6, subtracted.
    {"4k3/8/8/4p3/8/3P4/8/RQR1K3 w - - 0 1", -26, "backward pawns at different phases"},
    {"rqr1k3/8/3p4/8/4P3/8/8/4K3 w - - 0 1", 26, "the same mirrored"},
};

TEST_F(PawnStructureTest, Scores) {
    for (const PawnCase& c : PawnCases) EXPECT_EQ(PawnScore(c.fen), c.score) << c.why << ": " << c.fen;
}

TEST_F(PawnStructureTest, NoPawnsNoEntry) {
    Position p("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    evaluation.Evaluate(+1, &p);
    EXPECT_EQ(evaluation.pawnEntry, nullptr);
}

TEST_F(PawnStructureTest, EntryHoldsUnionPhasesAndScore) {
    Position p("rnbqkbnr/8/8/3P4/8/8/8/4K3 w - - 0 1");
    evaluation.Evaluate(+1, &p);
    const PawnHashEntry* entry = evaluation.pawnEntry;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, pawnHashTable->Entry(p.pawnCode));
    EXPECT_EQ(entry->pawns, SquareMask[D5]);
    EXPECT_EQ(entry->phases, 0x30);  // White phase 0, Black phase 3
    EXPECT_EQ(entry->score, 27);
}

// A hit returns the stored score without recomputing it; a phase change
// recomputes although the pawns are the same.
TEST_F(PawnStructureTest, HitAndPhaseChange) {
    Position full("rnbqkbnr/8/8/3P4/8/8/8/4K3 w - - 0 1");
    evaluation.Evaluate(+1, &full);
    PawnHashEntry* entry = evaluation.pawnEntry;
    entry->score = 1234;  // a marker: only a hit can return it
    int32_t quick = 0;
    evaluation.LazyEvaluate(+1, &full, -1000000, 1000000, quick);
    EXPECT_EQ(quick, 106 - 130 * 31 + 1234);

    Position fewer("4kbnr/8/8/3P4/8/8/8/4K3 w - - 0 1");  // Black phase 1, same pawn
    evaluation.LazyEvaluate(+1, &fewer, -1000000, 1000000, quick);
    EXPECT_EQ(evaluation.pawnEntry, entry);
    EXPECT_EQ(entry->score, -33 + 4 * 9 + 1 * 9);
    EXPECT_EQ(entry->phases, 0x10);
}

// The union does not tell the colours apart: two structures with the
// colours exchanged share key and slot, but the second must not take the
// first one's score.
TEST_F(PawnStructureTest, ColourExchangedStructureIsNotTakenFromTheTable) {
    const char* first = "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1";   // White e4, Black d5
    const char* second = "4k3/8/8/3P4/4p3/8/8/4K3 w - - 0 1";  // White d5, Black e4
    Position a(first);
    Position b(second);
    ASSERT_EQ(a.pawnCode, b.pawnCode);
    const int32_t coldSecond = eval_support::ColdEvaluate(b);
    pawnHashTable->Clear();
    evaluation.Evaluate(+1, &a);
    EXPECT_EQ(evaluation.Evaluate(+1, &b), coldSecond);
}

}  // namespace
