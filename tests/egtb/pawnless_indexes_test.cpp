// Index functions of the pawnless tables of three to five men.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "board/types.h"
#include "egtb/index_scheme.h"
#include "egtb/pawnless_indexes.h"
#include "pawnless_index_checks.h"

namespace {

using namespace pawnless_test;

class PawnlessIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildEnumerationTables(); }
};

uint32_t Offset(PawnlessTypeSet set, int32_t own, int32_t other) {
    return PlacementOffsets(set, KingPairs[own][other]);
}

// A position given as White's king, White's men, Black's king, Black's men,
// the men in the order of the table's name.
struct WorkedCase {
    const char* name;
    int32_t toMove;
    int32_t squares[6];
    uint32_t expected;
};

uint32_t IndexOfCase(const WorkedCase& c) {
    const PawnlessTableCase* table = FindTable(c.name);
    const TableMen men = MenOfTable(c.name);
    Placement p;
    int32_t next = 0;
    p.king[0] = c.squares[next++];
    for (int32_t i = 0; i < men.count; ++i)
        if (men.side[i] == 0) p.man[i] = c.squares[next++];
    p.king[1] = c.squares[next++];
    for (int32_t i = 0; i < men.count; ++i)
        if (men.side[i] == 1) p.man[i] = c.squares[next++];
    return IndexOf(c.toMove == 0 ? table->white : table->black, men, p);
}

TEST_F(PawnlessIndexTest, WorkedPositionsGiveTheirIndices) {
    const PawnlessTypeSet rook = PawnlessSet(EnumRook);
    const PawnlessTypeSet knight = PawnlessSet(EnumKnight);
    const PawnlessTypeSet bishopKnightKnight = PawnlessSet(EnumBishop, EnumKnight, EnumKnight);
    ASSERT_EQ(KingPairs[B2][E4], 223);  // krk below: the pair after the mirror
    ASSERT_EQ(Offset(knight, A1, C2), 351u);
    ASSERT_EQ(Offset(knight, A1, C3), 693u);
    const WorkedCase cases[] = {
        // The White king on g2 takes the board into the lower left quarter
        // and on the diagonal, the Black king above it: mirrored in a1-h8.
        {"krk", 0, {G2, B7, E5}, Offset(rook, B2, E4) + 48},
        {"krk", 1, {G2, B7, E5}, 445 * 62 + 47},
        // a1 is a knight's move from c2, so the own king does not lower the
        // knight's ordinal; from c3 it does.
        {"knk", 0, {A1, H8, B3}, 407},
        {"knk", 0, {A1, H8, C3}, 746},
        {"krrk", 1, {C2, A1, H8, E5}, 457 * 1891 + 61 * 60 / 2},
        // Mirrored: king c3, reference king f5, bishop d6, knights a7 and a2.
        // Knight ordinals 40 and 8 of 54 squares, bishop ordinal 39 of 58:
        // the knight pair is the major digit.
        {"kbnnk", 0, {C3, F4, G1, B1, E6}, Offset(bishopKnightKnight, C3, F5) + (780 + 8) * 58 + 39},
        // Turned by the Black king e6 to d3: the White knight on g8 is
        // placed first (60) as the minor digit, the bishops on c5 and b8 (33
        // and 55 over the squares left) the major one.
        {"kbbnk", 1, {C3, F4, G1, B1, E6},
         static_cast<uint32_t>(KingPairs[D3][F6]) * 113460 + (55 * 54 / 2 + 33) * 62 + 60},
        // The last stored index of three short sides.
        {"krk", 0, {D4, G7, H8}, 27029},
        {"krrk", 0, {D4, F7, G7, H8}, 777299},
        {"kbnk", 0, {D4, G8, F8, H8}, 1550619},
    };
    for (const WorkedCase& c : cases) EXPECT_EQ(IndexOfCase(c), c.expected) << c.name << " " << c.toMove;
}

TEST_F(PawnlessIndexTest, KingsOnTheDiagonalKeepTheMenUnreflected) {
    // Kings b2 and d4: queen c1 and its mirror a3 are two indices, c1's lower.
    const uint32_t c1 = IndexOfCase({"kqk", 0, {B2, C1, D4}, 0});
    const uint32_t a3 = IndexOfCase({"kqk", 0, {B2, A3, D4}, 0});
    EXPECT_EQ(a3, c1 + 13);
}

// Every legal position of the table with the side to move's king in the
// triangle, which meets every class.
void SweepWholeTable(const char* name) {
    const PawnlessTableCase* table = FindTable(name);
    ASSERT_NE(table, nullptr);
    const int32_t lowest[4] = {0, 0, 0, 0};
    for (int32_t toMove = 0; toMove < 2; ++toMove) {
        PawnlessIndexCheck check(*table, toMove);
        // The images of every position are met in the random tests.
        check.ImagesEvery(7);
        check.Sweep(TriangleSquares, AllSquares, lowest);
        check.CheckCollisions();
        // The file ends at its last legal position.
        EXPECT_EQ(check.Largest(), (toMove == 0 ? table->whiteCount : table->blackCount) - 1)
            << name << " " << toMove;
    }
}

TEST_F(PawnlessIndexTest, ThreeMenNumberEveryClassOnceUpToTheCount) {
    for (const char* name : {"knk", "kbk", "krk", "kqk"}) SweepWholeTable(name);
}

// A choice of four-man tables: men against men, two unlike and two like men
// against the bare king, short and full sides.
TEST_F(PawnlessIndexTest, FourMenNumberEveryClassOnceUpToTheCount) {
    for (const char* name : {"kqkr", "krkn", "kbnk", "krrk"}) SweepWholeTable(name);
}

// Random legal positions of every table of three to five men.
TEST_F(PawnlessIndexTest, RandomPositionsOfEveryTable) {
    std::mt19937 random(20261221);
    for (const std::span<const PawnlessTableCase> list : SmallTables) {
        for (const PawnlessTableCase& table : list)
            for (int32_t toMove = 0; toMove < 2; ++toMove) {
                PawnlessIndexCheck check(table, toMove);
                // Many samples in the small tables, so that indices meet.
                const int32_t samples = list.data() == ThreeFourManTables ? 8000 : 2000;
                for (int32_t n = 0; n < samples; ++n) check.Check(RandomLegal(check.Men(), toMove, random));
                check.CheckCollisions();
            }
    }
}

// The kings on the last pair, d4 and h8, the side to move's men on the top
// three ranks, the other men on the upper half: the largest index of all
// legal positions lies among them.
TEST_F(PawnlessIndexTest, FiveMenEndAtTheirStoredCounts) {
    for (const PawnlessTableCase& table : FiveManTables)
        for (int32_t toMove = 0; toMove < 2; ++toMove) {
            PawnlessIndexCheck check(table, toMove);
            check.CountOnly();
            const TableMen& men = check.Men();
            int32_t lowest[4] = {};
            for (int32_t i = 0; i < men.count; ++i) lowest[i] = men.side[i] == toMove ? A6 : A5;
            const int32_t own[] = {D4};
            const int32_t other[] = {H8};
            check.Sweep(own, other, lowest);
            EXPECT_EQ(check.Largest(), (toMove == 0 ? table.whiteCount : table.blackCount) - 1)
                << table.name << " " << toMove;
        }
}

// One king placement in full for a table of each shape of the men: the first
// king pair, or both kings on the diagonal.
TEST_F(PawnlessIndexTest, FiveMenNumberTheClassesOfAKingPlacementOnce) {
    const int32_t lowest[4] = {0, 0, 0, 0};
    const struct {
        const char* name;
        int32_t own, other;
    } cases[] = {{"kbnkr", A1, C1}, {"kqqkn", C3, E5}, {"krbnk", A1, C1},
                 {"kbbnk", C3, E5}, {"kqnnk", A1, C1}, {"knnnk", C3, E5}};
    for (const auto& c : cases)
        for (int32_t toMove = 0; toMove < 2; ++toMove) {
            PawnlessIndexCheck check(*FindTable(c.name), toMove);
            check.ImagesEvery(7);
            const int32_t own[] = {c.own}, other[] = {c.other};
            check.Sweep(own, other, lowest);
            check.CheckCollisions();
        }
}

// One file serves both sides: Black to move is numbered as the position with
// the colours exchanged and White to move.
TEST_F(PawnlessIndexTest, OneFileTablesNumberBlackToMoveAsTheExchangedPosition) {
    EXPECT_EQ(IndexOfCase({"kqkq", 0, {A2, H6, F3, C7}, 0}), IndexOfCase({"kqkq", 1, {F3, C7, A2, H6}, 0}));
    std::mt19937 random(5);
    for (const char* name : {"knkn", "kbkb", "krkr", "kqkq"}) {
        const PawnlessTableCase* table = FindTable(name);
        const TableMen men = MenOfTable(name);
        for (int32_t n = 0; n < 2000; ++n) {
            const Placement p = RandomLegal(men, 1, random);
            ASSERT_EQ(IndexOf(table->black, men, p), IndexOf(table->white, men, ColoursExchanged(men, p)))
                << Describe(name, men, p, 1);
        }
    }
}

TEST_F(PawnlessIndexTest, EnPassantAndInvertChangeNothing) {
    std::mt19937 random(77);
    for (const std::span<const PawnlessTableCase> list : SmallTables)
        for (const PawnlessTableCase& table : list) ExpectEnPassantAndInvertIgnored(table, random);
}

// Adjacent kings, men on one square, men next to the other king and squares
// beyond the board: the functions answer without reading outside their
// tables (the sanitizer builds see any such read).
TEST_F(PawnlessIndexTest, InputOutsideLegalPositionsReadsOnlyTheTables) {
    std::mt19937 random(3);
    uint32_t sum = 0;
    for (const std::span<const PawnlessTableCase> list : SmallTables)
        for (const PawnlessTableCase& table : list) sum += SumOverGarbageInput(table, random, 300);
    EXPECT_NE(sum, 1u);  // keeps the calls
}

}  // namespace
