#pragma once
// Weights of the static evaluation, White's view. The square tables are
// indexed by the square of a White piece (a1 = 0, first row = rank 1); a Black
// piece on s reads entry 63 - s, which, as every one of these five tables is
// symmetric between the a-side and the h-side, is the square mirrored rank-wise.

#include <cstdint>

// King in the endgame: the centre is best.
constexpr int16_t KingCentreTable[64] = {
    -24, -12, -12, -12, -12, -12, -12, -24,  // rank 1
    -12,   6,   6,   9,   9,   6,   6, -12,  // rank 2
    -12,   6,  15,  15,  15,  15,   6, -12,  // rank 3
    -12,   6,  15,  21,  21,  15,   6, -12,  // rank 4
    -12,   6,  15,  21,  21,  15,   6, -12,  // rank 5
    -12,   6,  15,  15,  15,  15,   6, -12,  // rank 6
    -12,   6,   6,   9,   9,   6,   6, -12,  // rank 7
    -24, -12, -12, -12, -12, -12, -12, -24,  // rank 8
};

// Queen placement.
constexpr int16_t QueenSquareTable[64] = {
      0,   0,   1,   1,   1,   1,   0,   0,  // rank 1
      0,   1,   3,   3,   3,   3,   1,   0,  // rank 2
      0,   3,   4,   4,   4,   4,   3,   0,  // rank 3
      1,   4,   6,   7,   7,   6,   4,   1,  // rank 4
      1,   6,   7,   9,   9,   7,   6,   1,  // rank 5
      3,   7,   9,  12,  12,   9,   7,   3,  // rank 6
      4,  12,  12,  12,  12,  12,  12,   4,  // rank 7
      1,   3,   3,   3,   3,   3,   3,   1,  // rank 8
};

// Rook placement; the seventh rank is worth most.
constexpr int16_t RookSquareTable[64] = {
      0,   1,   3,   3,   3,   3,   1,   0,  // rank 1
      0,   1,   3,   3,   3,   3,   1,   0,  // rank 2
      0,   3,   4,   4,   4,   4,   3,   0,  // rank 3
      1,   4,   6,   7,   7,   6,   4,   1,  // rank 4
      1,   6,   7,   9,   9,   7,   6,   1,  // rank 5
      3,   7,   9,   9,   9,   9,   7,   3,  // rank 6
     15,  21,  21,  21,  21,  21,  21,  15,  // rank 7
      4,  12,  12,  15,  15,  12,  12,   4,  // rank 8
};

// Knight placement; also the base of the outpost bonus.
constexpr int16_t KnightSquareTable[64] = {
      0,  -9,   3,   3,   3,   3,  -9,   0,  // rank 1
      0,   3,   6,   9,   9,   6,   3,   0,  // rank 2
      0,   7,  12,  12,  12,  12,   7,   0,  // rank 3
      3,   7,  12,  18,  18,  12,   7,   3,  // rank 4
      3,   7,  18,  18,  18,  18,   7,   3,  // rank 5
      7,  10,  18,  18,  18,  18,  10,   7,  // rank 6
      3,   7,  18,  18,  18,  18,   7,   3,  // rank 7
      0,   3,   7,  15,  15,   7,   3,   0,  // rank 8
};

// Bishop placement.
constexpr int16_t BishopSquareTable[64] = {
      2,   0,  -6,   0,   0,  -6,   0,   2,  // rank 1
      0,   7,   7,   2,   2,   7,   7,   0,  // rank 2
      0,   5,   7,   5,   5,   7,   5,   0,  // rank 3
      0,   5,   5,  10,  10,   5,   5,   0,  // rank 4
      0,   7,   9,  12,  12,   9,   7,   0,  // rank 5
      0,   2,  12,   6,   6,  12,   2,   0,  // rank 6
      0,   5,   5,   2,   2,   5,   5,   0,  // rank 7
      2,   0,   0,   0,   0,   0,   0,   2,  // rank 8
};

// By the number of squares on the two forward diagonals, 0-7.
constexpr int16_t BishopMobility[8] = {-24, -6, 0, 2, 4, 6, 6, 6};
// By the number of free forward jump squares, 0-4.
constexpr int16_t KnightMobility[5] = {-24, -12, 0, 4, 8};
// Rook on a file without pawns, by the enemy phase.
constexpr int16_t RookOpenFile[4] = {18, 12, 9, 6};
// Rook on a file with only enemy pawns ahead, by the enemy phase.
constexpr int16_t RookHalfOpenFile[4] = {6, 4, 3, 2};
// By the number of pawns on the board divided by four, 0-4.
constexpr int16_t BishopPairBonus[5] = {99, 66, 48, 36, 0};
// Side ahead in material, by its own pawn count 0-8: few pawns make a win hard.
constexpr int16_t AheadPawnBonus[9] = {0, -96, -48, -24, 0, 0, 0, 0, 0};

// Black reads these tables at 63 - square; that is its mirrored square only
// while each rank reads the same from either side.
constexpr bool SymmetricAcrossFiles(const int16_t (&table)[64]) {
    for (int32_t square = 0; square < 64; ++square) {
        if (table[square] != table[square ^ 7]) return false;
    }
    return true;
}
static_assert(SymmetricAcrossFiles(KingCentreTable) && SymmetricAcrossFiles(QueenSquareTable) &&
              SymmetricAcrossFiles(RookSquareTable) && SymmetricAcrossFiles(KnightSquareTable) &&
              SymmetricAcrossFiles(BishopSquareTable));
