#pragma once
// One entry of the pawn hash table: the pawn-structure score of a pawn set at
// the two game phases it was computed for.

#include <cstdint>

struct PawnHashEntry {
    uint64_t pawns;        // union of both sides' pawns; 0 in a cleared entry
    uint8_t phases;        // White's phase in the low four bits, Black's in the high four
    uint8_t unused;
    int16_t score;         // White's view
    // The union does not tell which side owns which pawn, so two structures
    // with some colours exchanged would share the entry. A hash of White's
    // pawns tells them apart.
    uint32_t whiteCheck;
};

static_assert(sizeof(PawnHashEntry) == 16, "a pawn hash entry is 16 bytes in every build");

// Hash of White's pawn set for PawnHashEntry::whiteCheck: the high half of a
// multiplicative hash, which mixes every bit of the set into the result.
inline uint32_t WhitePawnCheck(uint64_t whitePawns) {
    return static_cast<uint32_t>((whitePawns * 0x9e3779b97f4a7c15ull) >> 32);
}
