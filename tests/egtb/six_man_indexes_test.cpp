// Index functions of the six-man pawnless tables, whose indices go beyond
// 2^31.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "board/types.h"
#include "egtb/index_scheme.h"
#include "egtb/six_man_indexes.h"
#include "pawnless_index_checks.h"

namespace {

using namespace pawnless_test;

class SixManIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildEnumerationTables(); }
};

constexpr uint32_t Beyond31Bits = 1u << 31;

// White's king and two men, Black's king and two men, in the order of the
// name.
uint32_t IndexOfSquares(const char* name, int32_t toMove, const int32_t (&squares)[6]) {
    const PawnlessTableCase* table = FindTable(name);
    const TableMen men = MenOfTable(name);
    Placement p;
    p.king[0] = squares[0];
    p.man[0] = squares[1];
    p.man[1] = squares[2];
    p.king[1] = squares[3];
    p.man[2] = squares[4];
    p.man[3] = squares[5];
    return IndexOf(toMove == 0 ? table->white : table->black, men, p);
}

TEST_F(SixManIndexTest, WorkedPositionsGiveTheirIndices) {
    ASSERT_EQ(KingPairs[B1][G7], 81);
    ASSERT_EQ(KingPairs[B2][H7], 235);
    // Nothing turned: White's knights f3 and d5 have ordinals 20 and 34 with
    // g7 as reference king and b1 taken out; Black's knights h2 and a8 are
    // 14 and 52 over the free squares.
    const uint32_t knights = PlacementOffsets(PawnlessSet(EnumKnight, EnumKnight), 81) + 34 * 33 / 2 + 20;
    EXPECT_EQ(IndexOfSquares("knnknn", 0, {B1, D5, F3, G7, A8, H2}), knights * 1770 + 52 * 51 / 2 + 14);
    // The same squares with bishops: Black's bishop, the higher man, is
    // placed before the knight.
    const uint32_t bishops = PlacementOffsets(PawnlessSet(EnumBishop, EnumBishop), 81) + 34 * 33 / 2 + 20;
    EXPECT_EQ(IndexOfSquares("kbbkbn", 0, {B1, D5, F3, G7, A8, H2}), bishops * 3540 + 52 * 59 + 14);
    // Black to move: its king g7 is taken to b2 and the board reflected in
    // the diagonal, giving bishop a8, knight g1, White king h7, queens d5, f3.
    const uint32_t blackMen = PlacementOffsets(PawnlessSet(EnumBishop, EnumKnight), 235) + 53 * 59 + 6;
    EXPECT_EQ(IndexOfSquares("kqqkbn", 1, {B1, D5, F3, G7, A8, H2}), blackMen * 1770 + 33 * 32 / 2 + 19);
}

TEST_F(SixManIndexTest, IndicesBeyond31BitsStayBelowTheCount) {
    const uint32_t index = IndexOfSquares("kbnknn", 0, {D4, A1, H1, H8, A8, B8});
    EXPECT_GE(index, Beyond31Bits);
    EXPECT_LT(index, FindTable("kbnknn")->whiteCount);
}

TEST_F(SixManIndexTest, LikeMenInEitherEntryGiveOneIndex) {
    EXPECT_EQ(IndexOfSquares("knnknn", 0, {B1, D5, F3, G7, A8, H2}),
              IndexOfSquares("knnknn", 0, {B1, F3, D5, G7, H2, A8}));
}

// Random legal positions of every table: below the count, alike under the
// symmetries and the exchange of like men, and reaching beyond 2^31 wherever
// the count does.
TEST_F(SixManIndexTest, RandomPositionsOfEveryTable) {
    std::mt19937 random(61);
    for (const PawnlessTableCase& table : SixManTables)
        for (int32_t toMove = 0; toMove < 2; ++toMove) {
            PawnlessIndexCheck check(table, toMove);
            bool beyond = false;
            for (int32_t n = 0; n < 1500; ++n) {
                const Placement p = RandomLegal(check.Men(), toMove, random);
                check.Check(p);
                beyond = beyond || check.Largest() >= Beyond31Bits;
            }
            check.CheckCollisions();
            const uint32_t count = toMove == 0 ? table.whiteCount : table.blackCount;
            // A tenth of the range or more lies beyond 2^31.
            if (count >= Beyond31Bits + (1u << 28)) {
                EXPECT_TRUE(beyond) << table.name << " " << toMove;
            }
        }
}

// The kings on the last pair, d4 and h8, the side to move's men on the top
// two ranks, the other men on the top three: the largest index of all legal
// positions lies among them, and it is the stored count less one.
TEST_F(SixManIndexTest, EveryTableEndsAtItsStoredCount) {
    for (const PawnlessTableCase& table : SixManTables)
        for (int32_t toMove = 0; toMove < 2; ++toMove) {
            PawnlessIndexCheck check(table, toMove);
            check.CountOnly();
            const TableMen& men = check.Men();
            int32_t lowest[4] = {};
            for (int32_t i = 0; i < men.count; ++i) lowest[i] = men.side[i] == toMove ? A7 : A6;
            const int32_t own[] = {D4}, other[] = {H8};
            check.Sweep(own, other, lowest);
            EXPECT_EQ(check.Largest(), (toMove == 0 ? table.whiteCount : table.blackCount) - 1)
                << table.name << " " << toMove;
        }
}

// A block of placements in full, for a side with unlike men against like
// ones and the reverse: no two classes share an index.
TEST_F(SixManIndexTest, ABlockOfPlacementsNumbersEachClassOnce) {
    for (const char* name : {"kbnknn", "kqqkrb"})
        for (int32_t toMove = 0; toMove < 2; ++toMove) {
            PawnlessIndexCheck check(*FindTable(name), toMove);
            check.ImagesEvery(11);
            const TableMen& men = check.Men();
            int32_t lowest[4] = {}, highest[4] = {};
            // The side to move's men on the lower half, the others on the
            // first three ranks.
            for (int32_t i = 0; i < men.count; ++i) highest[i] = men.side[i] == toMove ? H4 : H3;
            const int32_t own[] = {B1}, other[] = {G5};
            check.Sweep(own, other, lowest, highest);
            check.CheckCollisions();
        }
}

TEST_F(SixManIndexTest, OneFileTablesNumberBlackToMoveAsTheExchangedPosition) {
    std::mt19937 random(9);
    for (const char* name : {"knnknn", "kbbkbb", "krrkrr", "kqqkqq"}) {
        const PawnlessTableCase* table = FindTable(name);
        const TableMen men = MenOfTable(name);
        for (int32_t n = 0; n < 1000; ++n) {
            const Placement p = RandomLegal(men, 1, random);
            ASSERT_EQ(IndexOf(table->black, men, p), IndexOf(table->white, men, ColoursExchanged(men, p)))
                << Describe(name, men, p, 1);
        }
    }
}

TEST_F(SixManIndexTest, EnPassantAndInvertChangeNothing) {
    std::mt19937 random(17);
    for (const PawnlessTableCase& table : SixManTables) ExpectEnPassantAndInvertIgnored(table, random);
}

// Men on one square, adjacent kings, squares beyond the board: no read
// outside the tables (the sanitizer builds see any).
TEST_F(SixManIndexTest, InputOutsideLegalPositionsReadsOnlyTheTables) {
    std::mt19937 random(4);
    uint32_t sum = 0;
    for (const PawnlessTableCase& table : SixManTables) sum += SumOverGarbageInput(table, random, 300);
    EXPECT_NE(sum, 1u);  // keeps the calls
}

}  // namespace
