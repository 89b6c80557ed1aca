// Pseudo-legal move generation. The order of the list is part of the
// engine's behaviour (the move picker keeps it among equal scores): slot
// order of the pieces, a fixed direction order per piece kind, nearest square
// first along each direction.

#include <bit>

#include "board/bitboard_tables.h"
#include "board/evasions.h"
#include "board/move_generation.h"
#include "board/position.h"

namespace {

// Writes codes while there is room; a generator never runs past the
// capacity its caller gave it, even in a position no game can reach.
struct MoveSink {
    MoveCode* next;
    MoveCode* end;

    void Add(uint32_t lowByte, int32_t to) {
        if (next != end) *next++ = MakeMoveCode(lowByte, to);
    }
    void AddPromotions(uint32_t slot, int32_t to) {
        Add(slot | PromoteToQueen, to);
        Add(slot | PromoteToKnight, to);
        Add(slot | PromoteToRook, to);
        Add(slot | PromoteToBishop, to);
    }
};

constexpr bool Has(Bitboard set, int32_t square) { return ((set >> square) & 1) != 0; }
inline int32_t HighestSquare(Bitboard set) { return 63 - std::countl_zero(set); }
inline int32_t LowestSquare(Bitboard set) { return std::countr_zero(set); }

// The king's and the knight's targets of every square, in the listing order
// of their steps, built from file and rank offsets so that no step can leave
// the board or wrap across its edge.
struct StepTargets {
    uint8_t count;
    uint8_t to[8];
};
struct StepTable {
    StepTargets from[64];
};

constexpr StepTable BuildSteps(const int32_t (&steps)[8][2]) {
    StepTable table{};
    for (int32_t square = 0; square < 64; ++square) {
        StepTargets& targets = table.from[square];
        for (const auto& step : steps) {
            const int32_t file = FileOf(square) + step[0];
            const int32_t rank = RankOf(square) + step[1];
            if (file >= 0 && file < 8 && rank >= 0 && rank < 8) {
                targets.to[targets.count++] = static_cast<uint8_t>(rank * 8 + file);
            }
        }
    }
    return table;
}

// {file change, rank change}: square steps -8, -9, -7, +8, +9, +7, +1, -1.
constexpr int32_t KingSteps[8][2] = {{0, -1}, {-1, -1}, {1, -1}, {0, 1}, {1, 1}, {-1, 1}, {1, 0}, {-1, 0}};
// Square steps -15, -17, +15, +17, -10, +6, +10, -6.
constexpr int32_t KnightSteps[8][2] = {{1, -2}, {-1, -2}, {-1, 2}, {1, 2}, {-2, -1}, {-2, 1}, {2, 1}, {2, -1}};

constexpr StepTable KingTargets = BuildSteps(KingSteps);
constexpr StepTable KnightTargets = BuildSteps(KnightSteps);

static_assert(KnightTargets.from[D4].count == 8 && KnightTargets.from[D4].to[0] == E2 &&
              KnightTargets.from[D4].to[7] == F3);
static_assert(KingTargets.from[A1].count == 3 && KingTargets.from[A1].to[0] == A2);

// Steps onto squares of `targets` (enemy pieces for captures, empty squares
// for quiet moves).
inline void StepMoves(const StepTargets& steps, Bitboard targets, uint32_t slot, MoveSink& sink) {
    for (int32_t i = 0; i < steps.count; ++i) {
        if (Has(targets, steps.to[i])) sink.Add(slot, steps.to[i]);
    }
}

// The capture along one ray: the nearest piece on it, when it is an enemy.
template <bool TowardLower>
inline void RayCapture(Bitboard ray, Bitboard occupied, Bitboard enemy, uint32_t slot, MoveSink& sink) {
    const Bitboard blockers = ray & occupied;
    if (blockers == 0) return;
    const int32_t square = TowardLower ? HighestSquare(blockers) : LowestSquare(blockers);
    if (Has(enemy, square)) sink.Add(slot, square);
}

// The empty squares along one ray up to the first piece, nearest first.
template <bool TowardLower>
inline void RayQuiet(const Bitboard* rays, int32_t from, Bitboard occupied, uint32_t slot, MoveSink& sink) {
    Bitboard open = rays[from];
    const Bitboard blockers = open & occupied;
    if (blockers != 0) {
        const int32_t square = TowardLower ? HighestSquare(blockers) : LowestSquare(blockers);
        open &= ~(rays[square] | (1ULL << square));
    }
    while (open != 0) {
        const int32_t square = TowardLower ? HighestSquare(open) : LowestSquare(open);
        open &= ~(1ULL << square);
        sink.Add(slot, square);
    }
}

// Most pieces have no capture at all; one test against the lines through
// the square skips their rays.
void RookCaptures(int32_t from, Bitboard occupied, Bitboard enemy, uint32_t slot, MoveSink& sink) {
    if ((RookLines[from] & enemy) == 0) return;
    RayCapture<true>(RayWest[from], occupied, enemy, slot, sink);
    RayCapture<false>(RayEast[from], occupied, enemy, slot, sink);
    RayCapture<true>(RaySouth[from], occupied, enemy, slot, sink);
    RayCapture<false>(RayNorth[from], occupied, enemy, slot, sink);
}

void BishopCaptures(int32_t from, Bitboard occupied, Bitboard enemy, uint32_t slot, MoveSink& sink) {
    if ((BishopLines[from] & enemy) == 0) return;
    RayCapture<true>(RaySouthEast[from], occupied, enemy, slot, sink);
    RayCapture<false>(RayNorthWest[from], occupied, enemy, slot, sink);
    RayCapture<true>(RaySouthWest[from], occupied, enemy, slot, sink);
    RayCapture<false>(RayNorthEast[from], occupied, enemy, slot, sink);
}

void RookQuiet(int32_t from, Bitboard occupied, uint32_t slot, MoveSink& sink) {
    RayQuiet<true>(RayWest, from, occupied, slot, sink);
    RayQuiet<false>(RayEast, from, occupied, slot, sink);
    RayQuiet<true>(RaySouth, from, occupied, slot, sink);
    RayQuiet<false>(RayNorth, from, occupied, slot, sink);
}

// The quiet diagonal order differs from the capture order.
void BishopQuiet(int32_t from, Bitboard occupied, uint32_t slot, MoveSink& sink) {
    RayQuiet<false>(RayNorthWest, from, occupied, slot, sink);
    RayQuiet<true>(RaySouthEast, from, occupied, slot, sink);
    RayQuiet<false>(RayNorthEast, from, occupied, slot, sink);
    RayQuiet<true>(RaySouthWest, from, occupied, slot, sink);
}

// Promoted and surplus pieces live in pawn slots; only then does the piece
// pass have to look beyond slot 7.
int32_t LastPieceSlot(const uint32_t* types) {
    for (int32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (types[slot] < UnusedSlot && types[slot] != static_cast<uint32_t>(Pawn)) return SlotCount - 1;
    }
    return QueenSlot;
}

constexpr Bitboard FileA = 0x0101010101010101ULL;
constexpr Bitboard FileH = 0x8080808080808080ULL;
constexpr Bitboard Rank2 = 0x000000000000ff00ULL;
constexpr Bitboard Rank7 = 0x00ff000000000000ULL;

void WhitePawnCaptures(const Position& p, Bitboard enemy, Bitboard empty, bool enPassant, MoveSink& sink) {
    // Skip the slot walk when no pawn can capture or promote (the usual case).
    const Bitboard pawns = p.pieces[White][Pawn];
    const Bitboard attacks = ((pawns & ~FileA) << 7) | ((pawns & ~FileH) << 9);
    if (!enPassant && (attacks & enemy) == 0 && (pawns & Rank7) == 0) return;
    const uint32_t* types = p.slotType[White];
    for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (types[slot] != static_cast<uint32_t>(Pawn)) continue;
        const int32_t from = static_cast<int32_t>(p.slotSquare[White][slot]);
        const int32_t file = FileOf(from);
        const int32_t rank = RankOf(from);
        if (rank == 6) {
            if (Has(empty, from + 8)) sink.AddPromotions(slot, from + 8);
            if (file > 0 && Has(enemy, from + 7)) sink.AddPromotions(slot, from + 7);
            if (file < 7 && Has(enemy, from + 9)) sink.AddPromotions(slot, from + 9);
        } else if (rank < 6) {
            if (file > 0 && Has(enemy, from + 7)) sink.Add(slot, from + 7);
            if (file < 7 && Has(enemy, from + 9)) sink.Add(slot, from + 9);
            if (enPassant) {
                const int32_t ep = static_cast<int32_t>(p.ep);
                if (ep == from + 1 && file < 7) sink.Add(slot | EnPassantBit, ep + 8);
                if (from == ep + 1 && file > 0) sink.Add(slot | EnPassantBit, ep + 8);
            }
        }
    }
}

void BlackPawnCaptures(const Position& p, Bitboard enemy, Bitboard empty, bool enPassant, MoveSink& sink) {
    const Bitboard pawns = p.pieces[Black][Pawn];
    const Bitboard attacks = ((pawns & ~FileH) >> 7) | ((pawns & ~FileA) >> 9);
    if (!enPassant && (attacks & enemy) == 0 && (pawns & Rank2) == 0) return;
    const uint32_t* types = p.slotType[Black];
    for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (types[slot] != static_cast<uint32_t>(Pawn)) continue;
        const int32_t from = static_cast<int32_t>(p.slotSquare[Black][slot]);
        const int32_t file = FileOf(from);
        const int32_t rank = RankOf(from);
        if (rank == 1) {
            if (Has(empty, from - 8)) sink.AddPromotions(slot, from - 8);
            if (file < 7 && Has(enemy, from - 7)) sink.AddPromotions(slot, from - 7);
            if (file > 0 && Has(enemy, from - 9)) sink.AddPromotions(slot, from - 9);
        } else if (rank > 1) {
            if (file < 7 && Has(enemy, from - 7)) sink.Add(slot, from - 7);
            if (file > 0 && Has(enemy, from - 9)) sink.Add(slot, from - 9);
            if (enPassant) {
                const int32_t ep = static_cast<int32_t>(p.ep);
                if (ep == from + 1 && file < 7) sink.Add(slot | EnPassantBit, ep - 8);
                if (from == ep + 1 && file > 0) sink.Add(slot | EnPassantBit, ep - 8);
            }
        }
    }
}

void WhitePawnPushes(const Position& p, Bitboard empty, MoveSink& sink) {
    const uint32_t* types = p.slotType[White];
    for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (types[slot] != static_cast<uint32_t>(Pawn)) continue;
        const int32_t from = static_cast<int32_t>(p.slotSquare[White][slot]);
        if (RankOf(from) >= 6 || !Has(empty, from + 8)) continue;
        sink.Add(slot, from + 8);
        if (RankOf(from) == 1 && Has(empty, from + 16)) sink.Add(slot, from + 16);
    }
}

void BlackPawnPushes(const Position& p, Bitboard empty, MoveSink& sink) {
    const uint32_t* types = p.slotType[Black];
    for (uint32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (types[slot] != static_cast<uint32_t>(Pawn)) continue;
        const int32_t from = static_cast<int32_t>(p.slotSquare[Black][slot]);
        if (RankOf(from) <= 1 || !Has(empty, from - 8)) continue;
        sink.Add(slot, from - 8);
        if (RankOf(from) == 6 && Has(empty, from - 16)) sink.Add(slot, from - 16);
    }
}

}  // namespace

bool EnPassantPossible(const Position& p) {
    const uint32_t ep = p.ep;
    if (ep == 0 || ep > 63) return false;
    const uint32_t enemy = p.side ^ 1;
    // White takes a Black pawn that stands on the fifth rank, Black a White
    // pawn on the fourth; the square the captor lands on is behind it.
    const int32_t rank = (p.side == White) ? 4 : 3;
    if (RankOf(static_cast<int32_t>(ep)) != rank || !Has(p.pieces[enemy][Pawn], static_cast<int32_t>(ep))) return false;
    const int32_t behind = (p.side == White) ? static_cast<int32_t>(ep) + 8 : static_cast<int32_t>(ep) - 8;
    return !Has(p.pieces[White][AllPieces] | p.pieces[Black][AllPieces], behind);
}

bool CastlingAllowed(const Position& p, uint32_t castleCode) {
    const uint32_t side = p.side;
    const bool kingSide = castleCode == ShortCastleCode;
    uint32_t right;
    if (side == White) right = kingSide ? WhiteShortRight : WhiteLongRight;
    else right = kingSide ? BlackShortRight : BlackLongRight;
    if ((p.castle & right) == 0) return false;

    // Rights read from a FEN may not match the pieces; castling moves the
    // king and the rook of its slot without looking, so both must be there.
    const int32_t base = (side == White) ? A1 : A8;
    const int32_t rookSlot = kingSide ? ShortRookSlot : LongRookSlot;
    if (p.slotType[side][KingSlot] != static_cast<uint32_t>(King) ||
        p.slotSquare[side][KingSlot] != static_cast<uint32_t>(base + 4)) {
        return false;
    }
    if (p.slotType[side][rookSlot] != static_cast<uint32_t>(Rook) ||
        p.slotSquare[side][rookSlot] != static_cast<uint32_t>(base + (kingSide ? 7 : 0))) {
        return false;
    }

    Bitboard path;
    if (side == White) path = kingSide ? WhiteShortCastlePath : WhiteLongCastlePath;
    else path = kingSide ? BlackShortCastlePath : BlackLongCastlePath;
    if ((p.pieces[White][AllPieces] | p.pieces[Black][AllPieces]) & path) return false;

    // The king's square and the square it crosses; the destination is left
    // to the caller's legality test like any other king move.
    const int32_t crossed = base + (kingSide ? 5 : 3);
    if (side == White) return p.AttackedByBlack(base + 4) == 0 && p.AttackedByBlack(crossed) == 0;
    return p.AttackedByWhite(base + 4) == 0 && p.AttackedByWhite(crossed) == 0;
}

int32_t GenerateCapturesBounded(const Position& p, MoveCode* list, int32_t capacity) {
    MoveSink sink{list, list + (capacity > 0 ? capacity : 0)};
    const uint32_t side = p.side;
    const Bitboard own = p.pieces[side][AllPieces];
    const Bitboard enemy = p.pieces[side ^ 1][AllPieces];
    const Bitboard occupied = own | enemy;
    const bool enPassant = EnPassantPossible(p);

    if (side == White) WhitePawnCaptures(p, enemy, ~occupied, enPassant, sink);
    else BlackPawnCaptures(p, enemy, ~occupied, enPassant, sink);

    const uint32_t* types = p.slotType[side];
    const uint32_t* squares = p.slotSquare[side];
    if (types[KingSlot] == static_cast<uint32_t>(King) && (KingAttacks[squares[KingSlot]] & enemy) != 0) {
        StepMoves(KingTargets.from[squares[KingSlot]], enemy, KingSlot, sink);
    }

    const int32_t last = LastPieceSlot(types);
    for (int32_t slot = 1; slot <= last; ++slot) {
        const int32_t from = static_cast<int32_t>(squares[slot]);
        const uint32_t code = static_cast<uint32_t>(slot);
        switch (types[slot]) {
            case Knight:
                if ((KnightAttacks[from] & enemy) != 0) StepMoves(KnightTargets.from[from], enemy, code, sink);
                break;
            case Bishop: BishopCaptures(from, occupied, enemy, code, sink); break;
            case Rook: RookCaptures(from, occupied, enemy, code, sink); break;
            case Queen:
                RookCaptures(from, occupied, enemy, code, sink);
                BishopCaptures(from, occupied, enemy, code, sink);
                break;
            default: break;  // pawns, unused slots, captured pieces
        }
    }
    return static_cast<int32_t>(sink.next - list);
}

int32_t GenerateQuietMovesBounded(const Position& p, MoveCode* list, int32_t capacity) {
    MoveSink sink{list, list + (capacity > 0 ? capacity : 0)};
    const uint32_t side = p.side;
    const Bitboard occupied = p.pieces[White][AllPieces] | p.pieces[Black][AllPieces];
    const Bitboard empty = ~occupied;

    if (side == White) WhitePawnPushes(p, empty, sink);
    else BlackPawnPushes(p, empty, sink);

    if (CastlingAllowed(p, ShortCastleCode)) sink.Add(ShortCastleCode, 0);
    if (CastlingAllowed(p, LongCastleCode)) sink.Add(LongCastleCode, 0);

    const uint32_t* types = p.slotType[side];
    const uint32_t* squares = p.slotSquare[side];
    const int32_t last = LastPieceSlot(types);
    for (int32_t slot = 1; slot <= last; ++slot) {
        const int32_t from = static_cast<int32_t>(squares[slot]);
        const uint32_t code = static_cast<uint32_t>(slot);
        switch (types[slot]) {
            case Knight: StepMoves(KnightTargets.from[from], empty, code, sink); break;
            case Bishop: BishopQuiet(from, occupied, code, sink); break;
            case Rook: RookQuiet(from, occupied, code, sink); break;
            case Queen:
                RookQuiet(from, occupied, code, sink);
                BishopQuiet(from, occupied, code, sink);
                break;
            default: break;
        }
    }

    if (types[KingSlot] == static_cast<uint32_t>(King)) {
        StepMoves(KingTargets.from[squares[KingSlot]], empty, KingSlot, sink);
    }
    return static_cast<int32_t>(sink.next - list);
}

int32_t Position::GenerateCaptures(MoveCode* list) const {
    return GenerateCapturesBounded(*this, list, MaxMoves);
}

int32_t Position::GenerateQuietMoves(MoveCode* list) const {
    return GenerateQuietMovesBounded(*this, list, MaxMoves);
}

int32_t Position::GenerateMoves(MoveCode* list, int32_t checkKind) const {
    // The second family goes after the first within the same 256 entries.
    if (checkKind == NotAttacked) {
        const int32_t captures = GenerateCapturesBounded(*this, list, MaxMoves);
        return captures + GenerateQuietMovesBounded(*this, list + captures, MaxMoves - captures);
    }
    const int32_t captures = GenerateEvasionCapturesBounded(*this, list, checkKind, MaxMoves);
    return captures + GenerateEvasionQuietMovesBounded(*this, list + captures, checkKind, MaxMoves - captures);
}
