/*
 * Fills the tables that number leading men together with the king pair. Allowed squares are
 * numbered per reference king, then the placements of each king pair are summed, so that a pair
 * owns a contiguous range of numbers from its offset on. BuildEnumerationTables runs both steps
 * and must finish before an index function reads the tables.
 */
#include "egtb/index_scheme.h"

// The enumeration tables live in static storage: they are filled once, before
// the first table is registered, and only read afterwards. Static storage
// means the build cannot fail for want of memory.
uint8_t SquareOrdinals[EnumTypeCount][64][64];
uint8_t SquareCounts[EnumTypeCount][64];
int32_t PawnPlacementOffsets[PawnTypeSetCount][PawnKingPairCount];
uint32_t PawnPlacementTotals[PawnTypeSetCount];
int32_t PawnlessPlacementOffsets[PawnlessTypeSetCount][KingPairCount];
uint32_t PawnlessPlacementTotals[PawnlessTypeSetCount];

void BuildSquareTable(int32_t t, uint8_t ordinals[64][64], uint8_t counts[64]) {
    for (int32_t j = 0; j < 64; ++j) {
        uint8_t counter = 0;
        for (int32_t s = 0; s < 64; ++s) {
            ordinals[j][s] = NoOrdinal;
            // For a bishop with the reference king on a1, a1 and b2 are refused, so b1 gets 0 and
            // c2 gets 8.
            if (SquareAllowed(t, j, s)) ordinals[j][s] = counter++;
        }
        counts[j] = counter;
    }
}

namespace {

// Placements of one king pair for a set of types in descending order.
uint32_t PairPlacements(const std::array<int8_t, 3>& types, int32_t own, int32_t reference) {
    // Descending order puts like men side by side, so comparing neighbours finds them. Kings on a1
    // and h8 leave a queen 59 squares, hence 59 * 58 / 2 = 1711 placements for two.
    const int32_t t = types[0], u = types[1], v = types[2];
    const uint32_t nt = LeadingCount(t, own, reference);
    if (u < 0) return nt;
    const uint32_t nu = LeadingCount(u, own, reference);
    if (v < 0) return t == u ? Choose2(nt) : nt * nu;
    const uint32_t nv = LeadingCount(v, own, reference);
    if (t == u && u == v) return Choose3(nt);
    if (t == u) return Choose2(nt) * nv;
    if (u == v) return nt * Choose2(nu);
    return nt * nu * nv;
}

template <std::size_t Sets, std::size_t Pairs>
void BuildOffsets(const std::array<std::array<int8_t, 3>, Sets>& sets, const KingPairTable& pairs,
                  int32_t (&offsets)[Sets][Pairs], uint32_t (&totals)[Sets]) {
    for (std::size_t set = 0; set < Sets; ++set) {
        uint32_t sum = 0;
        for (int32_t a = 0; a < 64; ++a)
            for (int32_t b = 0; b < 64; ++b) {
                const int32_t pair = pairs[a][b];
                if (pair == NoKingPair) continue;
                // The loops visit pairs in the order NumberKingPairs numbered them, so offsets
                // rise with the pair number. For a lone bishop without pawns, pair 0 (a1, c1) has
                // 60 placements and pair 1 starts at 60.
                offsets[set][pair] = static_cast<int32_t>(sum);
                sum += PairPlacements(sets[set], a, b);
            }
        totals[set] = sum;
    }
}

}  // namespace

void BuildEnumerationTables() {
    static bool built = false;
    if (built) return;
    built = true;
    // The square tables come first because PairPlacements counts with them; still zero, they would
    // spoil the offsets.
    for (int32_t t = 0; t < EnumTypeCount; ++t) BuildSquareTable(t, SquareOrdinals[t], SquareCounts[t]);
    BuildOffsets(index_scheme_detail::TypeSets.pawn, PawnKingPairs, PawnPlacementOffsets,
                 PawnPlacementTotals);
    BuildOffsets(index_scheme_detail::TypeSets.pawnless, KingPairs, PawnlessPlacementOffsets,
                 PawnlessPlacementTotals);
}
