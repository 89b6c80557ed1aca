#include "search/evaluation.h"

#include <algorithm>
#include <bit>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "search/evaluation_masks.h"
#include "search/evaluation_tables.h"
#include "search/pawn_hash_table.h"

using namespace evaluation_masks;

Evaluation evaluation;

namespace {

constexpr int32_t PieceUnit = 130;  // per point of piece material
constexpr int32_t PawnUnit = 106;
constexpr int32_t LazyMargin = 250;
constexpr int32_t UnstoppablePawnBonus = 300;

int32_t PhaseOf(int32_t material) { return material >= 32 ? 3 : std::max(material, 0) / 8; }

// Attacked by a cheaper piece, by two of its own kind, or by one of its own
// kind with help: the packed count keeps cheaper attackers in higher bits.
bool Threatened(const Position& position, int32_t square, int32_t attacker, int32_t type) {
    return position.CountAttackers(square, attacker) > static_cast<uint32_t>(AttackerWeights[type]);
}

}  // namespace

Evaluation::Evaluation() = default;
Evaluation::~Evaluation() = default;

int32_t Evaluation::CommonStart(Position* position) {
    pos = position;
    whitePhase = PhaseOf(pos->wmaterial);
    blackPhase = PhaseOf(pos->bmaterial);
    // Promotions cannot raise the count above 16 (eight pawn slots a side),
    // but the index must stay inside the bishop-pair table whatever happens.
    pawnQuarters = std::clamp((pos->wpmaterial + pos->bpmaterial) / 4, 0, 4);
    return LookupPawns();
}

int32_t Evaluation::LazyEvaluate(int32_t sign, Position* position, int32_t alpha, int32_t beta,
                                 int32_t& score) {
    const int32_t pawnScore = CommonStart(position);
    const int32_t s = sign * (PieceUnit * (pos->wmaterial - pos->bmaterial) +
                              PawnUnit * (pos->wpmaterial - pos->bpmaterial) + pawnScore);
    score = s;
    return (s - LazyMargin >= beta || s + LazyMargin <= alpha) ? 1 : 0;
}

int32_t Evaluation::Evaluate(int32_t sign, Position* position) {
    const int32_t pawnScore = CommonStart(position);
    const Position& p = *pos;
    const int32_t whiteKing = static_cast<int32_t>(p.slotSquare[White][KingSlot]);
    const int32_t blackKing = static_cast<int32_t>(p.slotSquare[Black][KingSlot]);
    const Bitboard whitePawns = p.pieces[White][Pawn];
    const Bitboard blackPawns = p.pieces[Black][Pawn];

    // Pawnless endings that cannot be won: only the kings' placement counts.
    if ((whitePawns | blackPawns) == 0 &&
        ((p.wmaterial <= 3 && p.bmaterial <= 3) || (p.wmaterial == 5 && p.bmaterial == 5))) {
        return sign * (KingCentreTable[whiteKing] - KingCentreTable[63 - blackKing]);
    }

    int32_t s = PieceUnit * (p.wmaterial - p.bmaterial) + PawnUnit * (p.wpmaterial - p.bpmaterial) +
                pawnScore;
    s += WhitePieceTerms();
    s -= BlackPieceTerms();

    if (p.slotType[White][1] < UnusedSlot && p.slotType[White][2] < UnusedSlot) {
        s += BishopPairBonus[pawnQuarters];
    }
    if (p.slotType[Black][1] < UnusedSlot && p.slotType[Black][2] < UnusedSlot) {
        s -= BishopPairBonus[pawnQuarters];
    }

    // The side ahead wants pieces off and pawns on; the pawn count index is
    // clamped since only the slots, not the rules, bound it.
    const int32_t whiteTotal = p.wmaterial + p.wpmaterial;
    const int32_t blackTotal = p.bmaterial + p.bpmaterial;
    if (whiteTotal > blackTotal) {
        s += std::max(0, 64 - 4 * p.bmaterial) + AheadPawnBonus[std::clamp(p.wpmaterial, 0, 8)];
    } else if (blackTotal > whiteTotal) {
        s -= std::max(0, 64 - 4 * p.wmaterial) + AheadPawnBonus[std::clamp(p.bpmaterial, 0, 8)];
    }

    if (p.wmaterial == 3 && p.bmaterial == 3) {
        const Bitboard whiteBishops = p.pieces[White][Bishop];
        const Bitboard blackBishops = p.pieces[Black][Bishop];
        if (((whiteBishops & LightSquares) && (blackBishops & DarkSquares)) ||
            ((whiteBishops & DarkSquares) && (blackBishops & LightSquares))) {
            // Bishops of opposite colours draw a lot: a quarter of the score.
            // C++20 defines >> of a negative value as the arithmetic shift,
            // so this is the floor division by 4 (-5 becomes -2).
            s >>= 2;
        }
        return sign * s;
    }

    if (p.wmaterial == 0 || p.bmaterial == 0) s += UnstoppablePawns();
    return sign * s;
}

int32_t Evaluation::WhitePieceTerms() {
    const Position& p = *pos;
    const Bitboard own = p.pieces[White][AllPieces];
    const Bitboard whitePawns = p.pieces[White][Pawn];
    const Bitboard blackPawns = p.pieces[Black][Pawn];
    const int32_t e = blackPhase;
    int32_t total = 0;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const uint32_t type = p.slotType[White][slot];
        if (type >= UnusedSlot) continue;
        const int32_t s = static_cast<int32_t>(p.slotSquare[White][slot]);
        const int32_t file = FileOf(s);
        switch (type) {
            case Knight: {
                int32_t t = KnightSquareTable[s] + 15;
                if (Threatened(p, s, Black, Knight)) t -= 6;
                // The forward jumps s+6, s+10, s+15, s+17 are exactly the
                // jumps to higher squares; at most four.
                t += KnightMobility[std::popcount(KnightAttacks[s] & Above(s) & ~own)];
                Bitboard guards = 0;
                if (file > 0) guards |= RayNorth[s - 1];
                if (file < 7) guards |= RayNorth[s + 1];
                if ((blackPawns & guards) == 0) t += 2 * KnightSquareTable[s];
                total += t;
                break;
            }
            case Bishop: {
                int32_t t = BishopSquareTable[s] + 36;
                if (Threatened(p, s, Black, Bishop)) t -= 6;
                // The two forward diagonals up to the first own piece; enemy
                // pieces are counted and do not stop the count. At most 7.
                const int32_t n = RunNorth(RayNorthWest[s], own) + RunNorth(RayNorthEast[s], own);
                t += BishopMobility[std::min(n, 7)];
                total += t;
                break;
            }
            case Rook: {
                int32_t t = RookSquareTable[s];
                const Bitboard front = RayNorth[s];
                if (((whitePawns | blackPawns) & front) == 0) {
                    t += RookOpenFile[e];
                } else if ((whitePawns & front) == 0) {
                    t += RookHalfOpenFile[e];
                }
                if (Threatened(p, s, Black, Rook)) t -= 9;
                total += t;
                break;
            }
            case Queen: {
                int32_t t = QueenSquareTable[s];
                if (Threatened(p, s, Black, Queen)) t -= 12;
                total += t;
                break;
            }
            case King: {
                int32_t t = WhiteKingSafety();
                if (p.InCheck(White) != NotAttacked) t -= 24;
                total += t;
                break;
            }
            default:  // pawns are in the pawn score
                break;
        }
    }
    return total;
}

int32_t Evaluation::BlackPieceTerms() {
    const Position& p = *pos;
    const Bitboard own = p.pieces[Black][AllPieces];
    const Bitboard whitePawns = p.pieces[White][Pawn];
    const Bitboard blackPawns = p.pieces[Black][Pawn];
    const int32_t e = whitePhase;
    int32_t total = 0;
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        const uint32_t type = p.slotType[Black][slot];
        if (type >= UnusedSlot) continue;
        const int32_t s = static_cast<int32_t>(p.slotSquare[Black][slot]);
        const int32_t m = 63 - s;
        const int32_t file = FileOf(s);
        switch (type) {
            case Knight: {
                int32_t t = KnightSquareTable[m] + 15;
                if (Threatened(p, s, White, Knight)) t -= 6;
                // Forward for Black: the jumps s-6, s-10, s-15, s-17.
                t += KnightMobility[std::popcount(KnightAttacks[s] & Below(s) & ~own)];
                Bitboard guards = 0;
                if (file > 0) guards |= RaySouth[s - 1];
                if (file < 7) guards |= RaySouth[s + 1];
                if ((whitePawns & guards) == 0) t += 2 * KnightSquareTable[m];
                total += t;
                break;
            }
            case Bishop: {
                int32_t t = BishopSquareTable[m] + 36;
                if (Threatened(p, s, White, Bishop)) t -= 6;
                const int32_t n = RunSouth(RaySouthEast[s], own) + RunSouth(RaySouthWest[s], own);
                t += BishopMobility[std::min(n, 7)];
                total += t;
                break;
            }
            case Rook: {
                int32_t t = RookSquareTable[m];
                const Bitboard front = RaySouth[s];
                if (((whitePawns | blackPawns) & front) == 0) {
                    t += RookOpenFile[e];
                } else if ((blackPawns & front) == 0) {
                    t += RookHalfOpenFile[e];
                }
                if (Threatened(p, s, White, Rook)) t -= 9;
                total += t;
                break;
            }
            case Queen: {
                int32_t t = QueenSquareTable[m];
                if (Threatened(p, s, White, Queen)) t -= 12;
                total += t;
                break;
            }
            case King: {
                int32_t t = BlackKingSafety();
                if (p.InCheck(Black) != NotAttacked) t -= 24;
                total += t;
                break;
            }
            default:
                break;
        }
    }
    return total;
}

// Passed pawns that the lone enemy king cannot catch, by the rule of the
// square: the defender to move may first step toward the pawn.
int32_t Evaluation::UnstoppablePawns() {
    const Position& p = *pos;
    const Bitboard whitePawns = p.pieces[White][Pawn];
    const Bitboard blackPawns = p.pieces[Black][Pawn];
    int32_t s = 0;
    if (p.wmaterial == 0 && blackPawns != 0) {
        const int32_t king = static_cast<int32_t>(p.slotSquare[White][KingSlot]);
        const Bitboard reach = p.side == White ? KingAttacks[king] : SquareMask[king];
        for (Bitboard set = blackPawns; set != 0; set &= set - 1) {
            const int32_t square = LowestSquare(set);
            if ((whitePawns & BlackPassedSpan(square)) == 0 && (reach & BlackPawnSquare[square]) == 0) {
                s -= UnstoppablePawnBonus;
            }
        }
    }
    if (p.bmaterial == 0 && whitePawns != 0) {
        const int32_t king = static_cast<int32_t>(p.slotSquare[Black][KingSlot]);
        const Bitboard reach = p.side == Black ? KingAttacks[king] : SquareMask[king];
        for (Bitboard set = whitePawns; set != 0; set &= set - 1) {
            const int32_t square = LowestSquare(set);
            if ((blackPawns & WhitePassedSpan[square]) == 0 && (reach & WhitePawnSquare[square]) == 0) {
                s += UnstoppablePawnBonus;
            }
        }
    }
    return s;
}
