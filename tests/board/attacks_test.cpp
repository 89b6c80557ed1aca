// Check detection, attacker counts and direct checks of moves.

#include <gtest/gtest.h>

#include "board/bitboard_tables.h"
#include "board/position.h"

namespace {

class AttacksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

struct CheckCase {
    const char* fen;
    int32_t side;      // whose king is asked about
    int32_t expected;  // CheckKind
};

TEST_F(AttacksTest, InCheckReportsTheFirstAttackerKind) {
    const CheckCase cases[] = {
        {"4k3/8/8/8/8/8/8/r3K3 w -", White, RookCheckLow},
        {"4k3/8/8/8/8/8/8/4K2r w -", White, RookCheckHigh},
        {"4r2k/8/8/8/8/8/8/4K3 w -", White, RookCheckHigh},
        {"7k/8/8/8/8/8/8/4K3 w -", White, NotAttacked},
        {"7k/8/8/q7/8/8/8/4K3 w -", White, BishopCheckHigh},
        {"7k/8/8/b7/8/8/8/4K3 w -", White, BishopCheckHigh},
        {"7k/8/8/8/8/8/3p4/4K3 w -", White, PawnOrKingCheck},
        {"7k/8/8/8/8/8/5p2/4K3 w -", White, PawnOrKingCheck},
        {"7k/8/8/8/8/8/4p3/4K3 w -", White, NotAttacked},
        {"7k/8/8/8/8/8/8/3pK3 w -", White, NotAttacked},
        {"8/8/8/8/8/8/8/3kK3 w -", White, PawnOrKingCheck},
        {"7k/8/8/8/8/3n4/8/r3K3 w -", White, KnightCheck},         // knight before rook
        {"7k/8/8/b7/8/8/8/r3K3 w -", White, RookCheckLow},         // rook before bishop
        {"7k/8/8/8/8/8/8/r1N1K3 w -", White, NotAttacked},         // own piece blocks
        {"7k/8/8/8/8/8/8/r1n1K3 w -", White, NotAttacked},         // attacker's own piece blocks
        {"7k/8/8/8/8/8/8/1r1BK3 w -", White, NotAttacked},
        {"7k/8/8/8/8/8/2b5/4K3 w -", White, NotAttacked},          // c2 is no diagonal of e1
        {"7k/8/8/8/8/8/8/q3K3 w -", White, RookCheckLow},          // queen on a line
        {"7k/8/8/8/8/8/8/4K2b w -", White, NotAttacked},           // bishop on a line
        {"4k3/8/8/8/8/8/7B/4K3 b -", Black, NotAttacked},          // h2-b8 misses e8
        {"4k3/8/8/8/B7/8/8/4K3 b -", Black, BishopCheckLow},       // a4-e8
        {"4k3/8/8/7B/8/8/8/4K3 b -", Black, BishopCheckLow},       // h5-e8
        {"4k3/8/8/8/8/8/8/4R1K1 b -", Black, RookCheckLow},        // e1 is south of e8
        {"4k3/3P4/8/8/8/8/8/4K3 b -", Black, PawnOrKingCheck},
        {"4k3/4P3/8/8/8/8/8/4K3 b -", Black, NotAttacked},
        {"4k3/8/8/8/8/8/8/4K1B1 b -", Black, NotAttacked},
        {"8/8/8/8/8/8/8/K6k w -", White, NotAttacked},             // across the rank, kings far apart
        // Squares whose numbers differ from a1 by a knight's or pawn's
        // offset but lie across the board edge.
        {"7k/8/8/8/8/8/7n/K7 w -", White, NotAttacked},            // h2 = a1 + 15
        {"7k/8/8/8/8/8/8/K5n1 w -", White, NotAttacked},           // g1 = a1 + 6
        {"7k/8/8/8/8/8/8/K6p w -", White, NotAttacked},            // h1 = a1 + 7
        {"8/8/8/8/8/8/P6k/K7 b -", Black, NotAttacked},            // a2 = h2 - 7
        {"7k/8/8/8/8/p7/8/7K w -", White, NotAttacked},            // a3 = h1 + 9
        {"7k/8/8/8/8/8/8/K6r w -", White, RookCheckHigh},          // along the rank is fine
        {"7k/8/8/8/8/8/8/K5Nr w -", White, NotAttacked},
        {"7k/8/8/8/8/8/7q/K7 w -", White, NotAttacked},            // h2 is no line of a1
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.fen);
        const Position pos(c.fen);
        EXPECT_EQ(pos.InCheck(c.side), c.expected);
    }
}

TEST_F(AttacksTest, AttackedBySquareForEitherSide) {
    const Position pos("r3k2r/8/8/8/8/8/8/R3K2R w KQkq");
    // White castling long crosses d1 and c1; Black's rook on a8 sees only its file.
    EXPECT_EQ(pos.AttackedByBlack(D1), NotAttacked);
    EXPECT_EQ(pos.AttackedByBlack(A2), RookCheckHigh);
    EXPECT_EQ(pos.AttackedByBlack(D7), PawnOrKingCheck);
    EXPECT_EQ(pos.AttackedByWhite(A7), RookCheckLow);
    EXPECT_EQ(pos.AttackedByWhite(F8), NotAttacked);
    EXPECT_EQ(pos.AttackedByWhite(F2), PawnOrKingCheck);

    const Position knight("4k3/8/8/8/8/8/5n2/4K3 w -");
    EXPECT_EQ(knight.AttackedByBlack(D1), KnightCheck);
    EXPECT_EQ(knight.AttackedByBlack(H1), KnightCheck);
    EXPECT_EQ(knight.AttackedByWhite(D1), PawnOrKingCheck);
}

struct CountCase {
    const char* fen;
    int32_t square;
    int32_t side;
    uint32_t expected;
};

TEST_F(AttacksTest, CountAttackersPacksUnitsByKind) {
    const CountCase cases[] = {
        {"7k/8/8/8/8/8/8/RR2K3 w -", D1, White, 0x21},      // doubled rooks count once
        {"7k/8/8/8/8/8/8/QR2K3 w -", D1, White, 0x23},      // queen behind own rook counts
        {"7k/8/8/8/8/8/8/RQ2K3 w -", D1, White, 0x3},       // rook behind own queen does not
        {"7k/8/8/8/8/8/8/Rn2K3 w -", D1, White, 0x1},       // enemy piece blocks
        {"7K/8/8/8/8/8/8/rr2k3 w -", D1, Black, 0x21},
        {"7K/8/8/8/8/8/8/qr2k3 w -", D1, Black, 0x23},
        {"7K/8/8/8/8/8/8/rq2k3 w -", D1, Black, 0x3},
        {"7K/8/8/8/8/8/8/rN2k3 w -", D1, Black, 0x1},
        {"7k/8/8/8/8/8/2P1P3/4K3 w -", D3, White, 0x8000},  // two pawns
        {"7k/8/8/8/8/8/2p1p3/4K3 w -", D1, Black, 0x8000},
        {"7k/8/8/8/8/1N3N2/8/7K w -", D2, White, 0x400},    // two knights
        {"7k/8/8/8/8/8/8/6NK w -", A3, White, 0},           // g1 is no jump from a3
        {"7k/8/2N1N3/1N3N2/8/1N3N2/2N1N3/7K w -", D4, White, 0x1000},  // eight knights
        {"7k/8/8/8/8/8/8/B1B4K w -", B2, White, 0x400},     // bishops on two diagonals
        {"7k/8/8/8/8/2B5/1Q6/7K w -", D4, White, 0x202},    // queen behind own bishop
        {"7k/8/8/8/8/2Q5/1B6/7K w -", D4, White, 0x2},      // bishop behind queen
        {"7k/8/8/8/8/2p5/1Q6/7K w -", D4, White, 0},        // pawn of the other side blocks
        {"7k/3R4/8/8/3p4/8/8/3R3K w -", D4, White, 0x40},   // rooks above and below
        {"3q3k/8/8/3P4/8/8/8/3Q3K w -", D4, White, 0x2},    // only the White queen
        {"3q3k/8/8/8/8/8/8/3Q3K w -", D4, Black, 0x2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.fen);
        const Position pos(c.fen);
        EXPECT_EQ(pos.CountAttackers(c.square, c.side), c.expected);
    }
    const Position start;
    EXPECT_EQ(start.CountAttackers(A3, White), 0x4200u);
    EXPECT_EQ(start.CountAttackers(F3, White), 0x8200u);  // e2, g2 and the g1 knight
    EXPECT_EQ(start.CountAttackers(F6, Black), 0x8200u);
    EXPECT_EQ(start.CountAttackers(D2, White), 0x403u);   // king, queen, bishop c1, knight b1
    EXPECT_EQ(start.CountAttackers(E4, White), 0u);
}

TEST_F(AttacksTest, CountsCompareCheapestAttackerFirst) {
    // Any pawn unit outweighs every other kind together.
    const uint32_t onePawn = AttackerWeights[Pawn];
    const uint32_t everythingElse = 12 * AttackerWeights[Bishop] + 4 * AttackerWeights[Rook] +
                                    8 * AttackerWeights[Queen] + AttackerWeights[King];
    EXPECT_GT(onePawn, everythingElse);
}

struct GivesCheckCase {
    const char* fen;
    uint32_t lowByte;
    int32_t to;
    int32_t expected;
};

TEST_F(AttacksTest, GivesCheckFindsDirectChecksOnly) {
    const GivesCheckCase cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w -", LongRookSlot, D1, 0},
        {"4k3/8/8/8/8/8/8/3RK3 w -", LongRookSlot, D8, 1},   // next to the king on its rank
        {"4k3/8/8/8/8/8/8/R3K3 w -", LongRookSlot, A8, 1},   // onto the king's rank
        {"4k3/8/8/8/8/8/8/R3K3 w -", LongRookSlot, A7, 0},
        {"3k4/8/8/8/8/8/8/R3K3 w -", LongRookSlot, D1, 1},   // onto the king's file
        {"3k4/3p4/8/8/8/8/8/R3K3 w -", LongRookSlot, D1, 0}, // a piece between
        {"3k4/8/8/8/8/8/8/2B1K3 w -", 1, H4, 1},             // bishop c1-h4 sees d8
        {"3k4/4p3/8/8/8/8/8/2B1K3 w -", 1, H4, 0},
        {"3k4/8/8/8/8/8/8/3QK3 w -", QueenSlot, A5, 1},      // queen on the diagonal
        {"3k4/8/8/8/8/8/8/3QK3 w -", QueenSlot, H8, 1},      // queen on the rank
        {"3k4/8/8/8/8/8/8/3QK3 w -", QueenSlot, G4, 0},
        {"8/8/8/8/2k5/8/3P4/4K3 w -", FirstPawnSlot, D3, 1}, // d2-d3, king c4
        {"8/8/8/8/4k3/8/3P4/4K3 w -", FirstPawnSlot, D3, 1}, // king e4
        {"8/8/8/8/8/8/3Pk3/4K3 w -", FirstPawnSlot, D3, 0},  // king e2: behind the pawn
        {"8/3p4/8/2K5/8/8/8/4k3 b -", FirstPawnSlot, D6, 1}, // Black pawn d7-d6, king c5
        {"8/3p4/8/8/2K5/8/8/4k3 b -", FirstPawnSlot, D6, 0},
        {"4k3/8/8/8/8/8/8/1N2K3 w -", 3, D7, 0},             // knight onto d7 is next to, not a jump from, e8
        {"4k3/8/8/8/8/8/8/1N2K3 w -", 3, F6, 1},
        {"4k3/8/8/8/8/8/8/1N2K3 w -", 3, C7, 1},
        {"8/8/8/8/8/8/4k3/4K3 w -", KingSlot, E2, 0},         // king moves never check
        {"4k3/8/8/8/8/8/8/4K2R w K", ShortCastleCode, 0, 0},  // castling: kind bits
        {"4k3/P7/8/8/8/8/8/4K3 w -", PromoteToQueen | FirstPawnSlot, A8, 0},
        {"8/8/8/3k4/3pP3/8/8/4K3 b - e3", EnPassantBit | FirstPawnSlot, E3, 0},
        {"4k3/8/8/8/8/8/8/4K3 w -", 3, F6, 0},               // empty slot
    };
    for (const GivesCheckCase& c : cases) {
        SCOPED_TRACE(c.fen);
        const Position pos(c.fen);
        EXPECT_EQ(pos.GivesCheck(MakeMoveCode(c.lowByte, c.to)), c.expected) << "to " << c.to;
    }
}

TEST_F(AttacksTest, GivesCheckIgnoresDestinationsOffTheBoard) {
    const Position pos("4k3/8/8/8/8/8/8/R3K3 w -");
    EXPECT_EQ(pos.GivesCheck(static_cast<MoveCode>(LongRookSlot | (200 << 8))), 0);
    EXPECT_EQ(pos.GivesCheck(static_cast<MoveCode>(LongRookSlot | (64 << 8))), 0);
}

}  // namespace
