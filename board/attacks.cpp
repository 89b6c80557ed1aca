// Attack queries. Sliders are answered by the ray test: on a ray toward lower
// squares the nearest piece holds the highest bit, so of the candidate set A
// and the blocking set B (disjoint) the nearest piece is in A exactly when
// (ray & B) < (ray & A). Rays toward higher squares use the reversed sets with
// the ray of the mirrored square 63 - s, which turns them into rays toward
// lower squares. No loops, no bit scans: these run at every search node.

#include "board/bitboard_tables.h"
#include "board/position.h"

namespace {

// Inline bit count: the library's version is an out-of-line call on targets
// without a popcount instruction, and this runs at every node.
constexpr uint32_t CountBits(Bitboard set) {
    set = set - ((set >> 1) & 0x5555555555555555ULL);
    set = (set & 0x3333333333333333ULL) + ((set >> 2) & 0x3333333333333333ULL);
    set = (set + (set >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<uint32_t>((set * 0x0101010101010101ULL) >> 56);
}

constexpr bool NearestIn(Bitboard ray, Bitboard candidates, Bitboard blockers) {
    return (ray & blockers) < (ray & candidates);
}

// Plain sets, square s: west or south / south-west or south-east.
inline bool LowRook(int32_t s, Bitboard a, Bitboard b) {
    return NearestIn(RayWest[s], a, b) || NearestIn(RaySouth[s], a, b);
}
inline bool LowBishop(int32_t s, Bitboard a, Bitboard b) {
    return NearestIn(RaySouthWest[s], a, b) || NearestIn(RaySouthEast[s], a, b);
}
// Reversed sets, mirrored square m = 63 - s: east or north / north-east or north-west.
inline bool HighRook(int32_t m, Bitboard ar, Bitboard br) {
    return NearestIn(RayWest[m], ar, br) || NearestIn(RaySouth[m], ar, br);
}
inline bool HighBishop(int32_t m, Bitboard ar, Bitboard br) {
    return NearestIn(RaySouthWest[m], ar, br) || NearestIn(RaySouthEast[m], ar, br);
}

// Number of the four rays of one family on which the nearest piece is in A.
inline uint32_t RookRays(int32_t s, Bitboard a, Bitboard b, Bitboard ar, Bitboard br) {
    const int32_t m = 63 - s;
    return static_cast<uint32_t>(NearestIn(RayWest[s], a, b)) + NearestIn(RaySouth[s], a, b) +
           NearestIn(RayWest[m], ar, br) + NearestIn(RaySouth[m], ar, br);
}
inline uint32_t BishopRays(int32_t s, Bitboard a, Bitboard b, Bitboard ar, Bitboard br) {
    const int32_t m = 63 - s;
    return static_cast<uint32_t>(NearestIn(RaySouthWest[s], a, b)) + NearestIn(RaySouthEast[s], a, b) +
           NearestIn(RaySouthWest[m], ar, br) + NearestIn(RaySouthEast[m], ar, br);
}

// Which kind of X's pieces attacks square s first (the CheckKind order).
int32_t AttackKind(const Position& pos, int32_t s, int32_t x) {
    const Bitboard* own = pos.pieces[x];
    const Bitboard* ownReversed = pos.reversed[x];
    const Bitboard pawnSources = (x == White) ? WhitePawnSources[s] : BlackPawnSources[s];
    if ((own[Pawn] & pawnSources) | (own[King] & KingAttacks[s])) return PawnOrKingCheck;
    if (own[Knight] & KnightAttacks[s]) return KnightCheck;

    const Bitboard occupied = pos.pieces[White][AllPieces] | pos.pieces[Black][AllPieces];
    const Bitboard occupiedReversed = pos.reversed[White][AllPieces] | pos.reversed[Black][AllPieces];
    const int32_t m = 63 - s;

    const Bitboard rookLike = own[Rook] | own[Queen];
    if (rookLike & RookLines[s]) {
        const Bitboard rookLikeReversed = ownReversed[Rook] | ownReversed[Queen];
        if (LowRook(s, rookLike, occupied & ~rookLike)) return RookCheckLow;
        if (HighRook(m, rookLikeReversed, occupiedReversed & ~rookLikeReversed)) return RookCheckHigh;
    }
    const Bitboard bishopLike = own[Bishop] | own[Queen];
    if (!(bishopLike & BishopLines[s])) return NotAttacked;
    const Bitboard bishopLikeReversed = ownReversed[Bishop] | ownReversed[Queen];
    if (LowBishop(s, bishopLike, occupied & ~bishopLike)) return BishopCheckLow;
    if (HighBishop(m, bishopLikeReversed, occupiedReversed & ~bishopLikeReversed)) return BishopCheckHigh;
    return NotAttacked;
}

}  // namespace

int32_t Position::InCheck(int32_t sideAsked) const {
    return AttackKind(*this, static_cast<int32_t>(slotSquare[sideAsked][KingSlot] & 63), sideAsked ^ 1);
}

int32_t Position::AttackedByBlack(int32_t square) const { return AttackKind(*this, square, Black); }

int32_t Position::AttackedByWhite(int32_t square) const { return AttackKind(*this, square, White); }

uint32_t Position::CountAttackers(int32_t s, int32_t x) const {
    const Bitboard* own = pieces[x];
    const Bitboard* ownReversed = reversed[x];
    const Bitboard pawnSources = (x == White) ? WhitePawnSources[s] : BlackPawnSources[s];

    uint32_t count = CountBits(own[Pawn] & pawnSources) * AttackerWeights[Pawn];
    count += static_cast<uint32_t>((own[King] & KingAttacks[s]) != 0) * AttackerWeights[King];
    count += CountBits(own[Knight] & KnightAttacks[s]) * AttackerWeights[Knight];

    const Bitboard occupied = pieces[White][AllPieces] | pieces[Black][AllPieces];
    const Bitboard occupiedReversed = reversed[White][AllPieces] | reversed[Black][AllPieces];

    if (own[Rook] & RookLines[s]) {
        count += RookRays(s, own[Rook], occupied & ~own[Rook], ownReversed[Rook],
                          occupiedReversed & ~ownReversed[Rook]) *
                 AttackerWeights[Rook];
    }
    if (own[Bishop] & BishopLines[s]) {
        count += BishopRays(s, own[Bishop], occupied & ~own[Bishop], ownReversed[Bishop],
                            occupiedReversed & ~ownReversed[Bishop]) *
                 AttackerWeights[Bishop];
    }
    // A queen behind its own rook or bishop still counts on that ray; the
    // rook or bishop in front is counted above.
    if (own[Queen] & RookLines[s]) {
        const Bitboard seeThrough = own[Rook] | own[Queen];
        const Bitboard seeThroughReversed = ownReversed[Rook] | ownReversed[Queen];
        count += RookRays(s, own[Queen], occupied & ~seeThrough, ownReversed[Queen],
                          occupiedReversed & ~seeThroughReversed) *
                 AttackerWeights[Queen];
    }
    if (own[Queen] & BishopLines[s]) {
        const Bitboard seeThrough = own[Bishop] | own[Queen];
        const Bitboard seeThroughReversed = ownReversed[Bishop] | ownReversed[Queen];
        count += BishopRays(s, own[Queen], occupied & ~seeThrough, ownReversed[Queen],
                            occupiedReversed & ~seeThroughReversed) *
                 AttackerWeights[Queen];
    }
    return count;
}

int32_t Position::GivesCheck(MoveCode move) const {
    const uint32_t lowByte = MoveLowByte(move);
    if (lowByte > 15) return 0;  // promotions, en passant and castling are not tested
    const int32_t to = MoveDestination(move);
    if (to > 63) return 0;
    const uint32_t type = slotType[side][lowByte];
    const Bitboard enemyKing = pieces[side ^ 1][King];
    const Bitboard enemyKingReversed = reversed[side ^ 1][King];

    switch (type) {
    case static_cast<uint32_t>(Pawn): {
        // The squares a pawn of the mover's colour on `to` attacks.
        const Bitboard attacked = (side == White) ? BlackPawnSources[to] : WhitePawnSources[to];
        return (attacked & enemyKing) != 0;
    }
    case static_cast<uint32_t>(Knight):
        return (KnightAttacks[to] & enemyKing) != 0;
    case static_cast<uint32_t>(Bishop):
    case static_cast<uint32_t>(Rook):
    case static_cast<uint32_t>(Queen): {
        const Bitboard occupied = pieces[White][AllPieces] | pieces[Black][AllPieces];
        const Bitboard occupiedReversed = reversed[White][AllPieces] | reversed[Black][AllPieces];
        const Bitboard blockers = occupied & ~enemyKing;
        const Bitboard blockersReversed = occupiedReversed & ~enemyKingReversed;
        const int32_t m = 63 - to;
        if (type != static_cast<uint32_t>(Rook) && (enemyKing & BishopLines[to]) &&
            (LowBishop(to, enemyKing, blockers) || HighBishop(m, enemyKingReversed, blockersReversed))) {
            return 1;
        }
        if (type != static_cast<uint32_t>(Bishop) && (enemyKing & RookLines[to]) &&
            (LowRook(to, enemyKing, blockers) || HighRook(m, enemyKingReversed, blockersReversed))) {
            return 1;
        }
        return 0;
    }
    default:
        return 0;  // king moves and empty or captured slots
    }
}
