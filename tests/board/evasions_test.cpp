// Check evasions: the full lists filtered by the check mask, in generation
// order, a superset of the legal answers.

#include <gtest/gtest.h>

#include "board/bitboard_tables.h"
#include "board/evasions.h"
#include "board/position.h"
#include "move_list_text.h"

namespace {

class Evasions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

// The generator fills the list and returns its count while the arguments are evaluated, so the
// list is complete before MoveListText reads it. The kind is passed by hand, which lets a test
// give one that does not match the board.
std::string EvasionCapturesText(const Position& pos, int32_t kind) {
    MoveCode list[MaxMoves];
    return MoveListText(pos, list, pos.GenerateEvasionCaptures(list, kind));
}

std::string EvasionQuietText(const Position& pos, int32_t kind) {
    MoveCode list[MaxMoves];
    return MoveListText(pos, list, pos.GenerateEvasionQuietMoves(list, kind));
}

TEST_F(Evasions, FilteredLists) {
    struct Case {
        const char* what;
        const char* fen;
        int32_t kind;
        const char* captures;
        const char* quiet;
    };
    // Texts are compared whole, so a change in generation order fails as well. In the first case
    // the mask is both upper diagonals of e1: a1a5 passes though a5 lies beyond the bishop on b4,
    // and h1h4 though it lies on the other ray. Such moves do not answer the check; whoever plays
    // the list must still test the king afterwards.
    const Case cases[] = {
        {"bishop check: interposition, moves onto the two rays, king moves, no castling",
         "4k3/8/8/8/1b6/8/2P5/R3K2R w KQ -", BishopCheckHigh, "",
         "c2c3 a1a5 h1h4 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"knight check: only its capture and king moves", "4k3/8/8/8/8/3n4/2P5/4K3 w - -", KnightCheck, "c2d3",
         "e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"pawn check answered en passant", "4k3/8/8/2Pp4/4K3/8/8/8 w - d6", PawnOrKingCheck, "c5d6ep e4d5",
         "e4e3 e4d3 e4f3 e4e5 e4f5 e4f4 e4d4"},
        {"Black king checked by a pawn", "4k3/3P4/8/8/8/8/8/4K3 b - -", PawnOrKingCheck, "e8d7",
         "e8e7 e8f7 e8f8 e8d8"},
        {"rook check from the west", "4k3/8/8/8/8/8/R6B/r3K3 w - -", RookCheckLow, "a2a1",
         "e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"rook check from the north: the knight interposes", "4r2k/8/8/8/8/8/8/4K1N1 w - -", RookCheckHigh, "",
         "g1e2 e1e2 e1f2 e1d2 e1f1 e1d1"},
        {"bishop check from below", "7k/8/8/8/4K3/8/1Nb5/8 w - -", BishopCheckLow, "",
         "b2d3 e4e3 e4d3 e4f3 e4e5 e4f5 e4d5 e4f4 e4d4"},
        // Kind 0 leaves only king moves and en-passant captures.
        {"no check", "4k3/8/8/2Pp4/4K3/8/8/8 w - d6", NotAttacked, "c5d6ep e4d5",
         "e4e3 e4d3 e4f3 e4e5 e4f5 e4f4 e4d4"},
    };
    for (const Case& c : cases) {
        Position pos(c.fen);
        if (c.kind != NotAttacked) {
            // Guards the table itself: a kind that the position does not really have would make
            // the expected lists meaningless. Kind 0 is exempt, as it is passed on purpose to a
            // king that is in check or not.
            EXPECT_EQ(pos.InCheck(static_cast<int32_t>(pos.side)), c.kind) << c.what;
        }
        EXPECT_EQ(EvasionCapturesText(pos, c.kind), c.captures) << c.what;
        EXPECT_EQ(EvasionQuietText(pos, c.kind), c.quiet) << c.what;
        MoveCode list[MaxMoves];
        const int32_t count = pos.GenerateMoves(list, c.kind);
        if (c.kind != NotAttacked) {
            // With a check kind, GenerateMoves must give the captures followed by the quiet moves.
            // The space goes in only when there are captures, or the rook check from the north
            // would start with a blank.
            const std::string joined = std::string(c.captures) + (*c.captures ? " " : "") + c.quiet;
            EXPECT_EQ(MoveListText(pos, list, count), joined) << c.what;
        }
    }
}

TEST_F(Evasions, CheckMasks) {
    // The bishop on b4 and the knight on d3 both check e1, yet each call returns the mask of the
    // kind it is given. Ray masks run to the board edge and do not stop at the checker.
    Position pos("4k3/8/8/8/1b6/3n4/8/4K3 w - -");
    const uint32_t e1 = E1;
    EXPECT_EQ(CheckMask(pos, KnightCheck), 1ULL << D3);
    EXPECT_EQ(CheckMask(pos, PawnOrKingCheck), 0u);
    EXPECT_EQ(CheckMask(pos, RookCheckLow), RayWest[e1] | RaySouth[e1]);
    EXPECT_EQ(CheckMask(pos, RookCheckHigh), RayEast[e1] | RayNorth[e1]);
    EXPECT_EQ(CheckMask(pos, BishopCheckLow), RaySouthWest[e1] | RaySouthEast[e1]);
    EXPECT_EQ(CheckMask(pos, BishopCheckHigh), RayNorthWest[e1] | RayNorthEast[e1]);
    EXPECT_EQ(CheckMask(pos, NotAttacked), 0u);
    EXPECT_EQ(CheckMask(pos, 7), 0u);

    // Two White pawns check the Black king at once.
    Position pawns("8/8/8/4k3/3P1P2/8/8/4K3 b - -");
    // Both checkers are in the mask, so taking just one of them passes the filter although the
    // other still gives check.
    EXPECT_EQ(CheckMask(pawns, PawnOrKingCheck), (1ULL << D4) | (1ULL << F4));
}

// A castling code carries destination a1; it must not pass the filter as a
// move onto a ray through a1 when the kind given does not match the board.
TEST_F(Evasions, CastlingNeverPassesTheFilter) {
    Position pos("4k3/8/8/8/8/8/8/R3K2R w KQ -");
    // Searching for O-O finds O-O-O too, as the shorter text begins the longer one, so both
    // castlings are covered.
    EXPECT_EQ(EvasionQuietText(pos, RookCheckLow).find("O-O"), std::string::npos);
}

}  // namespace
