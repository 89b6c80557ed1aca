// King safety values of hand-built positions, White's function and, through
// the mirror of each position, Black's.

#include <gtest/gtest.h>

#include "search/evaluation.h"
#include "tests/search/eval_support.h"

namespace {

class KingSafetyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { eval_support::InitTables(); }

    // Sets the evaluation's position and phases, then asks for one king.
    static int32_t WhiteValue(Position& p) {
        eval_support::ColdEvaluate(p);
        return evaluation.WhiteKingSafety();
    }
    static int32_t BlackValue(Position& p) {
        eval_support::ColdEvaluate(p);
        return evaluation.BlackKingSafety();
    }
};

struct KingCase {
    const char* fen;
    int32_t white;  // WhiteKingSafety; the mirror's BlackKingSafety must match
    const char* why;
};

// Black's pieces are placed to attack nothing next to the White king unless
// the case says otherwise; "rqr1k3" and "4kqrr" give Black 19 points (phase 2).
const KingCase WhiteCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 96, "start: shield 32 at scale 3"},
    {"r1bq1rk1/ppppbppp/2n2n2/4p3/4P3/2N2N2/PPPPBPPP/R1BQ1RK1 w - - 0 1", 132, "castled short: (32 + 12) x 3"},
    {"rnbqkbnr/pppppppp/8/8/8/8/3PPP2/4K3 w - - 0 1", -3, "lost rights on e1: (32 - 33) x 3"},
    {"rnbqkbnr/pppppppp/8/8/8/3Q4/PPPPPPPP/RNB1KBNR w KQkq - 0 1", 42, "queen sortie with rights: 96 - 54"},
    {"rnbqkbnr/pppppppp/8/8/8/3Q4/PPPPPPPP/RNB1KBNR w kq - 0 1", -3, "no rights: the queen does not matter"},
    {"q3k3/r6r/8/8/8/1n6/8/4K3 w - - 0 1", -114, "one attacked square costs nothing: (-24 - 33) x 2"},
    {"3rkr2/8/q7/8/8/8/8/4K3 w - - 0 1", -306, "five attacked squares: (-24 - 33 - 96) x 2"},
    {"qr2k3/1r6/8/8/8/8/6PP/7K w - - 0 1", 42, "rook file: two files, (24 - 15 + 12) x 2"},
    {"rqr1k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", 24, "no fianchetto, no bishops: (4 + 12 - 4) x 2"},
    {"rqr1k3/8/8/8/8/6P1/5PBP/6K1 w - - 0 1", 32, "bishop in the fianchetto hole: (4 + 12) x 2"},
    {"rqr1k3/8/8/5b2/8/6P1/5PBP/6K1 w - - 0 1", 24, "enemy light bishop: (4 + 12 - 4) x 2"},
    {"rqr1k3/8/8/5b2/8/4B1P1/5P1P/6K1 w - - 0 1", 16, "only a dark bishop against a light one: (4 + 12 - 8) x 2"},
    {"rqr1k3/8/8/8/8/6P1/5P1P/6KR w - - 0 1", -58, "rook still in the corner: (4 - 33) x 2"},
    {"4kqrr/8/8/8/8/8/PPP5/1K6 w - - 0 1", 34, "castled long: (32 - 24 + 9) x 2"},
    {"4k3/8/8/8/4K3/8/8/8 w - - 0 1", 21, "endgame: the centre table"},
    {"4k3/8/8/8/8/8/8/K7 w - - 0 1", -24, "endgame: the corner"},
    {"4k3/8/8/8/8/8/r7/4K3 w - - 0 1", -30, "endgame: enemy rook on the second rank"},
};

TEST_F(KingSafetyTest, WhiteKingAndMirroredBlackKing) {
    for (const KingCase& c : WhiteCases) {
        Position p(c.fen);
        ASSERT_TRUE(p.ValidateSetup()) << c.fen;
        EXPECT_EQ(WhiteValue(p), c.white) << c.why << ": " << c.fen;
        Position m = eval_support::Mirror(p);
        EXPECT_EQ(BlackValue(m), c.white) << "mirrored, " << c.why << ": " << c.fen;
    }
}

// Black's side set up directly (not through the mirror), so a fault that the
// mirror helper shared with the code could not hide.
TEST_F(KingSafetyTest, BlackKingDirect) {
    const KingCase cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 96, "start"},
        {"r1bq1rk1/ppppbppp/2n2n2/4p3/4P3/2N2N2/PPPPBPPP/R1BQ1RK1 b - - 0 1", 132, "castled short"},
        {"rnb1kbnr/ppppqppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 96, "queen still on rank 7"},
        {"rnb1kbnr/pppp1ppp/3q4/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 42, "queen on rank 6 with rights"},
        {"4k3/R7/8/8/8/8/8/4K3 w - - 0 1", -30, "endgame: White rook on the seventh"},
        {"4k3/8/R7/8/8/8/8/4K3 w - - 0 1", -12, "endgame: rook not on the seventh"},
        {"1k6/ppp5/8/8/8/8/8/4KQRR w - - 0 1", 34, "castled long"},
        {"6k1/5pbp/6p1/8/8/8/8/RQR1K3 w - - 0 1", 32, "dark bishop in the hole on g7"},
        {"6k1/5p1p/4b1p1/8/8/8/8/RQR1K3 w - - 0 1", 24, "light bishop only: g7 is dark, -4"},
        {"6k1/5p1p/4b1p1/8/8/8/R7/RQB1K3 w - - 0 1", 16, "and White has a dark bishop: -8"},
    };
    for (const KingCase& c : cases) {
        Position p(c.fen);
        ASSERT_TRUE(p.ValidateSetup()) << c.fen;
        EXPECT_EQ(BlackValue(p), c.white) << c.why << ": " << c.fen;
    }
}

}  // namespace
