// Whole-position values of the static evaluation and its endgame rules.

#include "search/evaluation.h"

#include <gtest/gtest.h>

#include "tests/search/eval_support.h"

using eval_support::ColdEvaluate;

namespace {

class EvaluationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { eval_support::InitTables(); }
};

struct ReferenceCase {
    const char* fen;
    int32_t value;
};

// Hand-checked values, White's view, empty pawn table.
const ReferenceCase ReferenceCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
    {"8/8/8/4k3/8/8/2B5/4K3 w - - 0 1", -33},        // pawnless draw: only the kings count
    {"8/8/8/4k3/8/8/2R5/4K3 w - - 0 1", 702},
    {"4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", 92},
    {"8/5p2/8/4k3/2B5/8/2P2b2/4K3 w - - 0 1", -13},  // bishops of opposite colours
    {"k7/8/8/8/8/8/p7/7K b - - 0 1", -626},          // the Black pawn runs through
    {"7k/8/8/8/8/8/p7/K7 w - - 0 1", -326},          // the White king stops it
    {"8/8/2p5/P7/8/8/8/6Kk w - - 0 1", 438},
    {"8/8/2p5/P7/8/8/8/6Kk b - - 0 1", 438},
    {"6k1/5ppp/8/8/8/8/1r3PPP/6K1 w - - 0 1", -747},
    {"6k1/1R3ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 747},
};

TEST_F(EvaluationTest, ReferencePositions) {
    for (const ReferenceCase& c : ReferenceCases) {
        EXPECT_EQ(ColdEvaluate(c.fen), c.value) << c.fen;
        Position p(c.fen);
        pawnHashTable->Clear();
        EXPECT_EQ(evaluation.Evaluate(-1, &p), -c.value) << "sign -1: " << c.fen;
    }
}

TEST_F(EvaluationTest, PawnlessDrawsScoreOnlyTheKings) {
    struct Case {
        const char* fen;
        int32_t value;
    };
    const Case cases[] = {
        {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", -12 - 21},        // bare kings
        {"8/8/8/4k3/8/2n5/2B5/4K3 w - - 0 1", -12 - 21},    // bishop against knight
        {"8/8/3k4/8/4K3/8/8/8 w - - 0 1", 21 - 15},         // kings e4 and d6
        {"r7/8/8/4k3/8/8/8/R3K3 w - - 0 1", -12 - 21},      // rook against rook
    };
    for (const Case& c : cases) EXPECT_EQ(ColdEvaluate(c.fen), c.value) << c.fen;
    // A lone rook, or rook and knight against rook, is scored with its material.
    EXPECT_GT(ColdEvaluate("8/8/8/4k3/8/8/8/R3K3 w - - 0 1"), 600);
    EXPECT_GT(ColdEvaluate("r7/8/8/4k3/8/8/8/R3K2N w - - 0 1"), 300);
}

// The opposite-bishops quarter rounds toward minus infinity, so a position
// and its mirror may sum to -1; alike bishops or a bishop against a knight
// are not quartered and sum to exactly 0.
TEST_F(EvaluationTest, OppositeBishopsQuarterTheScore) {
    struct Case {
        const char* fen;
        bool quartered;
    };
    const Case cases[] = {
        {"8/5p2/8/4k3/2B5/8/2P2b2/4K3 w - - 0 1", true},
        {"8/5p2/8/4k3/2B5/5b2/2P5/4K3 w - - 0 1", false},   // both bishops on light squares
        {"8/5p2/8/4k3/2B5/5n2/2P5/4K3 w - - 0 1", false},   // bishop against knight
        {"8/5p2/8/4k3/8/2B5/2P2b2/4K3 w - - 0 1", false},   // both on dark squares
    };
    for (const Case& c : cases) {
        Position p(c.fen);
        Position m = eval_support::Mirror(p);
        const int32_t value = ColdEvaluate(p);
        const int32_t mirrored = ColdEvaluate(m);
        if (c.quartered) {
            // About -50 quartered: floor gives -13 here, 12 for the mirror.
            EXPECT_EQ(value, -13) << c.fen;
            EXPECT_EQ(mirrored, 12) << c.fen;
        } else {
            EXPECT_EQ(value + mirrored, 0) << c.fen;
        }
    }
}

// Kings on e1 and e8 cancel in both, and no pawn can run.
TEST_F(EvaluationTest, SideAheadRule) {
    // 106 for the pawn, -18 for its structure, 64 - 96 for being ahead with
    // a single pawn.
    EXPECT_EQ(ColdEvaluate("4k3/8/8/8/8/8/P7/4K3 w - - 0 1"), 106 - 18 + 64 - 96);
    // Four pawns against three, every pawn supported and faced: pawn score 0,
    // and being ahead earns the full 64.
    EXPECT_EQ(ColdEvaluate("4k3/ppp5/8/8/8/8/PPPP4/4K3 w - - 0 1"), 106 + 64);
}

TEST_F(EvaluationTest, LazyEvaluateMargin) {
    Position p("4k3/8/8/3P4/8/8/8/4K3 w - - 0 1");
    pawnHashTable->Clear();
    int32_t score = 0;
    evaluation.LazyEvaluate(+1, &p, -1000000, 1000000, score);
    const int32_t quick = score;
    EXPECT_EQ(quick, 106 + 18);  // pawn and its structure at Black phase 0
    EXPECT_EQ(evaluation.LazyEvaluate(+1, &p, quick - 300, quick - 250, score), 1);
    EXPECT_EQ(evaluation.LazyEvaluate(+1, &p, quick - 300, quick - 249, score), 0);
    EXPECT_EQ(evaluation.LazyEvaluate(+1, &p, quick + 250, quick + 300, score), 1);
    EXPECT_EQ(evaluation.LazyEvaluate(+1, &p, quick + 249, quick + 300, score), 0);
    EXPECT_EQ(evaluation.LazyEvaluate(-1, &p, -quick - 300, -quick - 250, score), 1);
    EXPECT_EQ(score, -quick);
}

// The square of a White pawn on a5 is a5-d8. Moving the Black king from h8
// into it (d8) changes its centre value by 12 and takes the 300 away.
TEST_F(EvaluationTest, UnstoppablePassedPawnNeedsTheKingOutOfTheSquare) {
    const int32_t outside = ColdEvaluate("7k/8/8/P7/8/8/8/K7 w - - 0 1");
    const int32_t inside = ColdEvaluate("3k4/8/8/P7/8/8/8/K7 w - - 0 1");
    EXPECT_EQ(outside - inside, 300 + 12);
    // A Black pawn elsewhere changes nothing in that difference.
    EXPECT_EQ(ColdEvaluate("7k/7p/8/P7/8/8/8/K7 w - - 0 1") - ColdEvaluate("3k4/7p/8/P7/8/8/8/K7 w - - 0 1"),
              300 + 12);
    // From e8 the king is outside; with Black to move it steps to d8.
    const int32_t cannotStep = ColdEvaluate("4k3/8/8/P7/8/8/8/K7 w - - 0 1");
    const int32_t canStep = ColdEvaluate("4k3/8/8/P7/8/8/8/K7 b - - 0 1");
    EXPECT_EQ(cannotStep - canStep, 300);
}

TEST_F(EvaluationTest, PromotedBishopEarnsNoPair) {
    // Two White bishops both set up from the text take slots 1 and 2.
    Position pair("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1");
    // A second bishop in a pawn slot: slot 2 stays free.
    Position promoted("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1");
    promoted.slotType[White][8] = promoted.slotType[White][2];
    promoted.slotSquare[White][8] = promoted.slotSquare[White][2];
    promoted.board[promoted.slotSquare[White][8]] = 8;
    promoted.slotType[White][2] = UnusedSlot;
    pawnHashTable->Clear();
    const int32_t withPair = evaluation.Evaluate(+1, &pair);
    pawnHashTable->Clear();
    const int32_t withoutPair = evaluation.Evaluate(+1, &promoted);
    EXPECT_EQ(withPair - withoutPair, 99);  // no pawns: BishopPairBonus[0]
}

// A tool or test without a pawn table still evaluates, through a private
// one-entry cache.
TEST_F(EvaluationTest, WorksWithoutPawnTable) {
    PawnHashTable* table = pawnHashTable;
    pawnHashTable = nullptr;
    Position a("4k3/8/8/3P4/8/8/8/4K3 w - - 0 1");
    Position b("8/5p2/8/4k3/2B5/8/2P2b2/4K3 w - - 0 1");
    EXPECT_EQ(evaluation.Evaluate(+1, &a), 92);
    EXPECT_EQ(evaluation.Evaluate(+1, &b), -13);
    EXPECT_EQ(evaluation.Evaluate(+1, &a), 92);
    pawnHashTable = table;
}

}  // namespace
