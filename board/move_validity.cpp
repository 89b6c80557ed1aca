// Whether one move code is a pseudo-legal move of the side to move, decided
// from the tables and the ray test alone. Codes reach the position from the
// hash table, the killers, user text and the book, and they name the mover
// by slot, so the slot's piece must be able to make the move from wherever it
// stands now. Exactly the codes the generators would list pass.

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/position.h"

namespace {

constexpr bool Has(Bitboard set, int32_t square) { return ((set >> square) & 1) != 0; }

// Whether `from` is the nearest piece on one of the rays of `to` (a path
// test seen from the destination). Rays toward lower squares compare the
// plain sets, rays toward higher squares the reversed sets with the mirrored
// square's lower ray.
bool NearestOnRays(const Bitboard* lowA, const Bitboard* lowB, int32_t from, int32_t to, Bitboard occupied,
                   Bitboard reversedOccupied) {
    const Bitboard a = SquareMask[from];
    const Bitboard b = occupied & ~a;
    if ((lowA[to] & b) < (lowA[to] & a) || (lowB[to] & b) < (lowB[to] & a)) return true;
    const int32_t mirrored = 63 - to;
    const Bitboard ra = ReversedSquareMask[from];
    const Bitboard rb = reversedOccupied & ~ra;
    return (lowA[mirrored] & rb) < (lowA[mirrored] & ra) || (lowB[mirrored] & rb) < (lowB[mirrored] & ra);
}

// West/south, and in mirror east/north.
bool RookPathClear(int32_t from, int32_t to, Bitboard occupied, Bitboard reversedOccupied) {
    return NearestOnRays(RayWest, RaySouth, from, to, occupied, reversedOccupied);
}

// South-west/south-east, and in mirror north-east/north-west.
bool BishopPathClear(int32_t from, int32_t to, Bitboard occupied, Bitboard reversedOccupied) {
    return NearestOnRays(RaySouthWest, RaySouthEast, from, to, occupied, reversedOccupied);
}

}  // namespace

int32_t Position::IsMoveValid(MoveCode move) const {
    const uint32_t low = MoveLowByte(move);
    if (low == 255) return 0;
    const int32_t to = MoveDestination(move);
    if (to > 63) return 0;

    const uint32_t s = side;
    const Bitboard own = pieces[s][AllPieces];
    const Bitboard enemy = pieces[s ^ 1][AllPieces];
    const Bitboard occupied = own | enemy;
    const int32_t slot = MoveSlot(move);
    const uint32_t type = slotType[s][slot];
    const int32_t from = static_cast<int32_t>(slotSquare[s][slot] & 63);
    // The generators move kings from slot 0 only and pawns from the pawn
    // slots only; a slot's piece must be on the board where its slot says.
    const bool onBoard = type >= static_cast<uint32_t>(King) && type <= static_cast<uint32_t>(Queen) &&
                         slotSquare[s][slot] < 64 && Has(pieces[s][type], from);
    if (!onBoard) return 0;
    if ((type == static_cast<uint32_t>(King)) != (slot == KingSlot)) return 0;
    if (type == static_cast<uint32_t>(Pawn) && slot < FirstPawnSlot) return 0;
    const int32_t rank = RankOf(from);
    const int32_t file = FileOf(from);

    if (low < static_cast<uint32_t>(SlotCount)) {
        if (Has(own, to)) return 0;
        const Bitboard reversedOccupied = reversed[White][AllPieces] | reversed[Black][AllPieces];
        switch (type) {
            case King: return Has(KingAttacks[from], to);
            case Knight: return Has(KnightAttacks[from], to);
            case Bishop: return Has(BishopLines[from], to) && BishopPathClear(from, to, occupied, reversedOccupied);
            case Rook: return Has(RookLines[from], to) && RookPathClear(from, to, occupied, reversedOccupied);
            case Queen:
                if (Has(RookLines[from], to)) return RookPathClear(from, to, occupied, reversedOccupied);
                return Has(BishopLines[from], to) && BishopPathClear(from, to, occupied, reversedOccupied);
            case Pawn:
                // A push from the promoting rank must carry the promotion bit.
                if (s == White) {
                    if (rank >= 6) return 0;
                    if (Has(BlackPawnSources[from], to)) return Has(enemy, to);
                    if (to == from + 8) return !Has(occupied, to);
                    return rank == 1 && to == from + 16 && !Has(occupied, to) && !Has(occupied, from + 8);
                }
                if (rank <= 1) return 0;
                if (Has(WhitePawnSources[from], to)) return Has(enemy, to);
                if (to == from - 8) return !Has(occupied, to);
                return rank == 6 && to == from - 16 && !Has(occupied, to) && !Has(occupied, from - 8);
            default: return 0;
        }
    }

    if (low & PromotionBit) {
        // Only the four pieces a pawn may become; a king, a pawn or type 7
        // would break the position when made.
        const int32_t promoted = PromotedType(move);
        if (type != static_cast<uint32_t>(Pawn) || promoted < Bishop || promoted > Queen) return 0;
        if (s == White) {
            if (rank != 6) return 0;
            if (Has(BlackPawnSources[from], to)) return Has(enemy, to);
            return to == from + 8 && !Has(occupied, to);
        }
        if (rank != 1) return 0;
        if (Has(WhitePawnSources[from], to)) return Has(enemy, to);
        return to == from - 8 && !Has(occupied, to);
    }

    if (low & EnPassantBit) {
        if ((low & (ShortCastleCode | LongCastleCode)) != 0) return 0;
        if (type != static_cast<uint32_t>(Pawn) || !EnPassantPossible(*this)) return 0;
        const int32_t epSquare = static_cast<int32_t>(ep);
        const int32_t target = (s == White) ? epSquare + 8 : epSquare - 8;
        if (to != target) return 0;
        return (epSquare == from + 1 && file < 7) || (from == epSquare + 1 && file > 0);
    }

    // Castling codes are exactly 0x40 or 0x80 with slot 0 and destination 0.
    if ((low != ShortCastleCode && low != LongCastleCode) || to != 0) return 0;
    return CastlingAllowed(*this, low) ? 1 : 0;
}
