// Safety check for positions that come from outside (a "setboard" text): the
// move generator, make/unmake and the search assume one king per side, every
// man in a slot and a side not to move that is not in check. Castling rights
// and an en-passant square that the pieces cannot back are dropped, since a
// move made from them would corrupt the position.

#include <bit>

#include "board/keys.h"
#include "board/position.h"

namespace {

constexpr Bitboard BackRanks = 0xff000000000000ffULL;

// Every slot in use stands on its own square, on the bitboard of its type,
// and together the slots cover every man of the side.
bool SlotsCoverSide(const Position& pos, int32_t s) {
    Bitboard covered = 0;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const uint32_t type = pos.slotType[s][slot];
        if (type >= UnusedSlot) continue;
        const uint32_t square = pos.slotSquare[s][slot];
        if (type < static_cast<uint32_t>(King) || type > static_cast<uint32_t>(Queen) || square > 63) return false;
        const Bitboard bit = SquareMask[square];
        if ((covered & bit) || !(pos.pieces[s][type] & bit) || pos.board[square] != static_cast<uint32_t>(slot)) {
            return false;
        }
        covered |= bit;
    }
    return covered == pos.pieces[s][AllPieces];
}

bool HasCastleRook(const Position& pos, int32_t s, int32_t slot, uint32_t corner) {
    return pos.slotType[s][slot] == static_cast<uint32_t>(Rook) && pos.slotSquare[s][slot] == corner;
}

// Rights whose king and corner rook are not where castling needs them.
uint32_t UnsupportedRights(const Position& pos) {
    const bool whiteKingHome = pos.slotType[White][KingSlot] == static_cast<uint32_t>(King) &&
                               pos.slotSquare[White][KingSlot] == E1;
    const bool blackKingHome = pos.slotType[Black][KingSlot] == static_cast<uint32_t>(King) &&
                               pos.slotSquare[Black][KingSlot] == E8;
    uint32_t bad = 0;
    if (!whiteKingHome || !HasCastleRook(pos, White, ShortRookSlot, H1)) bad |= WhiteShortRight;
    if (!whiteKingHome || !HasCastleRook(pos, White, LongRookSlot, A1)) bad |= WhiteLongRight;
    if (!blackKingHome || !HasCastleRook(pos, Black, ShortRookSlot, H8)) bad |= BlackShortRight;
    if (!blackKingHome || !HasCastleRook(pos, Black, LongRookSlot, A8)) bad |= BlackLongRight;
    return bad & pos.castle;
}

// The en-passant square names a pawn of the side that just moved, which came
// two squares from its start: both squares it crossed must be empty.
bool EnPassantSupported(const Position& pos) {
    if (pos.ep > 63) return false;
    const int32_t square = static_cast<int32_t>(pos.ep);
    const int32_t mover = static_cast<int32_t>(pos.side ^ 1);
    const int32_t wantedRank = (mover == White) ? 3 : 4;
    if (RankOf(square) != wantedRank) return false;
    if (!(pos.pieces[mover][Pawn] & SquareMask[square])) return false;
    const int32_t step = (mover == White) ? -8 : 8;
    const Bitboard occupied = pos.pieces[White][AllPieces] | pos.pieces[Black][AllPieces];
    return !(occupied & (SquareMask[square + step] | SquareMask[square + 2 * step]));
}

}  // namespace

bool Position::ValidateSetup() {
    if (side > Black) return false;
    const uint32_t dropped = UnsupportedRights(*this);
    if (dropped != 0) {
        castle &= ~dropped;
        code ^= CastleRightsKey[dropped];
    }
    if (ep != 0 && !EnPassantSupported(*this)) {
        if (ep <= 63) code ^= ZobristTable[ep][0];
        ep = 0;
    }

    for (int32_t s = 0; s < 2; ++s) {
        if (std::popcount(pieces[s][King]) != 1) return false;
        if (slotType[s][KingSlot] != static_cast<uint32_t>(King)) return false;
        if (!SlotsCoverSide(*this, s)) return false;
    }
    if ((pieces[White][AllPieces] & pieces[Black][AllPieces]) != 0) return false;
    if ((pieces[White][Pawn] | pieces[Black][Pawn]) & BackRanks) return false;
    return InCheck(static_cast<int32_t>(side ^ 1)) == NotAttacked;
}
