// Board geometry tables.

#include "board/bitboard_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

namespace {

Bitboard Squares(std::initializer_list<int32_t> squares) {
    // Squares are numbered from a1 = 0 and b1 = 1 up to h8 = 63, one bit each. The shift has to
    // start from 1ULL, because shifting a plain int is undefined from square 32 on. A repeated
    // square changes nothing.
    Bitboard set = 0;
    for (int32_t s : squares) set |= 1ULL << s;
    return set;
}

// Every square of files [fileLow, fileHigh] and ranks [rankLow, rankHigh] (0-based).
Bitboard Box(int32_t fileLow, int32_t fileHigh, int32_t rankLow, int32_t rankHigh) {
    // Both ends of each range are included. Box(1, 7, 4, 7) is files b to h on ranks 5 to 8; a low
    // bound above its high one gives the empty set.
    Bitboard set = 0;
    for (int32_t r = rankLow; r <= rankHigh; ++r) {
        for (int32_t f = fileLow; f <= fileHigh; ++f) set |= 1ULL << (r * 8 + f);
    }
    return set;
}

// Turns the board by half: square s goes to 63 - s, so a1 lands on h8 and b1 (1) on g8 (62). Files
// and ranks both flip, so a ray comes out pointing the opposite way.
Bitboard Reverse(Bitboard set) {
    Bitboard result = 0;
    for (int32_t s = 0; s < 64; ++s) {
        if (set & (1ULL << s)) result |= 1ULL << (63 - s);
    }
    return result;
}

class BitboardTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
};

TEST_F(BitboardTablesTest, KnownEntries) {
    struct Case { const char* name; Bitboard actual; Bitboard expected; };
    // The pawn square of e5 spans files b to h because the pawn is three ranks from e8 and the
    // square reaches three files to each side, its own rank included. A passed span starts one
    // rank ahead instead: a2 gives files a and b from rank 3 up.
    const Case cases[] = {
        {"WhitePawnSources[b2]", WhitePawnSources[B2], Squares({A1, C1})},
        {"WhitePawnSources[a4]", WhitePawnSources[A4], Squares({B3})},
        {"BlackPawnSources[g7]", BlackPawnSources[G7], Squares({F8, H8})},
        {"BlackPawnSources[h5]", BlackPawnSources[H5], Squares({G6})},
        {"KnightAttacks[g7]", KnightAttacks[G7], Squares({E8, E6, F5, H5})},
        {"KnightAttacks[a1]", KnightAttacks[A1], Squares({B3, C2})},
        {"KingAttacks[h8]", KingAttacks[H8], Squares({G8, G7, H7})},
        {"BishopLines[d4]", BishopLines[D4], Squares({A1, B2, C3, E5, F6, G7, H8, A7, B6, C5, E3, F2, G1})},
        {"RayWest[a4]", RayWest[A4], 0},
        {"RaySouth[a1]", RaySouth[A1], 0},
        {"RaySouthEast[a8]", RaySouthEast[A8], Squares({B7, C6, D5, E4, F3, G2, H1})},
        {"RayEast[g3]", RayEast[G3], Squares({H3})},
        {"RayNorthWest[a5]", RayNorthWest[A5], 0},
        {"RayNorth[e4]", RayNorth[E4], Squares({E5, E6, E7, E8})},
        {"WhitePassedSpan[a2]", WhitePassedSpan[A2], Box(0, 1, 2, 7)},
        {"WhitePassedSpan[e7]", WhitePassedSpan[E7], Squares({D8, E8, F8})},
        {"WhitePassedSpan[h8]", WhitePassedSpan[H8], 0},
        {"WhitePawnSquare[e5]", WhitePawnSquare[E5], Box(1, 7, 4, 7)},
        {"WhitePawnSquare[a1]", WhitePawnSquare[A1], ~0ULL},
        {"WhitePawnSquare[c8]", WhitePawnSquare[C8], Squares({C8})},
        {"BlackPawnSquare[b2]", BlackPawnSquare[B2], Squares({A1, B1, C1, A2, B2, C2})},
        {"BlackPawnSquare[h8]", BlackPawnSquare[H8], ~0ULL},
        {"WhiteShortCastlePath", WhiteShortCastlePath, Squares({F1, G1})},
        {"WhiteLongCastlePath", WhiteLongCastlePath, Squares({B1, C1, D1})},
        {"BlackShortCastlePath", BlackShortCastlePath, Squares({F8, G8})},
        {"BlackLongCastlePath", BlackLongCastlePath, Squares({B8, C8, D8})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(LightSquares & Squares({A1, C1, B2}), 0u);
    EXPECT_EQ(LightSquares & Squares({B1, H1, A2}), Squares({B1, H1, A2}));
    // The full union rules out a square in neither set, the empty intersection a square in both;
    // only together do they prove an exact split.
    EXPECT_EQ(LightSquares | DarkSquares, ~0ULL);
    EXPECT_EQ(LightSquares & DarkSquares, 0u);
}

TEST_F(BitboardTablesTest, WholeTableProperties) {
    for (int32_t s = 0; s < 64; ++s) {
        SCOPED_TRACE(s);
        const Bitboard self = 1ULL << s;
        // On an empty board a rook sees 7 other squares on its rank and 7 on its file, wherever it
        // stands.
        EXPECT_EQ(std::popcount(RookLines[s]), 14);
        EXPECT_EQ(RookLines[s], RayWest[s] | RayEast[s] | RaySouth[s] | RayNorth[s]);
        EXPECT_EQ(BishopLines[s], RaySouthWest[s] | RaySouthEast[s] | RayNorthWest[s] | RayNorthEast[s]);
        EXPECT_EQ((RookLines[s] | BishopLines[s] | KingAttacks[s] | KnightAttacks[s]) & self, 0u);
        // Rays toward lower squares hold only lower squares, and the mirrored
        // ray of 63 - s is the ray in the opposite direction.
        EXPECT_LT(RayWest[s] | RaySouth[s] | RaySouthWest[s] | RaySouthEast[s], self);
        // For g3 (22) the east ray is h3 (23), which reverses to a6 (40); m is 41, b6, whose west
        // ray is a6.
        const int32_t m = 63 - s;
        EXPECT_EQ(Reverse(RayEast[s]), RayWest[m]);
        EXPECT_EQ(Reverse(RayNorth[s]), RaySouth[m]);
        EXPECT_EQ(Reverse(RayNorthEast[s]), RaySouthWest[m]);
        EXPECT_EQ(Reverse(RayNorthWest[s]), RaySouthEast[m]);
        // Pawn sources mirror each other across the board's middle.
        EXPECT_EQ(Reverse(WhitePawnSources[s]), BlackPawnSources[m]);
        // Sources are empty on rank 1 and nowhere else, since no rank lies below it. Through the
        // mirror check, Black's are then empty exactly on rank 8.
        EXPECT_EQ(s < 8, WhitePawnSources[s] == 0);
    }
}

}  // namespace
