// The shared numbering pieces: orientation tables, king pairs, square
// ordinals and counts, placement offsets and the digits.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board/types.h"
#include "egtb/index_scheme.h"

namespace {

// The tables are global and built once for the suite. The tests may run in any order because they
// only read them, except SecondBuildChangesNothing, which puts the entry it alters back.
class IndexSchemeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildEnumerationTables(); }
};

TEST_F(IndexSchemeTest, OrientationTables) {
    for (int32_t s = 0; s < 64; ++s) {
        // The masks are applied by exclusive or: e2 is 12, and 12 ^ 7 = 11 is d2; h8 is 63, and 63
        // ^ 63 = 0 is a1.
        EXPECT_LE(FileOf(s ^ FileMirror[s]), 3);
        EXPECT_LE(FileOf(s ^ QuadrantMask[s]), 3);
        EXPECT_LE(RankOf(s ^ QuadrantMask[s]), 3);
        // Transposing swaps file and rank, so doing it twice gives the square back.
        EXPECT_EQ(Transpose[Transpose[s]], s);
        EXPECT_EQ(FileOf(Transpose[s]), RankOf(s));
    }
    EXPECT_EQ(RankFlip[0], 0);
    // An exclusive or with 56 turns the ranks over and keeps the file: a2 is 8, and 8 ^ 56 = 48 is
    // a7.
    EXPECT_EQ(RankFlip[1], 56);
    std::vector<int32_t> triangle;
    for (int32_t s = 0; s < 64; ++s)
        if (InTriangle[s]) triangle.push_back(s);
    EXPECT_EQ(triangle, (std::vector<int32_t>{A1, B1, C1, D1, B2, C2, D2, C3, D3, D4}));
    EXPECT_EQ(OffDiagonal[C3], 0);
    EXPECT_EQ(OffDiagonal[C2], 1);
    EXPECT_EQ(OnOrBelowDiagonal[C2], 1);
    EXPECT_EQ(OnOrBelowDiagonal[B3], 0);
}

// The mask brings the own king into the a1-d4 quarter first, and only then is the diagonal
// considered. The other king decides the reflection just when the own king stands on the diagonal.
TEST_F(IndexSchemeTest, PawnlessNormalFormReflectsAboveTheDiagonal) {
    const struct {
        int32_t own, other;
        int32_t mask;
        bool transpose;
    } cases[] = {
        {C1, A3, 0, false},   // below the diagonal
        {B2, A3, 0, true},    // on it, the other king above
        {B2, C1, 0, false},   // on it, the other king below
        {A2, C1, 0, true},    // above it
        {H8, A1, 63, false},  // h8 becomes a1
        {E2, A1, 7, false},   // e2 becomes d2
        {G6, A1, 63, true},   // g6 becomes b3, above the diagonal
    };
    for (const auto& c : cases) {
        const PawnlessFrame frame = PawnlessNormalForm(c.own, c.other);
        EXPECT_EQ(frame.mask, c.mask) << c.own;
        EXPECT_EQ(frame.transpose, c.transpose) << c.own;
        // Only the own king must land in the triangle; the other king may end up anywhere.
        EXPECT_EQ(InTriangle[InPawnlessFrame(frame, c.own)], 1) << c.own;
    }
    // The own king on a2 needs no mask but lies above the diagonal, so d1 (file 3, rank 0) becomes
    // a4 (file 0, rank 3).
    EXPECT_EQ(InPawnlessFrame(PawnlessNormalForm(A2, C1), D1), A4);
}

TEST_F(IndexSchemeTest, KingPairNumbers) {
    const struct {
        const KingPairTable& table;
        int32_t own, other;
        int16_t number;
    } cases[] = {
        {PawnKingPairs, A1, C1, 0},      {PawnKingPairs, A1, D1, 1},
        {PawnKingPairs, A1, E1, 2},      {PawnKingPairs, D8, H8, 1805},
        {PawnKingPairs, E1, A8, NoKingPair}, {PawnKingPairs, A1, B2, NoKingPair},
        {PawnKingPairs, C3, C3, NoKingPair}, {KingPairs, A1, C1, 0},
        {KingPairs, A1, D1, 1},          {KingPairs, D4, H8, 461},
        {KingPairs, B2, A3, NoKingPair}, {KingPairs, C3, B4, NoKingPair},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table[c.own][c.other], c.number) << c.own << " " << c.other;
    // The own king on c1 is off the diagonal, so the other king keeps a number even above it,
    // unlike in the pair b2, a3.
    EXPECT_NE(KingPairs[C1][A3], NoKingPair);

    // Numbered in increasing order of own * 64 + other, without gaps.
    for (const KingPairTable* table : {&PawnKingPairs, &KingPairs}) {
        int32_t next = 0;
        for (int32_t a = 0; a < 64; ++a)
            for (int32_t b = 0; b < 64; ++b)
                if ((*table)[a][b] != NoKingPair) {
                    EXPECT_EQ((*table)[a][b], next++);
                }
        // The last numbers above, 1805 and 461, fix the counts at 1806 and 462.
        EXPECT_EQ(next, table == &PawnKingPairs ? PawnKingPairCount : KingPairCount);
    }

    // Off the diagonal just the king's own square and its neighbours drop out: b1 leaves 64 - 6 =
    // 58. On the diagonal the other king must also be on or below it: a1 leaves 36 - 3 = 33. The
    // ten counts add up to 462.
    const int32_t perOwnSquare[][2] = {{A1, 33}, {B1, 58}, {C1, 58}, {D1, 58}, {B2, 30},
                                       {C2, 55}, {D2, 55}, {C3, 30}, {D3, 55}, {D4, 30}};
    for (const auto& [own, count] : perOwnSquare) {
        int32_t numbered = 0;
        for (int32_t b = 0; b < 64; ++b) numbered += KingPairs[own][b] != NoKingPair;
        EXPECT_EQ(numbered, count) << own;
    }
}

TEST_F(IndexSchemeTest, SquareCountsAndOrdinals) {
    // Squares from which a man would check at close range are left out, along with the king's
    // square. A pawn against a king on e5 loses e5, d4 and f4, so 48 - 3 = 45; a free pawn loses
    // the king's square at most. Line pieces lose only the adjacent squares, since a check from
    // farther off can be blocked: a rook against e4 has 64 - 1 - 4 = 59.
    const struct {
        int32_t type, king, count;
    } counts[] = {
        {EnumFreePawn, E4, 47}, {EnumFreePawn, E1, 48}, {EnumPawn, E5, 45}, {EnumPawn, A5, 46},
        {EnumKnight, A1, 61},   {EnumKnight, E4, 55},   {EnumBishop, E4, 59}, {EnumQueen, E4, 55},
        {EnumQueen, A1, 60},    {EnumRook, E4, 59},
    };
    for (const auto& c : counts) EXPECT_EQ(SquareCounts[c.type][c.king], c.count) << c.type;

    EXPECT_EQ(SquareOrdinals[EnumPawn][E5][D4], NoOrdinal);
    EXPECT_EQ(SquareOrdinals[EnumPawn][E5][F4], NoOrdinal);
    EXPECT_EQ(SquareOrdinals[EnumPawn][E5][A2], 0);
    // From a2 up to d4 there are 20 pawn squares below e4; d4 attacks e5 and is not counted, which
    // leaves 19.
    EXPECT_EQ(SquareOrdinals[EnumPawn][E5][E4], 19);
    EXPECT_EQ(SquareOrdinals[EnumQueen][A1][A1], NoOrdinal);
    EXPECT_EQ(SquareOrdinals[EnumRook][E4][D5], 31);  // below d5: 35 squares less e3, d4, e4, f4

    // Ordinals count the allowed squares in increasing order.
    for (int32_t t = 0; t < EnumTypeCount; ++t)
        for (int32_t j = 0; j < 64; ++j) {
            int32_t next = 0;
            for (int32_t s = 0; s < 64; ++s)
                if (SquareOrdinals[t][j][s] != NoOrdinal) {
                    EXPECT_EQ(SquareOrdinals[t][j][s], next++);
                }
            // The count equals the first unused ordinal, so ordinals can serve as digits to the
            // base of the count.
            EXPECT_EQ(SquareCounts[t][j], next);
        }
}

TEST_F(IndexSchemeTest, PlacementTotalsAndOffsets) {
    // Like men are counted without order: 1912372 placements of two free pawns over 1806 king
    // pairs is about 1059 a pair, in the region of C(46, 2) = 1035 and C(47, 2) = 1081.
    const struct {
        uint32_t total, expected;
    } totals[] = {
        {PlacementTotal(PawnSet(EnumFreePawn)), 84012},
        {PlacementTotal(PawnSet(EnumPawn)), 81664},
        {PlacementTotal(PawnSet(EnumFreePawn, EnumFreePawn)), 1912372},
        {PlacementTotal(PawnSet(EnumPawn, EnumPawn)), 1806671},
        {PlacementTotal(PawnSet(EnumKnight, EnumPawn)), 4648581},
        {PlacementTotal(PawnSet(EnumFreePawn, EnumFreePawn, EnumFreePawn)), 28388716},
        {PlacementTotal(PawnSet(EnumPawn, EnumPawn, EnumPawn)), 26061704},
        {PlacementTotal(PawnlessSet(EnumKnight)), 26282},
        {PlacementTotal(PawnlessSet(EnumBishop)), 27243},
        {PlacementTotal(PawnlessSet(EnumKnight, EnumKnight)), 735304},
    };
    for (const auto& t : totals) EXPECT_EQ(t.total, t.expected);

    // The first four pairs have the own king on a1 and the other on c1, d1, e1 and f1. None of
    // these takes a pawn square or can be attacked by a pawn, so each pair has all 48 squares.
    for (int32_t pair = 0; pair < 4; ++pair)
        EXPECT_EQ(PlacementOffsets(PawnSet(EnumPawn), pair), static_cast<uint32_t>(48 * pair));

    // Every table starts at 0, grows strictly and ends below its total.
    for (int32_t set = 0; set < PawnTypeSetCount; ++set) {
        EXPECT_EQ(PawnPlacementOffsets[set][0], 0);
        // Strict growth means that no king pair has an empty range, so two pairs cannot share an
        // offset.
        for (int32_t pair = 1; pair < PawnKingPairCount; ++pair)
            ASSERT_LT(PawnPlacementOffsets[set][pair - 1], PawnPlacementOffsets[set][pair]) << set;
        EXPECT_LT(static_cast<uint32_t>(PawnPlacementOffsets[set][PawnKingPairCount - 1]),
                  PawnPlacementTotals[set]);
    }
    // The same rules for the pawnless sets, over their smaller number of king pairs.
    for (int32_t set = 0; set < PawnlessTypeSetCount; ++set) {
        EXPECT_EQ(PawnlessPlacementOffsets[set][0], 0);
        for (int32_t pair = 1; pair < KingPairCount; ++pair)
            ASSERT_LT(PawnlessPlacementOffsets[set][pair - 1], PawnlessPlacementOffsets[set][pair]);
        EXPECT_LT(static_cast<uint32_t>(PawnlessPlacementOffsets[set][KingPairCount - 1]),
                  PawnlessPlacementTotals[set]);
    }
    // The last pair of {1}, (d8, h8): every pawn square but g7, which
    // attacks h8.
    EXPECT_EQ(PlacementTotal(PawnSet(EnumPawn)) -
                  PlacementOffsets(PawnSet(EnumPawn), PawnKingPairCount - 1),
              47u);
}

TEST_F(IndexSchemeTest, SecondBuildChangesNothing) {
    std::vector<uint8_t> ordinals(sizeof SquareOrdinals);
    std::vector<uint8_t> offsets(sizeof PawnPlacementOffsets);
    std::memcpy(ordinals.data(), SquareOrdinals, ordinals.size());
    std::memcpy(offsets.data(), PawnPlacementOffsets, offsets.size());
    // Spoil a copy's source: a real second build would restore it.
    const int32_t kept = PawnPlacementOffsets[3][7];
    // -1 cannot be a real offset, as these start at 0 and grow, so its survival shows that the
    // second call left the table alone.
    PawnPlacementOffsets[3][7] = -1;
    BuildEnumerationTables();
    EXPECT_EQ(PawnPlacementOffsets[3][7], -1);
    // Restored before the comparison with the saved bytes, and because other tests read the same
    // table. The check above is an EXPECT, so a failure there still reaches this line.
    PawnPlacementOffsets[3][7] = kept;
    EXPECT_EQ(std::memcmp(ordinals.data(), SquareOrdinals, ordinals.size()), 0);
    EXPECT_EQ(std::memcmp(offsets.data(), PawnPlacementOffsets, offsets.size()), 0);
}

TEST_F(IndexSchemeTest, DigitsCombineLikeMenWithoutOrder) {
    EXPECT_EQ(LikePairDigit(3, 7), Choose2(7) + 3);
    EXPECT_EQ(LikePairDigit(7, 3), Choose2(7) + 3);
    // The largest number takes Choose3, the middle one Choose2 and the smallest is added as it is:
    // for 1, 4 and 9 that is 84 + 6 + 1 = 91, whatever the order of the arguments.
    const uint32_t sorted = Choose3(9) + Choose2(4) + 1;
    for (const auto& [a, b, c] : {std::array<uint32_t, 3>{1, 4, 9}, {9, 4, 1}, {4, 1, 9},
                                  {4, 9, 1}, {1, 9, 4}, {9, 1, 4}})
        EXPECT_EQ(LikeTripleDigit(a, b, c), sorted);
    // Pairs and triples of distinct numbers below n fill 0 .. C(n, k) - 1.
    std::vector<bool> seen(Choose3(20), false);
    for (uint32_t x = 0; x < 20; ++x)
        for (uint32_t y = x + 1; y < 20; ++y)
            for (uint32_t z = y + 1; z < 20; ++z) {
                // The numbers are passed out of order on purpose. There are 1140 triples and as
                // many places, so staying in range without a repeat means that the range is
                // filled.
                const uint32_t digit = LikeTripleDigit(z, x, y);
                // An ASSERT, because the next lines use the digit as an index into the vector.
                ASSERT_LT(digit, seen.size());
                EXPECT_FALSE(seen[digit]);
                seen[digit] = true;
            }
    // Counts the later arguments that are below the first: 3 and 19 are, 25 and 20 itself are not.
    EXPECT_EQ(LowerCount(20, 3, 25, 19, 20), 2u);

    // The own king's square drops out of the leading ordinals.
    EXPECT_EQ(LeadingCount(EnumPawn, A1, H1), 48u);
    EXPECT_EQ(LeadingCount(EnumPawn, B3, H1), 47u);
    // c3 comes after b3 in the numbering and moves down from 10 to 9, while a3 comes before it and
    // keeps its 8.
    EXPECT_EQ(LeadingOrdinal(EnumPawn, B3, H1, C3), SquareOrdinals[EnumPawn][H1][C3] - 1u);
    EXPECT_EQ(LeadingOrdinal(EnumPawn, B3, H1, A3), SquareOrdinals[EnumPawn][H1][A3]);
}

}  // namespace
