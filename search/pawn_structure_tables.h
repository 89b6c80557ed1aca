#pragma once
// Weights of the pawn-structure terms, White's view; a Black pawn on s reads
// the square tables at s mirrored rank-wise.

#include <cstdint>

#include "search/evaluation_tables.h"

// Index 16 x (no enemy pawn ahead on the file) + 4 x (2 x isolated + doubled)
// + the enemy phase.
constexpr int16_t PawnStructureTable[32] = {
      0,   0,   0,   0,  // enemy pawn ahead
    -15, -12,  -9,  -4,  // enemy pawn ahead, doubled
    -15, -12,  -9,  -4,  // enemy pawn ahead, isolated
    -30, -25, -20, -15,  // enemy pawn ahead, isolated and doubled
      0,   0,   0,   0,  // open file
    -21, -15, -10,  -4,  // open file, doubled
    -36, -33, -27, -18,  // open file, isolated
    -48, -36, -33, -24,  // open file, isolated and doubled
};

// Base of the passed pawn bonus; symmetric between the a-side and the h-side.
constexpr int16_t PassedPawnTable[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
      3,   3,   1,   1,   1,   1,   3,   3,  // rank 2
      6,   6,   3,   3,   3,   3,   6,   6,  // rank 3
      9,   9,   6,   3,   3,   6,   9,   9,  // rank 4
     24,  18,  12,   9,   9,  12,  18,  24,  // rank 5
     33,  33,  24,  16,  16,  24,  33,  33,  // rank 6
     48,  48,  42,  33,  33,  42,  48,  48,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

// Central pawns, weighted by the enemy phase; not symmetric between the sides of the board.
constexpr int16_t PawnCentreTable[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 1
      0,   0,   0,   1,   1,   0,   0,   0,  // rank 2
      0,   0,   2,   2,   2,   0,   0,   0,  // rank 3
      0,   0,   3,   6,   6,   1,   0,   0,  // rank 4
      0,   0,   3,   9,   9,   1,   0,   0,  // rank 5
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 6
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 7
      0,   0,   0,   0,   0,   0,   0,   0,  // rank 8
};

// Passed pawn multiplier by the enemy phase: passers grow as material goes.
constexpr int16_t PassedPawnFactor[4] = {6, 4, 3, 2};
// Backward pawn on an open file, by the enemy phase.
constexpr int16_t BackwardPawnPenalty[4] = {-12, -9, -7, -6};
// Pawn with a neighbour beside it, by its rank index counted from its own side.
constexpr int16_t PawnDuoBonus[8] = {0, 0, 1, 2, 4, 8, 32, 0};
// Pawn blocked by an enemy pawn, by the same rank index.
constexpr int16_t BlockedPawnPenalty[8] = {0, -18, -9, 0, 0, 0, 0, 0};

// Black reads the passed pawn table at 63 - square (see SymmetricAcrossFiles);
// the centre table is not symmetric, so Black reads it at square ^ 56.
static_assert(SymmetricAcrossFiles(PassedPawnTable));
