// Making a move and passing: incremental updates of the bitboards, slots,
// board of slot numbers, counters, rights, en-passant state and both keys.

#include "board/castling_table.h"
#include "board/piece_toggle.h"

namespace {

// Takes the opponent's piece off `to` and returns the flags the capture
// earns (1, plus 0x10 when it was a corner rook that still had its right).
template <int32_t O>
inline int32_t CaptureOn(Position& pos, UndoRecord& record, int32_t to) {
    // `board` holds a slot number without its side, so the slot is read as O's. Callers must write
    // their own slot to `to` only after this function returns.
    const uint32_t slot = pos.board[to];
    const uint32_t type = pos.slotType[O][slot];
    record.capturedSlot = static_cast<int32_t>(slot);
    record.capturedType = static_cast<int32_t>(type);
    if (type == Pawn) {
        // Pawns are tracked by a count and `pawnCode`, other pieces by material points; a captured
        // piece changes one kind of total only.
        --PawnCountOf<O>(pos);
        pos.pawnCode ^= PawnKeyTable[to];
    } else {
        MaterialOf<O>(pos) -= MaterialPoints[type];
    }
    TogglePiece(pos, O, type, SquareMask[to], ReversedSquareMask[to]);
    pos.code ^= PieceKey(to, O, type);
    // The type stays in the low bits, but the marked value no longer equals any plain type, so the
    // generators pass over the slot.
    pos.slotType[O][slot] = type | CapturedBit;

    int32_t flags = FlagCapture;
    const uint32_t lost = pos.castle & CornerRights.right[to] & SideRights[O];
    if (lost != 0) {
        // `lost` is a subset of the rights still held, so XOR clears exactly those bits, and one
        // table entry removes all their keys at once.
        pos.castle ^= lost;
        pos.code ^= CastleRightsKey[lost];
        flags |= FlagRightsChanged;
    }
    return flags;
}

// Handles every move whose low byte is just a slot number, including king moves other than
// castling. The enemy piece comes off first, while `board[to]` still names its slot; the mover's
// slot is written last.
template <int32_t S>
inline int32_t MakePlain(Position& pos, UndoRecord& record, int32_t slot, int32_t to) {
    constexpr int32_t O = S ^ 1;
    const uint32_t type = pos.slotType[S][slot];
    const int32_t from = static_cast<int32_t>(pos.slotSquare[S][slot]);
    record.from = from;

    int32_t flags = 0;
    if (pos.pieces[O][AllPieces] & SquareMask[to]) {
        flags = CaptureOn<O>(pos, record, to);
    } else {
        record.capturedSlot = NoCapture;
    }

    TogglePieceMove(pos, S, type, from, to);
    pos.code ^= PieceKey(from, S, type) ^ PieceKey(to, S, type);
    pos.slotSquare[S][slot] = static_cast<uint32_t>(to);

    if (type == Pawn) {
        pos.pawnCode ^= PawnKeyTable[from] ^ PawnKeyTable[to];
        flags |= FlagPawnMove;
        // Only a double step with an enemy pawn beside it can be taken en
        // passant; otherwise the key stays free of an en-passant term.
        const int32_t advance = S == White ? to - from : from - to;
        if (advance == 16 && (pos.pieces[O][Pawn] & BesideSquares.mask[to])) {
            // `ep` is the square of the pawn itself, not the one it passed over: e2-e4 goes from
            // 12 to 28, an advance of 16, and stores 28.
            pos.ep = static_cast<uint32_t>(to);
            pos.code ^= ZobristTable[to][0];
        }
    } else if (pos.castle & SideRights[S]) {
        // `SlotRights` is given for one side's pair of rights; the shift moves it up two bits when
        // S is 1. A right that is already gone is masked out, so its key is not toggled twice.
        const uint32_t lost = pos.castle & (SlotRights[slot] << (2 * S));
        if (lost != 0) {
            pos.castle ^= lost;
            pos.code ^= CastleRightsKey[lost];
            flags |= FlagRightsChanged;
        }
    }

    pos.board[from] = EmptySquare;
    pos.board[to] = static_cast<uint32_t>(slot);
    return flags;
}

// Replaces the pawn by the new piece within the same slot. The toggles are written out because the
// type changes between `from` and `to`, while `TogglePieceMove` takes a single type.
template <int32_t S>
inline int32_t MakePromotion(Position& pos, UndoRecord& record, uint32_t lowByte, int32_t to) {
    constexpr int32_t O = S ^ 1;
    const int32_t slot = static_cast<int32_t>(lowByte & 15);
    const uint32_t newType = (lowByte >> 5) & 7;
    const int32_t from = static_cast<int32_t>(pos.slotSquare[S][slot]);
    record.from = from;

    int32_t flags = FlagPromotion | FlagPawnMove;
    if (pos.pieces[O][AllPieces] & SquareMask[to]) {
        // The capture flags are merged in, since a promotion can also take a corner rook and end a
        // castling right.
        flags |= CaptureOn<O>(pos, record, to);
    } else {
        record.capturedSlot = NoCapture;
    }

    --PawnCountOf<S>(pos);
    MaterialOf<S>(pos) += MaterialPoints[newType];
    pos.pieces[S][Pawn] ^= SquareMask[from];
    pos.reversed[S][Pawn] ^= ReversedSquareMask[from];
    pos.pieces[S][newType] ^= SquareMask[to];
    pos.reversed[S][newType] ^= ReversedSquareMask[to];
    pos.pieces[S][AllPieces] ^= SquareMask[from] | SquareMask[to];
    pos.reversed[S][AllPieces] ^= ReversedSquareMask[from] | ReversedSquareMask[to];
    pos.code ^= PieceKey(from, S, Pawn) ^ PieceKey(to, S, newType);
    // No term for `to` is needed: it lies on a last rank, where `PawnKeyTable` is 0.
    pos.pawnCode ^= PawnKeyTable[from];
    pos.slotSquare[S][slot] = static_cast<uint32_t>(to);
    // The piece keeps its pawn slot, which is why move generation has to look for pieces beyond
    // the queen's slot.
    pos.slotType[S][slot] = newType;
    pos.board[from] = EmptySquare;
    pos.board[to] = static_cast<uint32_t>(slot);
    return flags;
}

template <int32_t S>
inline int32_t MakeEnPassant(Position& pos, UndoRecord& record, int32_t slot, int32_t to) {
    constexpr int32_t O = S ^ 1;
    const int32_t from = static_cast<int32_t>(pos.slotSquare[S][slot]);
    // The captured pawn is not on `to`: White going from e5 (36) to d6 (43) takes the pawn on 43 -
    // 8 = 35, d5. `MakeFor` has already cleared `ep`, so the square is worked out from `to`.
    const int32_t taken = S == White ? to - 8 : to + 8;
    const uint32_t takenSlot = pos.board[taken];
    record.from = from;
    record.capturedType = Pawn;
    record.capturedSlot = static_cast<int32_t>(takenSlot);

    --PawnCountOf<O>(pos);
    TogglePiece(pos, O, Pawn, SquareMask[taken], ReversedSquareMask[taken]);
    pos.slotType[O][takenSlot] |= CapturedBit;
    TogglePieceMove(pos, S, Pawn, from, to);
    pos.pawnCode ^= PawnKeyTable[to] ^ PawnKeyTable[from] ^ PawnKeyTable[taken];
    pos.code ^= PieceKey(taken, O, Pawn) ^ PieceKey(from, S, Pawn) ^ PieceKey(to, S, Pawn);
    pos.slotSquare[S][slot] = static_cast<uint32_t>(to);
    pos.board[from] = EmptySquare;
    // Unlike an ordinary capture, nothing moves onto this square, so it has to be emptied
    // explicitly.
    pos.board[taken] = EmptySquare;
    pos.board[to] = static_cast<uint32_t>(slot);
    return FlagCapture | FlagPawnMove;
}

// The castling code carries no useful destination, so all four squares and the rook's slot come
// from `CastlingSteps`. The path and the pieces' places are not tested here; `CastlingAllowed`
// covers them.
template <int32_t S>
inline int32_t MakeCastling(Position& pos, uint32_t lowByte) {
    const CastlingStep& step = CastlingSteps[S][(lowByte & ShortCastleCode) ? 0 : 1];
    TogglePieceMove(pos, S, King, step.kingFrom, step.kingTo);
    pos.pieces[S][Rook] ^= SquareMask[step.rookFrom] | SquareMask[step.rookTo];
    pos.reversed[S][Rook] ^= ReversedSquareMask[step.rookFrom] | ReversedSquareMask[step.rookTo];
    pos.pieces[S][AllPieces] ^= SquareMask[step.rookFrom] | SquareMask[step.rookTo];
    pos.reversed[S][AllPieces] ^=
        ReversedSquareMask[step.rookFrom] | ReversedSquareMask[step.rookTo];
    pos.code ^= PieceKey(step.kingFrom, S, King) ^ PieceKey(step.kingTo, S, King) ^
                PieceKey(step.rookFrom, S, Rook) ^ PieceKey(step.rookTo, S, Rook);
    pos.slotSquare[S][KingSlot] = static_cast<uint32_t>(step.kingTo);
    pos.slotSquare[S][step.rookSlot] = static_cast<uint32_t>(step.rookTo);
    pos.board[step.kingFrom] = EmptySquare;
    pos.board[step.rookFrom] = EmptySquare;
    pos.board[step.kingTo] = KingSlot;
    pos.board[step.rookTo] = static_cast<uint32_t>(step.rookSlot);

    // Castling ends both of the side's rights, including the one for the other rook.
    const uint32_t lost = pos.castle & SideRights[S];
    pos.castle ^= lost;
    pos.code ^= CastleRightsKey[lost];
    return FlagCastling | FlagRightsChanged;
}

template <int32_t S>
inline int32_t MakeFor(Position& pos, UndoRecord& record) {
    const MoveCode move = record.move;
    const uint32_t lowByte = MoveLowByte(move);
    const int32_t to = MoveDestination(move);

    // Saved before anything changes, so the record holds the values from before the move.
    record.castle = pos.castle;
    record.ep = pos.ep;
    record.code = pos.code;
    record.pawnCode = pos.pawnCode;
    // The old en-passant term must leave the key before the move is made, because a double step
    // may set a new `ep`. Zero can mean none, as no double step ends on square 0.
    if (pos.ep != 0) {
        pos.code ^= ZobristTable[pos.ep][0];
        pos.ep = 0;
    }

    // Promotion codes carry the other kind bits too, so the order of these
    // tests matters.
    int32_t flags;
    if (lowByte < 16) {
        flags = MakePlain<S>(pos, record, static_cast<int32_t>(lowByte), to);
    } else if (lowByte & PromotionBit) {
        flags = MakePromotion<S>(pos, record, lowByte, to);
    } else if (lowByte & EnPassantBit) {
        flags = MakeEnPassant<S>(pos, record, static_cast<int32_t>(lowByte & 15), to);
    } else {
        flags = MakeCastling<S>(pos, lowByte);
    }

    pos.side = S ^ 1;
    // Complementing the whole key marks the change of side. XOR updates work the same on a
    // complemented key, and a second complement cancels the first.
    pos.code = ~pos.code;
    return flags;
}

}  // namespace

// The caller fills `record.move` first. Validity is not tested here, nor whether the mover's king
// is left attacked; `ParseSan` shows the pattern of validating, making, testing for check and
// unmaking.
int32_t Position::MakeMove(UndoRecord& record) {
    return side == White ? MakeFor<White>(*this, record) : MakeFor<Black>(*this, record);
}

void Position::MakeNullMove(UndoRecord& record) {
    // Only `ep` and `code` are saved, since passing leaves the pieces, castling rights and pawn
    // key alone.
    record.ep = ep;
    record.code = code;
    if (ep != 0) {
        code ^= ZobristTable[ep][0];
        ep = 0;
    }
    side ^= 1;
    code = ~code;
}
