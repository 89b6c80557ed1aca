// Taking a move back. The rights, the en-passant state and both keys come
// back as plain copies from the record; only the pieces are moved here.

#include "board/castling_table.h"
#include "board/piece_toggle.h"

namespace {

// Puts the opponent's captured piece back on `to`.
template <int32_t O>
inline void PutBack(Position& pos, const UndoRecord& record, int32_t to) {
    // Runs only when capturedSlot is not NoCapture, since capturedType is written only for a
    // capture. slotSquare[O][slot] is not restored here, so its value from before the capture has
    // to survive MakeMove.
    const uint32_t slot = static_cast<uint32_t>(record.capturedSlot);
    const uint32_t type = static_cast<uint32_t>(record.capturedType);
    TogglePiece(pos, O, type, SquareMask[to], ReversedSquareMask[to]);
    pos.slotType[O][slot] = type;
    pos.board[to] = slot;
    // Pawns are kept as a count apart from the material sum, so a returning pawn adds no points.
    if (type == Pawn) ++PawnCountOf<O>(pos);
    else MaterialOf<O>(pos) += MaterialPoints[type];
}

template <int32_t S>
inline void UnmakePlain(Position& pos, const UndoRecord& record, int32_t slot, int32_t to) {
    const int32_t from = record.from;
    // A plain move leaves the mover's type alone, so the slot still tells which piece to move
    // back.
    TogglePieceMove(pos, S, pos.slotType[S][slot], from, to);
    pos.slotSquare[S][slot] = static_cast<uint32_t>(from);
    if (record.capturedSlot == NoCapture) pos.board[to] = EmptySquare;
    else PutBack<S ^ 1>(pos, record, to);
    // The board stores slot numbers, not piece types. It has to agree with slotSquare, so both are
    // set together.
    pos.board[from] = static_cast<uint32_t>(slot);
}

// Promotion, en-passant capture or castling of side S, then S to move.
template <int32_t S>
inline void UnmakeSpecial(Position& pos, const UndoRecord& record, int32_t to, uint32_t lowByte) {
    constexpr int32_t O = S ^ 1;
    const int32_t slot = static_cast<int32_t>(lowByte & 15);
    if (lowByte & PromotionBit) {
        const int32_t from = record.from;
        // The three bits above bit 4 hold the promoted type: 100 there gives 4.
        const uint32_t newType = (lowByte >> 5) & 7;
        if (record.capturedSlot == NoCapture) pos.board[to] = EmptySquare;
        else PutBack<O>(pos, record, to);
        // The mover turns back into a pawn, so the pawn count rises and the new piece's points go.
        ++PawnCountOf<S>(pos);
        MaterialOf<S>(pos) -= MaterialPoints[newType];
        // The type differs at the two ends, so each type's boards flip a single square, while
        // AllPieces flips both.
        pos.pieces[S][newType] ^= SquareMask[to];
        pos.reversed[S][newType] ^= ReversedSquareMask[to];
        pos.pieces[S][Pawn] ^= SquareMask[from];
        pos.reversed[S][Pawn] ^= ReversedSquareMask[from];
        pos.pieces[S][AllPieces] ^= SquareMask[from] | SquareMask[to];
        pos.reversed[S][AllPieces] ^= ReversedSquareMask[from] | ReversedSquareMask[to];
        pos.slotSquare[S][slot] = static_cast<uint32_t>(from);
        pos.slotType[S][slot] = Pawn;
        pos.board[from] = static_cast<uint32_t>(slot);
    } else if (lowByte & EnPassantBit) {
        const int32_t from = record.from;
        // The captured pawn stood one rank behind the destination as the mover sees it: for White
        // landing on 44 it is 36. That is why `to` ends up empty although this is a capture.
        const int32_t taken = S == White ? to - 8 : to + 8;
        const uint32_t takenSlot = static_cast<uint32_t>(record.capturedSlot);
        TogglePiece(pos, O, Pawn, SquareMask[taken], ReversedSquareMask[taken]);
        // Keeps the low five bits, which must still hold the pawn's type, and clears whatever is
        // set above them.
        pos.slotType[O][takenSlot] &= 31;
        ++PawnCountOf<O>(pos);
        TogglePieceMove(pos, S, Pawn, from, to);
        pos.slotSquare[S][slot] = static_cast<uint32_t>(from);
        pos.board[to] = EmptySquare;
        pos.board[from] = static_cast<uint32_t>(slot);
        pos.board[taken] = takenSlot;
    } else {
        // Castling leaves record.from unwritten, so every square and the rook's slot come from the
        // table: entry 0 for the short side, 1 otherwise.
        const CastlingStep& step = CastlingSteps[S][(lowByte & ShortCastleCode) ? 0 : 1];
        TogglePieceMove(pos, S, King, step.kingFrom, step.kingTo);
        // Flipping both squares takes the rook off rookTo and sets it on rookFrom. AllPieces needs
        // the same flip below.
        pos.pieces[S][Rook] ^= SquareMask[step.rookFrom] | SquareMask[step.rookTo];
        pos.reversed[S][Rook] ^=
            ReversedSquareMask[step.rookFrom] | ReversedSquareMask[step.rookTo];
        pos.pieces[S][AllPieces] ^= SquareMask[step.rookFrom] | SquareMask[step.rookTo];
        pos.reversed[S][AllPieces] ^=
            ReversedSquareMask[step.rookFrom] | ReversedSquareMask[step.rookTo];
        pos.slotSquare[S][KingSlot] = static_cast<uint32_t>(step.kingFrom);
        pos.slotSquare[S][step.rookSlot] = static_cast<uint32_t>(step.rookFrom);
        pos.board[step.kingTo] = EmptySquare;
        pos.board[step.rookTo] = EmptySquare;
        pos.board[step.kingFrom] = KingSlot;
        pos.board[step.rookFrom] = static_cast<uint32_t>(step.rookSlot);
    }
    // Set here because UnmakeSpecialWhite and UnmakeSpecialBlack enter without passing through
    // UnmakeFor.
    pos.side = S;
}

template <int32_t S>
inline void UnmakeFor(Position& pos, const UndoRecord& record) {
    const uint32_t lowByte = MoveLowByte(record.move);
    const int32_t to = MoveDestination(record.move);
    // Below 16 only the slot bits are set, so no promotion, en-passant or castling flag is
    // present.
    if (lowByte < 16) {
        UnmakePlain<S>(pos, record, static_cast<int32_t>(lowByte), to);
        pos.side = S;
    } else {
        UnmakeSpecial<S>(pos, record, to, lowByte);
    }
}

}  // namespace

void Position::UnmakeMove(const UndoRecord& record) {
    castle = record.castle;
    ep = record.ep;
    code = record.code;
    pawnCode = record.pawnCode;
    // `side` is still the side to move after the move, so the mover is the other one.
    if (side == Black) UnmakeFor<White>(*this, record);
    else UnmakeFor<Black>(*this, record);
}

// Restores only the pieces and `side`; castle, ep and both keys are left to the caller.
void Position::UnmakeSpecialWhite(const UndoRecord& record, int32_t destination,
                                  uint32_t lowByte) {
    UnmakeSpecial<White>(*this, record, destination, lowByte);
}

void Position::UnmakeSpecialBlack(const UndoRecord& record, int32_t destination,
                                  uint32_t lowByte) {
    UnmakeSpecial<Black>(*this, record, destination, lowByte);
}
