#pragma once
// What every tablebase index function shares: the call form, the constant
// tables that bring a position into its normal orientation, the numbering of
// king pairs, the enumeration tables that number the leading men together
// with the king pair, and the digits every index is made of.
//
// The numbering is the layout of the table files: an index that is off by one
// reads the value of another position.

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Call form

// Squares of one side's men as an index function reads them: three entries
// per type, pawns first, and the king last. Like men may stand in their
// entries in any order.
using PieceSquares = int32_t[16];

constexpr int32_t PawnEntries = 0;
constexpr int32_t KnightEntries = 3;
constexpr int32_t BishopEntries = 6;
constexpr int32_t RookEntries = 9;
constexpr int32_t QueenEntries = 12;
constexpr int32_t KingEntry = 15;

// ep: the square an en-passant capture moves to (real board coordinates), or
// EnPassantNone. invert: 1 when the table's White is the real Black.
// IndexFunctionType also declares the functions: `IndexFunctionType IndexKpkWhite;`.
using IndexFunctionType = uint32_t(const PieceSquares& white, const PieceSquares& black,
                                   int32_t ep, int32_t invert);
using IndexFunction = IndexFunctionType*;

constexpr int32_t EnPassantNone = 127;

// ---------------------------------------------------------------------------
// Orientation tables

namespace index_scheme_detail {
template <typename T, typename F>
constexpr std::array<T, 64> SquareTable(F entry) {
    std::array<T, 64> table{};
    for (int32_t s = 0; s < 64; ++s) table[s] = static_cast<T>(entry(s & 7, s >> 3));
    return table;
}
}  // namespace index_scheme_detail

// Tables with pawns: xor with the entry of the side to move's king puts that
// king on files a-d.
inline constexpr std::array<int32_t, 64> FileMirror = index_scheme_detail::SquareTable<int32_t>(
    [](int32_t f, int32_t) { return f >= 4 ? 7 : 0; });

// Turns the board over for a colour-swapped position; indexed by invert.
inline constexpr std::array<int32_t, 2> RankFlip = {0, 56};

// Pawnless tables: xor with the entry of the side to move's king puts that
// king into the quadrant a1-d4.
inline constexpr std::array<int32_t, 64> QuadrantMask = index_scheme_detail::SquareTable<int32_t>(
    [](int32_t f, int32_t r) { return (f >= 4 ? 7 : 0) | (r >= 4 ? 56 : 0); });

// The triangle a1-d1-d4.
inline constexpr std::array<uint8_t, 64> InTriangle = index_scheme_detail::SquareTable<uint8_t>(
    [](int32_t f, int32_t r) { return r <= f && f <= 3; });

inline constexpr std::array<uint8_t, 64> OffDiagonal = index_scheme_detail::SquareTable<uint8_t>(
    [](int32_t f, int32_t r) { return r != f; });

inline constexpr std::array<uint8_t, 64> OnOrBelowDiagonal =
    index_scheme_detail::SquareTable<uint8_t>([](int32_t f, int32_t r) { return r <= f; });

// Reflection in the diagonal a1-h8.
inline constexpr std::array<int32_t, 64> Transpose = index_scheme_detail::SquareTable<int32_t>(
    [](int32_t f, int32_t r) { return f * 8 + r; });

// The pawnless normal form of a position: xor every square with the mask,
// then transpose it when asked. The own king is the side to move's king.
struct PawnlessFrame {
    int32_t mask;
    bool transpose;
};

constexpr PawnlessFrame PawnlessNormalForm(int32_t ownKing, int32_t otherKing) {
    const int32_t mask = QuadrantMask[ownKing & 63];
    const int32_t own = (ownKing ^ mask) & 63;
    const int32_t other = (otherKing ^ mask) & 63;
    const bool keep = InTriangle[own] == 1 && (OffDiagonal[own] | OnOrBelowDiagonal[other]) == 1;
    return {mask, !keep};
}

constexpr int32_t InPawnlessFrame(PawnlessFrame frame, int32_t square) {
    const int32_t s = (square ^ frame.mask) & 63;
    return frame.transpose ? Transpose[s] : s;
}

// ---------------------------------------------------------------------------
// King pairs, indexed [own king][other king] after orientation

constexpr int16_t NoKingPair = 4000;
constexpr int32_t PawnKingPairCount = 1806;
constexpr int32_t KingPairCount = 462;

using KingPairTable = std::array<std::array<int16_t, 64>, 64>;

constexpr bool KingsApart(int32_t a, int32_t b) {
    const int32_t df = (a & 7) > (b & 7) ? (a & 7) - (b & 7) : (b & 7) - (a & 7);
    const int32_t dr = (a >> 3) > (b >> 3) ? (a >> 3) - (b >> 3) : (b >> 3) - (a >> 3);
    return (df > dr ? df : dr) >= 2;
}

namespace index_scheme_detail {
template <typename F>
constexpr KingPairTable NumberKingPairs(F numbered) {
    KingPairTable table{};
    int16_t next = 0;
    for (int32_t a = 0; a < 64; ++a)
        for (int32_t b = 0; b < 64; ++b) table[a][b] = numbered(a, b) ? next++ : NoKingPair;
    return table;
}
}  // namespace index_scheme_detail

// Tables with pawns: own king on files a-d.
inline constexpr KingPairTable PawnKingPairs = index_scheme_detail::NumberKingPairs(
    [](int32_t a, int32_t b) { return (a & 7) <= 3 && KingsApart(a, b); });

// Pawnless tables: own king in the triangle, the other king on or below the
// diagonal when the own king stands on it.
inline constexpr KingPairTable KingPairs = index_scheme_detail::NumberKingPairs(
    [](int32_t a, int32_t b) {
        return InTriangle[a] == 1 && KingsApart(a, b) &&
               ((a & 7) != (a >> 3) || (b >> 3) <= (b & 7));
    });

// The pair number, with a pair that has none (adjacent kings, or kings that
// are not in the normal orientation) taken as pair 0 so that no table is read
// out of its bounds. Legal positions never meet that case.
constexpr int32_t PawnKingPair(int32_t own, int32_t other) {
    const int32_t pair = PawnKingPairs[own & 63][other & 63];
    return pair == NoKingPair ? 0 : pair;
}

constexpr int32_t KingPair(int32_t own, int32_t other) {
    const int32_t pair = KingPairs[own & 63][other & 63];
    return pair == NoKingPair ? 0 : pair;
}

// ---------------------------------------------------------------------------
// Enumeration types: the kinds of men numbered together with the king pair.
// Their allowed squares depend on the reference king (the king of the side
// not to move), which the types from EnumPawn on must not attack.

using EnumType = int32_t;
constexpr EnumType EnumFreePawn = 0;  // a pawn of either side, no attack test
constexpr EnumType EnumPawn = 1;      // a pawn moving towards rank 8
constexpr EnumType EnumKnight = 2;
constexpr EnumType EnumBishop = 3;
constexpr EnumType EnumRook = 4;
constexpr EnumType EnumQueen = 5;
constexpr int32_t EnumTypeCount = 6;
constexpr EnumType NoEnumType = -1;  // an unused place in a type set

constexpr uint8_t NoOrdinal = 0xFF;

// [t][reference king][square]: ordinal of the square among those allowed to
// type t, NoOrdinal when it is not allowed.
extern uint8_t SquareOrdinals[EnumTypeCount][64][64];
// [t][reference king]: number of allowed squares.
extern uint8_t SquareCounts[EnumTypeCount][64];

// Whether type t may stand on square s with the reference king on j. Only
// the squares next to j are refused to the long-range pieces: a distant check
// keeps its number.
constexpr bool SquareAllowed(int32_t t, int32_t j, int32_t s) {
    if (s == j || s < 0 || s > 63) return false;
    const int32_t df = (s & 7) - (j & 7);
    const int32_t dr = (s >> 3) - (j >> 3);
    const int32_t adf = df < 0 ? -df : df;
    const int32_t adr = dr < 0 ? -dr : dr;
    switch (t) {
        case EnumFreePawn:
            return s >= 8 && s <= 55;
        case EnumPawn:
            return s >= 8 && s <= 55 && !(j == s + 7 && (s & 7) != 0) &&
                   !(j == s + 9 && (s & 7) != 7);
        case EnumKnight:
            return !((adf == 1 && adr == 2) || (adf == 2 && adr == 1));
        case EnumBishop:
            return !(adf == 1 && adr == 1);
        case EnumRook:
            return !(adf + adr == 1);
        case EnumQueen:
            return !(adf <= 1 && adr <= 1);
        default:
            return false;
    }
}

// Fills the ordinals (NoOrdinal throughout first) and counts of type t.
void BuildSquareTable(int32_t t, uint8_t ordinals[64][64], uint8_t counts[64]);

// Builds every enumeration table; only the first call does any work.
void BuildEnumerationTables();

// ---------------------------------------------------------------------------
// Placement offsets: per type set and king-pair table, the number of the first
// placement of each king pair.

// A type set over PawnKingPairs or over KingPairs, named by its types in
// descending order. Made with PawnSet or PawnlessSet, which refuse at compile
// time a set that is not built.
struct PawnTypeSet {
    int32_t id;
};
struct PawnlessTypeSet {
    int32_t id;
};

constexpr int32_t PawnTypeSetCount = 38;
constexpr int32_t PawnlessTypeSetCount = 34;

namespace index_scheme_detail {
// The built sets in order: over PawnKingPairs {0}..{5}; {0,0}, {1,1}, {t,1}
// t = 2-5, {t,u} 5 >= t >= u >= 2; {0,0,0}, {1,1,1}, {t,1,1} t = 2-5,
// {t,u,1} 5 >= t >= u >= 2. Over KingPairs {t}, {t,u}, {t,u,v} from 2 to 5.
struct TypeSetList {
    std::array<std::array<int8_t, 3>, PawnTypeSetCount> pawn{};
    std::array<std::array<int8_t, 3>, PawnlessTypeSetCount> pawnless{};
};

constexpr TypeSetList MakeTypeSetList() {
    TypeSetList list{};
    int32_t n = 0;
    auto add = [&](int32_t t, int32_t u, int32_t v) {
        list.pawn[n++] = {static_cast<int8_t>(t), static_cast<int8_t>(u), static_cast<int8_t>(v)};
    };
    for (int32_t t = 0; t <= 5; ++t) add(t, -1, -1);
    add(0, 0, -1);
    add(1, 1, -1);
    for (int32_t t = 2; t <= 5; ++t) add(t, 1, -1);
    for (int32_t t = 2; t <= 5; ++t)
        for (int32_t u = 2; u <= t; ++u) add(t, u, -1);
    add(0, 0, 0);
    add(1, 1, 1);
    for (int32_t t = 2; t <= 5; ++t) add(t, 1, 1);
    for (int32_t t = 2; t <= 5; ++t)
        for (int32_t u = 2; u <= t; ++u) add(t, u, 1);
    n = 0;
    auto addPawnless = [&](int32_t t, int32_t u, int32_t v) {
        list.pawnless[n++] = {static_cast<int8_t>(t), static_cast<int8_t>(u),
                              static_cast<int8_t>(v)};
    };
    for (int32_t t = 2; t <= 5; ++t) addPawnless(t, -1, -1);
    for (int32_t t = 2; t <= 5; ++t)
        for (int32_t u = 2; u <= t; ++u) addPawnless(t, u, -1);
    for (int32_t t = 2; t <= 5; ++t)
        for (int32_t u = 2; u <= t; ++u)
            for (int32_t v = 2; v <= u; ++v) addPawnless(t, u, v);
    return list;
}

inline constexpr TypeSetList TypeSets = MakeTypeSetList();

template <std::size_t N>
constexpr int32_t FindTypeSet(const std::array<std::array<int8_t, 3>, N>& sets, int32_t t,
                              int32_t u, int32_t v) {
    for (std::size_t i = 0; i < N; ++i)
        if (sets[i][0] == t && sets[i][1] == u && sets[i][2] == v) return static_cast<int32_t>(i);
    return -1;
}

void NotABuiltTypeSet();  // never defined: reaching it at compile time is an error
}  // namespace index_scheme_detail

consteval PawnTypeSet PawnSet(int32_t t, int32_t u = NoEnumType, int32_t v = NoEnumType) {
    const int32_t id = index_scheme_detail::FindTypeSet(index_scheme_detail::TypeSets.pawn, t, u, v);
    if (id < 0) index_scheme_detail::NotABuiltTypeSet();
    return {id};
}

consteval PawnlessTypeSet PawnlessSet(int32_t t, int32_t u = NoEnumType, int32_t v = NoEnumType) {
    const int32_t id =
        index_scheme_detail::FindTypeSet(index_scheme_detail::TypeSets.pawnless, t, u, v);
    if (id < 0) index_scheme_detail::NotABuiltTypeSet();
    return {id};
}

// The tables themselves, [set id][pair number]; filled by
// BuildEnumerationTables.
extern int32_t PawnPlacementOffsets[PawnTypeSetCount][PawnKingPairCount];
extern uint32_t PawnPlacementTotals[PawnTypeSetCount];
extern int32_t PawnlessPlacementOffsets[PawnlessTypeSetCount][KingPairCount];
extern uint32_t PawnlessPlacementTotals[PawnlessTypeSetCount];

// The number of the first placement of the pair; pair numbers beyond the
// table (only from illegal input) read pair 0.
inline uint32_t PlacementOffsets(PawnTypeSet set, int32_t pair) {
    return static_cast<uint32_t>(
        PawnPlacementOffsets[set.id][static_cast<uint32_t>(pair) < PawnKingPairCount ? pair : 0]);
}
inline uint32_t PlacementOffsets(PawnlessTypeSet set, int32_t pair) {
    return static_cast<uint32_t>(
        PawnlessPlacementOffsets[set.id][static_cast<uint32_t>(pair) < KingPairCount ? pair : 0]);
}

// The number of placements over all pairs.
inline uint32_t PlacementTotal(PawnTypeSet set) { return PawnPlacementTotals[set.id]; }
inline uint32_t PlacementTotal(PawnlessTypeSet set) { return PawnlessPlacementTotals[set.id]; }

// ---------------------------------------------------------------------------
// Digits

constexpr uint32_t Choose2(uint32_t n) { return n * (n - 1) / 2; }
constexpr uint32_t Choose3(uint32_t n) { return n * (n - 1) * (n - 2) / 6; }

// Ordinal of a leading man of type t on square s, the own king's square taken
// out: runs from 0 to LeadingCount - 1.
inline uint32_t LeadingOrdinal(int32_t t, int32_t ownKing, int32_t referenceKing, int32_t s) {
    const uint8_t(&ordinals)[64] = SquareOrdinals[t][referenceKing & 63];
    const uint32_t o = ordinals[s & 63];
    return o - ((ownKing & 63) < (s & 63) && ordinals[ownKing & 63] != NoOrdinal ? 1u : 0u);
}

// N_t: the number of squares a leading man of type t can take.
inline uint32_t LeadingCount(int32_t t, int32_t ownKing, int32_t referenceKing) {
    return SquareCounts[t][referenceKing & 63] -
           (SquareOrdinals[t][referenceKing & 63][ownKing & 63] != NoOrdinal ? 1u : 0u);
}

// Like men combined without regard to order, from their numbers.
constexpr uint32_t LikePairDigit(uint32_t a, uint32_t b) {
    return a < b ? Choose2(b) + a : Choose2(a) + b;
}

constexpr uint32_t LikeTripleDigit(uint32_t a, uint32_t b, uint32_t c) {
    // Sort the three numbers: x < y < z.
    const uint32_t lo = a < b ? a : b;
    const uint32_t hi = a < b ? b : a;
    const uint32_t z = c > hi ? c : hi;
    const uint32_t y = c > hi ? hi : (c > lo ? c : lo);
    const uint32_t x = c > lo ? lo : c;
    return Choose3(z) + Choose2(y) + x;
}

// The number of the given squares that are lower than s.
template <typename... Squares>
constexpr uint32_t LowerCount(int32_t s, Squares... squares) {
    return (0u + ... + (squares < s ? 1u : 0u));
}
