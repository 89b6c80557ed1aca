#pragma once
// Small bitboard helpers shared by the evaluation's files.

#include <bit>
#include <cstdint>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "board/types.h"

namespace evaluation_masks {

constexpr Bitboard Rank2 = 0x000000000000ff00ull;
constexpr Bitboard Rank7 = 0x00ff000000000000ull;

// The squares above s (higher numbers) and below it.
constexpr Bitboard Above(int32_t square) { return ~1ull << square; }
constexpr Bitboard Below(int32_t square) { return (1ull << square) - 1; }

// Ranks reversed: rank q becomes rank 7 - q.
constexpr Bitboard MirrorRanks(Bitboard set) { return __builtin_bswap64(set); }

// Files f - 1, f and f + 1 on every rank below s: where a White pawn can stop
// a Black pawn on s. The mirror of WhitePassedSpan, which has no Black table.
inline Bitboard BlackPassedSpan(int32_t square) { return MirrorRanks(WhitePassedSpan[square ^ 56]); }

// Number of squares on a ray toward higher squares before the first of
// blockers (the nearest is the lowest bit).
inline int32_t RunNorth(Bitboard ray, Bitboard blockers) {
    const Bitboard hit = ray & blockers;
    if (hit == 0) return std::popcount(ray);
    return std::popcount(ray & ((hit & (0 - hit)) - 1));
}

// The same toward lower squares (the nearest is the highest bit).
inline int32_t RunSouth(Bitboard ray, Bitboard blockers) {
    const Bitboard hit = ray & blockers;
    if (hit == 0) return std::popcount(ray);
    return std::popcount(ray & Above(63 - std::countl_zero(hit)));
}

inline int32_t LowestSquare(Bitboard set) { return std::countr_zero(set); }

}  // namespace evaluation_masks
