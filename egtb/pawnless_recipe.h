#pragma once
// The one recipe behind every pawnless index function, of three to six men.
// The side to move's men are numbered together with the king pair; the other
// side's men are numbered over the squares left free. Each table side
// instantiates the recipe with its own men, so the shape of its computation
// (which offsets table, which multipliers) is fixed at compile time and a call
// is a straight run of table lookups and a few multiplications.
//
// Arithmetic is unsigned 32-bit throughout: the six-man indices go beyond
// 2^31. Squares are masked to 0-63 before any table is read, so input that is
// no legal position still reads nothing outside the tables.

#include <cstdint>

#include "egtb/index_scheme.h"

// The men of one side besides its king, as enumeration types in descending
// order (queen, rook, bishop, knight); NoEnumType marks an unused place.
template <int32_t First = NoEnumType, int32_t Second = NoEnumType, int32_t Third = NoEnumType>
struct PawnlessMen {
    static_assert(Second == NoEnumType || (First >= Second && First != NoEnumType));
    static_assert(Third == NoEnumType || (Second >= Third && Second != NoEnumType));
    static constexpr int32_t count = (First != NoEnumType) + (Second != NoEnumType) +
                                     (Third != NoEnumType);
    static constexpr int32_t type[3] = {First, Second, Third};
};

namespace pawnless_detail {

// The entry of man i in its side's PieceSquares: like men take the first
// entries of their type in turn.
template <typename Men, int32_t I>
constexpr int32_t Entry() {
    constexpr int32_t t = Men::type[I];
    static_assert(t >= EnumKnight && t <= EnumQueen);
    constexpr int32_t earlierAlike = (I > 0 && Men::type[I - 1] == t) + (I > 1 && Men::type[I - 2] == t);
    return KnightEntries + 3 * (t - EnumKnight) + earlierAlike;
}

// How many of the first Count squares are lower than s.
template <int32_t Count>
constexpr uint32_t LowerAmong(int32_t s, const int32_t (&squares)[3]) {
    uint32_t lower = 0;
    if constexpr (Count > 0) lower += squares[0] < s ? 1u : 0u;
    if constexpr (Count > 1) lower += squares[1] < s ? 1u : 0u;
    if constexpr (Count > 2) lower += squares[2] < s ? 1u : 0u;
    return lower;
}

// The joint number of the side to move's men among their placements with the
// king pair, the offset of the pair included.
template <typename Men>
inline uint32_t LeadingPart(int32_t pair, int32_t ownKing, int32_t otherKing,
                            const int32_t (&squares)[3]) {
    constexpr int32_t t = Men::type[0], u = Men::type[1], v = Men::type[2];
    if constexpr (Men::count == 0) {
        return static_cast<uint32_t>(pair);
    } else {
        const uint32_t offset = PlacementOffsets(PawnlessSet(t, u, v), pair);
        const uint32_t ot = LeadingOrdinal(t, ownKing, otherKing, squares[0]);
        if constexpr (Men::count == 1) {
            return offset + ot;
        } else if constexpr (Men::count == 2) {
            const uint32_t ou = LeadingOrdinal(u, ownKing, otherKing, squares[1]);
            if constexpr (t == u) return offset + LikePairDigit(ot, ou);
            else return offset + ot * LeadingCount(u, ownKing, otherKing) + ou;
        } else {
            const uint32_t ou = LeadingOrdinal(u, ownKing, otherKing, squares[1]);
            const uint32_t ov = LeadingOrdinal(v, ownKing, otherKing, squares[2]);
            if constexpr (t == u && u == v) {
                return offset + LikeTripleDigit(ot, ou, ov);
            } else if constexpr (t == u) {
                // A like pair with a single man: the pair is the major digit.
                return offset + LikePairDigit(ot, ou) * LeadingCount(v, ownKing, otherKing) + ov;
            } else if constexpr (u == v) {
                // Also when the single man's type ranks above the pair's.
                return offset + LikePairDigit(ou, ov) * LeadingCount(t, ownKing, otherKing) + ot;
            } else {
                return offset +
                       (ot * LeadingCount(u, ownKing, otherKing) + ou) *
                           LeadingCount(v, ownKing, otherKing) +
                       ov;
            }
        }
    }
}

// The number of the other side's men over the free squares (digit), and the
// number of values it takes (range). Leading holds the squares of the side
// to move's men, Placed of them in use.
struct OtherPart {
    uint32_t digit;
    uint32_t range;
};

template <typename Men, int32_t Placed>
inline OtherPart FreePart(int32_t ownKing, int32_t otherKing, const int32_t (&leading)[3],
                          const int32_t (&squares)[3]) {
    constexpr uint32_t free = 62 - Placed;  // squares left to the first man
    constexpr int32_t t = Men::type[0], u = Men::type[1], v = Men::type[2];
    // A man's number: its square less the taken squares below it.
    auto base = [&](int32_t s) {
        return static_cast<uint32_t>(s) - LowerAmong<Placed>(s, leading) -
               (ownKing < s ? 1u : 0u) - (otherKing < s ? 1u : 0u);
    };
    if constexpr (Men::count == 0) {
        return {0, 1};
    } else if constexpr (Men::count == 1) {
        return {base(squares[0]), free};
    } else if constexpr (Men::count == 2) {
        if constexpr (t == u) {
            // Both at once: neither skips the other.
            return {LikePairDigit(base(squares[0]), base(squares[1])), Choose2(free)};
        } else {
            // The higher type first; the second skips it.
            const uint32_t fx = base(squares[0]);
            const uint32_t fy = base(squares[1]) - (squares[0] < squares[1] ? 1u : 0u);
            return {fx * (free - 1) + fy, free * (free - 1)};
        }
    } else {
        if constexpr (t == u && u == v) {
            return {LikeTripleDigit(base(squares[0]), base(squares[1]), base(squares[2])),
                    Choose3(free)};
        } else if constexpr (u == v) {
            // Single man of the higher type: placed first, the pair skips it.
            const uint32_t fx = base(squares[0]);
            const uint32_t fy = base(squares[1]) - (squares[0] < squares[1] ? 1u : 0u);
            const uint32_t fz = base(squares[2]) - (squares[0] < squares[2] ? 1u : 0u);
            return {fx * Choose2(free - 1) + LikePairDigit(fy, fz), free * Choose2(free - 1)};
        } else if constexpr (t == u) {
            // The single man is placed first here too, but its digit is the
            // minor one.
            const uint32_t fx = base(squares[2]);
            const uint32_t fy = base(squares[0]) - (squares[2] < squares[0] ? 1u : 0u);
            const uint32_t fz = base(squares[1]) - (squares[2] < squares[1] ? 1u : 0u);
            return {LikePairDigit(fy, fz) * free + fx, free * Choose2(free - 1)};
        } else {
            const uint32_t fx = base(squares[0]);
            const uint32_t fy = base(squares[1]) - (squares[0] < squares[1] ? 1u : 0u);
            const uint32_t fz = base(squares[2]) - (squares[0] < squares[2] ? 1u : 0u) -
                                (squares[1] < squares[2] ? 1u : 0u);
            return {(fx * (free - 1) + fy) * (free - 2) + fz, free * (free - 1) * (free - 2)};
        }
    }
}

// The squares of a side's men, in the order of Men, in the normal form.
template <typename Men>
inline void OrientedSquares(PawnlessFrame frame, const PieceSquares& side, int32_t (&squares)[3]) {
    squares[0] = squares[1] = squares[2] = 0;
    if constexpr (Men::count > 0) squares[0] = InPawnlessFrame(frame, side[Entry<Men, 0>()]);
    if constexpr (Men::count > 1) squares[1] = InPawnlessFrame(frame, side[Entry<Men, 1>()]);
    if constexpr (Men::count > 2) squares[2] = InPawnlessFrame(frame, side[Entry<Men, 2>()]);
}

}  // namespace pawnless_detail

// The index of a pawnless position: Mover holds the men of the side to move,
// Other those of the other side, whatever their colours.
template <typename Mover, typename Other>
inline uint32_t PawnlessIndex(const PieceSquares& mover, const PieceSquares& other) {
    static_assert(Mover::count + Other::count <= 4);
    const PawnlessFrame frame = PawnlessNormalForm(mover[KingEntry], other[KingEntry]);
    const int32_t ownKing = InPawnlessFrame(frame, mover[KingEntry]);
    const int32_t otherKing = InPawnlessFrame(frame, other[KingEntry]);
    int32_t leading[3];
    int32_t others[3];
    pawnless_detail::OrientedSquares<Mover>(frame, mover, leading);
    pawnless_detail::OrientedSquares<Other>(frame, other, others);
    const uint32_t lead = pawnless_detail::LeadingPart<Mover>(KingPair(ownKing, otherKing),
                                                              ownKing, otherKing, leading);
    const pawnless_detail::OtherPart rest =
        pawnless_detail::FreePart<Other, Mover::count>(ownKing, otherKing, leading, others);
    return lead * rest.range + rest.digit;
}
