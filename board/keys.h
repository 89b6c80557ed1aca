#pragma once
// Square masks and the hash-key tables. The keys are fixed pseudo-random
// constants; they never leave the running process.

#include <cstdint>

#include "board/types.h"

extern const uint64_t SquareMask[64];          // 1 << square
extern const uint64_t ReversedSquareMask[64];  // 1 << (63 - square)
// By square and side * 8 + piece type; [square][0] is the en-passant key.
// Entries 7, 8 and 15 are never read.
extern const uint64_t ZobristTable[64][16];
// One key per castling right, indexed by the right's bit number:
// [0] right 1, [1] right 2, [2] right 4, [3] right 8.
extern const uint64_t CastleKeys[4];
// XOR of CastleKeys over every right present in a 4-bit rights set.
extern const uint64_t CastleRightsKey[16];
extern const uint32_t PawnKeyTable[64];        // ranks 1 and 8 are 0
