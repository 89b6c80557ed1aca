// King safety: while the enemy has material, a pawn shield, castling that
// leads to one, a castled king whose rook has left the corner and few
// attacked squares around the king; a central king when it has little.
// Black's function is the exact mirror of White's (ranks reversed, colours
// exchanged, light and dark squares exchanged).

#include <algorithm>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "search/evaluation.h"
#include "search/evaluation_masks.h"
#include "search/evaluation_tables.h"
#include "search/king_safety_tables.h"

using namespace evaluation_masks;

namespace {

// Stands for a side without its castling right. A real shield with fianchetto term is never below
// -24 - 8 = -32, so std::max cannot pick this value over the king's own square.
constexpr int32_t NoCastleShield = -10000;
constexpr int32_t QueenSortiePenalty = 18;
constexpr int32_t BackRankRookPenalty = 18;
constexpr int32_t ShortCastledBonus = 12;
constexpr int32_t LongCastledBonus = 9;
constexpr int32_t UncastledPenalty = 33;

// f1 and d1, where castling puts the rook, lie outside these areas, so a castled rook does not
// count as one still in the corner.
constexpr Bitboard WhiteShortArea = (1ull << G1) | (1ull << H1) | (1ull << G2) | (1ull << H2);
constexpr Bitboard WhiteLongArea = (1ull << A1) | (1ull << B1) | (1ull << C1) | (1ull << A2) | (1ull << B2);
constexpr Bitboard BlackShortArea = (1ull << G8) | (1ull << H8) | (1ull << G7) | (1ull << H7);
constexpr Bitboard BlackLongArea = (1ull << A8) | (1ull << B8) | (1ull << C8) | (1ull << A7) | (1ull << B7);

// Three-bit index of pawns on centre - 1, centre, centre + 1 (files that exist).
int32_t RowBits(Bitboard pawns, int32_t centre, int32_t file) {
    int32_t bits = 0;
    // Without the file tests the index would wrap: for a king on a1 the centre is a2 (8), and
    // centre - 1 is h1.
    if (file > 0 && (pawns & SquareMask[centre - 1]) != 0) bits |= 1;
    if ((pawns & SquareMask[centre]) != 0) bits |= 2;
    if (file < 7 && (pawns & SquareMask[centre + 1]) != 0) bits |= 4;
    return bits;
}

}  // namespace

// q need not be the king's square: WhiteKingSafety also passes g1 and b1 to price a castling still
// to come. On g1 behind f2, g2 and h2 the shield is 32; after h2-h3 it is 24 + 6 = 30.
int32_t Evaluation::WhitePawnShield(int32_t q) const {
    if (RankOf(q) >= 4) return 0;  // also keeps q + 25 on the board
    const Bitboard own = pos->pieces[White][Pawn];
    const Bitboard enemy = pos->pieces[Black][Pawn];
    const int32_t file = FileOf(q);
    int32_t v = PawnShield1[RowBits(own, q + 8, file)] + PawnShield2[RowBits(own, q + 16, file)] +
                PawnShield3[RowBits(own, q + 24, file)];
    int32_t open = 0;
    // Only enemy pawns count here, so a file with an own pawn can still set its bit: a full shield
    // of 32 with no enemy pawn ahead on the three files is worth 32 - 24 = 8.
    if (file > 0 && (enemy & RayNorth[q - 1]) == 0) open |= 1;
    if ((enemy & RayNorth[q]) == 0) open |= 2;
    if (file < 7 && (enemy & RayNorth[q + 1]) == 0) open |= 4;
    return v + HalfOpenFilePenalty[open];
}

int32_t Evaluation::BlackPawnShield(int32_t q) const {
    if (RankOf(q) <= 3) return 0;  // also keeps q - 25 on the board
    const Bitboard own = pos->pieces[Black][Pawn];
    const Bitboard enemy = pos->pieces[White][Pawn];
    const int32_t file = FileOf(q);
    int32_t v = PawnShield1[RowBits(own, q - 8, file)] + PawnShield2[RowBits(own, q - 16, file)] +
                PawnShield3[RowBits(own, q - 24, file)];
    int32_t open = 0;
    if (file > 0 && (enemy & RaySouth[q - 1]) == 0) open |= 1;
    if ((enemy & RaySouth[q]) == 0) open |= 2;
    if (file < 7 && (enemy & RaySouth[q + 1]) == 0) open |= 4;
    return v + HalfOpenFilePenalty[open];
}

// A missing fianchetto pawn hurts less with a bishop in its place, more when
// the bishop of that colour is gone, more still when the enemy has one.
int32_t Evaluation::WhiteFianchetto(int32_t square, Bitboard bishopColour) const {
    // The deductions add up. Without a pawn on g2, a bishop there costs 0, one elsewhere on the
    // light squares 1 and none at all 4, each plus 4 if Black has a light-squared bishop.
    if ((pos->pieces[White][Pawn] & SquareMask[square]) != 0) return 0;
    const Bitboard own = pos->pieces[White][Bishop];
    int32_t v = 0;
    if ((own & SquareMask[square]) == 0) v -= 1;
    if ((own & bishopColour) == 0) v -= 3;
    if ((pos->pieces[Black][Bishop] & bishopColour) != 0) v -= 4;
    return v;
}

int32_t Evaluation::BlackFianchetto(int32_t square, Bitboard bishopColour) const {
    if ((pos->pieces[Black][Pawn] & SquareMask[square]) != 0) return 0;
    const Bitboard own = pos->pieces[Black][Bishop];
    int32_t v = 0;
    if ((own & SquareMask[square]) == 0) v -= 1;
    if ((own & bishopColour) == 0) v -= 3;
    if ((pos->pieces[White][Bishop] & bishopColour) != 0) v -= 4;
    return v;
}

int32_t Evaluation::WhiteKingSafety() {
    const Position& p = *pos;
    const int32_t k = static_cast<int32_t>(p.slotSquare[White][KingSlot]);
    const int32_t file = FileOf(k);
    const int32_t e = blackPhase;

    // Phases 0 and 1 return here unscaled, so KingSafetyScale at the end is read only from index 2
    // up.
    if (e < 2) {
        int32_t v = KingCentreTable[k];
        if (RankOf(k) == 0 && (p.pieces[Black][Rook] & Rank2) != 0) v -= BackRankRookPenalty;
        return v;
    }

    int32_t d;
    if ((p.castle & (WhiteShortRight | WhiteLongRight)) != 0) {
        const int32_t shortSide = (p.castle & WhiteShortRight) != 0
                                      ? WhitePawnShield(G1) + WhiteFianchetto(G2, LightSquares)
                                      : NoCastleShield;
        const int32_t longSide = (p.castle & WhiteLongRight) != 0
                                     ? WhitePawnShield(B1) + WhiteFianchetto(B2, DarkSquares)
                                     : NoCastleShield;
        // The king is credited with the better of staying and castling, so an exposed king in the
        // centre is not marked down while a good shield is still within reach.
        d = std::max({WhitePawnShield(k), shortSide, longSide});
        // The square is read only while the slot is in use. The charge applies only while a
        // castling right remains: at phase 3 a queen on h5 costs 18 * 3 = 54.
        if (p.slotType[White][QueenSlot] < UnusedSlot && RankOf(static_cast<int32_t>(p.slotSquare[White][QueenSlot])) > 1) {
            d -= QueenSortiePenalty;
        }
    } else {
        d = WhitePawnShield(k);
        const Bitboard king = SquareMask[k];
        const Bitboard rooks = p.pieces[White][Rook];
        // A king on g1 with its rook on f1 passes; with a rook still on h1 it falls through to the
        // penalty, a swing of 12 + 33 = 45 before the fianchetto term and scaling.
        if ((king & WhiteShortArea) != 0 && (rooks & WhiteShortArea) == 0) {
            d += ShortCastledBonus + WhiteFianchetto(G2, LightSquares);
        } else if ((king & WhiteLongArea) != 0 && (rooks & WhiteLongArea) == 0) {
            d += LongCastledBonus + WhiteFianchetto(B2, DarkSquares);
        } else {
            d -= UncastledPenalty;
        }
        // On rank 8, k + 8 would leave the board. Elsewhere the three squares ahead and the two
        // beside are tested, at most 5, the last index of KingZonePenalty. One attacked square is
        // free, two cost 3, five cost 96.
        if (RankOf(k) < 7) {
            int32_t attacked = p.AttackedByBlack(k + 8) != NotAttacked;
            if (file < 7) {
                attacked += p.AttackedByBlack(k + 9) != NotAttacked;
                attacked += p.AttackedByBlack(k + 1) != NotAttacked;
            }
            if (file > 0) {
                attacked += p.AttackedByBlack(k + 7) != NotAttacked;
                attacked += p.AttackedByBlack(k - 1) != NotAttacked;
            }
            d += KingZonePenalty[attacked];
        }
    }
    return d * KingSafetyScale[e];
}

int32_t Evaluation::BlackKingSafety() {
    const Position& p = *pos;
    const int32_t k = static_cast<int32_t>(p.slotSquare[Black][KingSlot]);
    const int32_t file = FileOf(k);
    const int32_t e = whitePhase;

    if (e < 2) {
        // 63 - k reverses files as well as ranks: e8 (60) reads index 3, which is d1. This mirrors
        // White only as long as KingCentreTable is symmetric between the a-side and the h-side.
        int32_t v = KingCentreTable[63 - k];
        if (RankOf(k) == 7 && (p.pieces[White][Rook] & Rank7) != 0) v -= BackRankRookPenalty;
        return v;
    }

    int32_t d;
    if ((p.castle & (BlackShortRight | BlackLongRight)) != 0) {
        // g7 is dark and b7 light, the reverse of g2 and b2, so the bishop colours change places
        // with the side.
        const int32_t shortSide = (p.castle & BlackShortRight) != 0
                                      ? BlackPawnShield(G8) + BlackFianchetto(G7, DarkSquares)
                                      : NoCastleShield;
        const int32_t longSide = (p.castle & BlackLongRight) != 0
                                     ? BlackPawnShield(B8) + BlackFianchetto(B7, LightSquares)
                                     : NoCastleShield;
        d = std::max({BlackPawnShield(k), shortSide, longSide});
        if (p.slotType[Black][QueenSlot] < UnusedSlot && RankOf(static_cast<int32_t>(p.slotSquare[Black][QueenSlot])) < 6) {
            d -= QueenSortiePenalty;
        }
    } else {
        d = BlackPawnShield(k);
        const Bitboard king = SquareMask[k];
        const Bitboard rooks = p.pieces[Black][Rook];
        if ((king & BlackShortArea) != 0 && (rooks & BlackShortArea) == 0) {
            d += ShortCastledBonus + BlackFianchetto(G7, DarkSquares);
        } else if ((king & BlackLongArea) != 0 && (rooks & BlackLongArea) == 0) {
            d += LongCastledBonus + BlackFianchetto(B7, LightSquares);
        } else {
            d -= UncastledPenalty;
        }
        if (RankOf(k) > 0) {
            int32_t attacked = p.AttackedByWhite(k - 8) != NotAttacked;
            if (file < 7) {
                // Going down the board, k - 7 is on file + 1 and k - 9 on file - 1, so each offset
                // needs the edge test of its own file.
                attacked += p.AttackedByWhite(k - 7) != NotAttacked;
                attacked += p.AttackedByWhite(k + 1) != NotAttacked;
            }
            if (file > 0) {
                attacked += p.AttackedByWhite(k - 9) != NotAttacked;
                attacked += p.AttackedByWhite(k - 1) != NotAttacked;
            }
            d += KingZonePenalty[attacked];
        }
    }
    // Higher is better for Black; the sign is not turned to White's view here.
    return d * KingSafetyScale[e];
}
