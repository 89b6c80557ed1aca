// Check evasions: the full capture and quiet lists, filtered down to the
// moves that can possibly answer a check of the given kind. The result is a
// superset of the legal evasions, in generation order; the caller's legality
// test removes the rest.

#include "board/bitboard_tables.h"
#include "board/evasions.h"
#include "board/move_generation.h"
#include "board/position.h"

namespace {

constexpr bool Has(Bitboard set, int32_t square) { return ((set >> square) & 1) != 0; }

}  // namespace

Bitboard CheckMask(const Position& p, int32_t checkKind) {
    const uint32_t side = p.side;
    if (p.slotType[side][KingSlot] != static_cast<uint32_t>(King)) return 0;
    const uint32_t king = p.slotSquare[side][KingSlot];
    const uint32_t enemy = side ^ 1;
    switch (checkKind) {
        case PawnOrKingCheck:
            return (side == White ? BlackPawnSources[king] : WhitePawnSources[king]) & p.pieces[enemy][Pawn];
        case KnightCheck: return KnightAttacks[king] & p.pieces[enemy][Knight];
        case RookCheckLow: return RayWest[king] | RaySouth[king];
        case RookCheckHigh: return RayEast[king] | RayNorth[king];
        case BishopCheckLow: return RaySouthWest[king] | RaySouthEast[king];
        case BishopCheckHigh: return RayNorthWest[king] | RayNorthEast[king];
        default: return 0;
    }
}

int32_t GenerateEvasionCapturesBounded(const Position& p, MoveCode* list, int32_t checkKind, int32_t capacity) {
    MoveCode all[MaxMoves];
    const int32_t total = GenerateCapturesBounded(p, all, MaxMoves);
    if (total == 0) return 0;
    const Bitboard mask = CheckMask(p, checkKind);
    int32_t kept = 0;
    for (int32_t i = 0; i < total && kept < capacity; ++i) {
        const MoveCode move = all[i];
        const uint32_t low = MoveLowByte(move);
        // An en-passant capture answers a checking pawn that stands beside
        // the destination, so it is kept whatever the destination.
        const bool enPassant = (low & (EnPassantBit | PromotionBit)) == EnPassantBit;
        if (enPassant || low == KingSlot || Has(mask, MoveDestination(move))) list[kept++] = move;
    }
    return kept;
}

int32_t GenerateEvasionQuietMovesBounded(const Position& p, MoveCode* list, int32_t checkKind, int32_t capacity) {
    MoveCode all[MaxMoves];
    const int32_t total = GenerateQuietMovesBounded(p, all, MaxMoves);
    const Bitboard mask = CheckMask(p, checkKind);
    int32_t kept = 0;
    for (int32_t i = 0; i < total && kept < capacity; ++i) {
        const MoveCode move = all[i];
        const uint32_t low = MoveLowByte(move);
        // Castling codes carry destination 0 and must never pass as a move
        // onto a1; the generator lists them only when the king is not
        // attacked, but a caller may pass a kind that does not match.
        if (low == KingSlot || (low < SlotCount && Has(mask, MoveDestination(move)))) list[kept++] = move;
    }
    return kept;
}

int32_t Position::GenerateEvasionCaptures(MoveCode* list, int32_t checkKind) const {
    return GenerateEvasionCapturesBounded(*this, list, checkKind, MaxMoves);
}

int32_t Position::GenerateEvasionQuietMoves(MoveCode* list, int32_t checkKind) const {
    return GenerateEvasionQuietMovesBounded(*this, list, checkKind, MaxMoves);
}
