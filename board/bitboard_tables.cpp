// Board geometry, filled once at start-up and read-only afterwards.

#include "board/bitboard_tables.h"

// Indexed by the attacked square, not the pawn's. Since pawn attacks mirror between colours,
// BlackPawnSources[s] is also the set a White pawn on s attacks, and GivesCheck and CheckMask read
// it that way.
Bitboard WhitePawnSources[64];
Bitboard BlackPawnSources[64];
Bitboard KingAttacks[64];
Bitboard KnightAttacks[64];
Bitboard RookLines[64];
Bitboard BishopLines[64];
// The slider tests in the attack code read only the west and south rays, looking up square 63 - s
// with reversed sets for the opposite directions. CheckMask needs all eight.
Bitboard RayWest[64];
Bitboard RayEast[64];
Bitboard RaySouth[64];
Bitboard RayNorth[64];
Bitboard RaySouthWest[64];
Bitboard RaySouthEast[64];
Bitboard RayNorthWest[64];
Bitboard RayNorthEast[64];
Bitboard WhitePassedSpan[64];
Bitboard WhitePawnSquare[64];
Bitboard BlackPawnSquare[64];

Bitboard LightSquares;
Bitboard DarkSquares;
Bitboard WhiteShortCastlePath;
Bitboard WhiteLongCastlePath;
Bitboard BlackShortCastlePath;
Bitboard BlackLongCastlePath;

namespace {

constexpr bool OnBoard(int32_t file, int32_t rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// Returns 0 off the board, so callers can add steps without edge tests and no shift count leaves 0
// to 63.
constexpr Bitboard Bit(int32_t file, int32_t rank) {
    return OnBoard(file, rank) ? 1ULL << (rank * 8 + file) : 0;
}

// Every square from (file, rank) in one direction up to the edge, the start
// square excluded. Stepping by file and rank separately means a ray can never
// wrap onto the next rank.
constexpr Bitboard Ray(int32_t file, int32_t rank, int32_t fileStep, int32_t rankStep) {
    Bitboard set = 0;
    for (int32_t f = file + fileStep, r = rank + rankStep; OnBoard(f, r); f += fileStep, r += rankStep) {
        set |= Bit(f, r);
    }
    return set;
}

constexpr int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

}  // namespace

void InitBitboardTables() {
    constexpr int32_t KnightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

    for (int32_t s = 0; s < 64; ++s) {
        const int32_t f = s & 7;
        const int32_t r = s >> 3;

        // For s = 28 (file 4, rank 3) this sets bits 19 and 21. On rank 0 both terms vanish, as no
        // White pawn can attack from below.
        WhitePawnSources[s] = Bit(f - 1, r - 1) | Bit(f + 1, r - 1);
        BlackPawnSources[s] = Bit(f - 1, r + 1) | Bit(f + 1, r + 1);

        KingAttacks[s] = 0;
        for (int32_t df = -1; df <= 1; ++df) {
            for (int32_t dr = -1; dr <= 1; ++dr) {
                if (df != 0 || dr != 0) KingAttacks[s] |= Bit(f + df, r + dr);
            }
        }
        KnightAttacks[s] = 0;
        for (const auto& step : KnightSteps) KnightAttacks[s] |= Bit(f + step[0], r + step[1]);

        RayWest[s] = Ray(f, r, -1, 0);
        RayEast[s] = Ray(f, r, 1, 0);
        RaySouth[s] = Ray(f, r, 0, -1);
        RayNorth[s] = Ray(f, r, 0, 1);
        RaySouthWest[s] = Ray(f, r, -1, -1);
        RaySouthEast[s] = Ray(f, r, 1, -1);
        RayNorthWest[s] = Ray(f, r, -1, 1);
        RayNorthEast[s] = Ray(f, r, 1, 1);
        // Empty-board lines without s itself: a cheap filter before the ray tests, which still
        // have to account for blockers.
        RookLines[s] = RayWest[s] | RayEast[s] | RaySouth[s] | RayNorth[s];
        BishopLines[s] = RaySouthWest[s] | RaySouthEast[s] | RayNorthWest[s] | RayNorthEast[s];

        // Cleared first because the loop below only ors bits in, so a repeated call builds the
        // same tables.
        WhitePassedSpan[s] = 0;
        WhitePawnSquare[s] = 0;
        BlackPawnSquare[s] = 0;
        for (int32_t t = 0; t < 64; ++t) {
            const int32_t tf = t & 7;
            const int32_t tr = t >> 3;
            const Bitboard bit = 1ULL << t;
            if (tr > r && Distance(tf, f) <= 1) WhitePassedSpan[s] |= bit;
            // A pawn on rank r is 7 - r single steps from promotion. Rank distance within tr >= r
            // can't exceed that, so only files need testing: s = 35 (file 3, rank 4) allows 3
            // files either way, files 0 to 6.
            if (tr >= r && Distance(tf, f) <= 7 - r) WhitePawnSquare[s] |= bit;
            if (tr <= r && Distance(tf, f) <= r) BlackPawnSquare[s] |= bit;
        }
    }

    LightSquares = 0;
    DarkSquares = 0;
    for (int32_t s = 0; s < 64; ++s) {
        // An odd sum of file and rank is a light square; a1 has sum 0 and is dark.
        if (((s & 7) + (s >> 3)) & 1) LightSquares |= 1ULL << s;
        else DarkSquares |= 1ULL << s;
    }
    WhiteShortCastlePath = (1ULL << F1) | (1ULL << G1);
    // Includes b1, which the king never crosses but the rook does.
    WhiteLongCastlePath = (1ULL << B1) | (1ULL << C1) | (1ULL << D1);
    BlackShortCastlePath = (1ULL << F8) | (1ULL << G8);
    BlackLongCastlePath = (1ULL << B8) | (1ULL << C8) | (1ULL << D8);
}
