// Square masks and hash keys, all computed at compile time. The keys come
// from one fixed-seed splitmix64 stream, so every build has the same keys and
// no start-up work is needed.

#include "board/keys.h"

namespace {

constexpr uint64_t KeySeed = 0x6b657374726164aULL;

// The n-th output of a splitmix64 generator started at KeySeed. Indexing the
// stream directly lets every table entry be a plain constant expression.
constexpr uint64_t StreamKey(uint32_t n) {
    uint64_t z = KeySeed + (static_cast<uint64_t>(n) + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Stream positions: 1024 piece keys, then 4 castling keys, then 64 pawn keys.
constexpr uint32_t CastleStreamStart = 64 * 16;
constexpr uint32_t PawnStreamStart = CastleStreamStart + 4;

constexpr uint64_t Mask(uint32_t square) { return 1ULL << square; }
constexpr uint64_t ReversedMask(uint32_t square) { return 1ULL << (63 - square); }

// Entry n of the flattened [64][16] table. Index 0 is the en-passant key;
// 7, 8 and 15 are no piece (no type 7, and side * 8 + type never gives 8 or
// 15), so they stay 0.
constexpr uint64_t Zobrist(uint32_t n) {
    const uint32_t entry = n & 15;
    return (entry == 7 || entry == 8 || entry == 15) ? 0 : StreamKey(n);
}

constexpr uint64_t Castle(uint32_t n) { return StreamKey(CastleStreamStart + n); }

constexpr uint64_t CastleSet(uint32_t rights) {
    uint64_t key = 0;
    for (uint32_t bit = 0; bit < 4; ++bit) {
        if (rights & (1u << bit)) key ^= Castle(bit);
    }
    return key;
}

// Pawns never stand on the first or last rank.
constexpr uint32_t PawnKey(uint32_t square) {
    const uint32_t rank = square >> 3;
    if (rank == 0 || rank == 7) return 0;
    return static_cast<uint32_t>(StreamKey(PawnStreamStart + square) >> 32);
}

}  // namespace

// Element lists for the array initialisers below.
#define KESTRADA_R4(f, n) f(n), f(n + 1), f(n + 2), f(n + 3)
#define KESTRADA_R16(f, n) KESTRADA_R4(f, n), KESTRADA_R4(f, n + 4), KESTRADA_R4(f, n + 8), KESTRADA_R4(f, n + 12)
#define KESTRADA_R64(f, n) KESTRADA_R16(f, n), KESTRADA_R16(f, n + 16), KESTRADA_R16(f, n + 32), KESTRADA_R16(f, n + 48)
#define KESTRADA_R256(f, n) KESTRADA_R64(f, n), KESTRADA_R64(f, n + 64), KESTRADA_R64(f, n + 128), KESTRADA_R64(f, n + 192)
#define KESTRADA_R1024(f, n) KESTRADA_R256(f, n), KESTRADA_R256(f, n + 256), KESTRADA_R256(f, n + 512), KESTRADA_R256(f, n + 768)

constexpr uint64_t SquareMask[64] = {KESTRADA_R64(Mask, 0u)};
constexpr uint64_t ReversedSquareMask[64] = {KESTRADA_R64(ReversedMask, 0u)};
constexpr uint64_t ZobristTable[64][16] = {KESTRADA_R1024(Zobrist, 0u)};
constexpr uint64_t CastleKeys[4] = {KESTRADA_R4(Castle, 0u)};
constexpr uint64_t CastleRightsKey[16] = {KESTRADA_R16(CastleSet, 0u)};
constexpr uint32_t PawnKeyTable[64] = {KESTRADA_R64(PawnKey, 0u)};

#undef KESTRADA_R1024
#undef KESTRADA_R256
#undef KESTRADA_R64
#undef KESTRADA_R16
#undef KESTRADA_R4

static_assert(SquareMask[63] == 0x8000000000000000ULL && ReversedSquareMask[0] == SquareMask[63]);
static_assert(ZobristTable[10][7] == 0 && ZobristTable[10][8] == 0 && ZobristTable[10][15] == 0);
static_assert(PawnKeyTable[3] == 0 && PawnKeyTable[60] == 0 && PawnKeyTable[12] != 0);
static_assert(CastleRightsKey[15] == (CastleKeys[0] ^ CastleKeys[1] ^ CastleKeys[2] ^ CastleKeys[3]));
