// The pawn structure: doubled, isolated, backward, passed, side-by-side,
// blocked and central pawns, weighted by the enemy's material and cached in
// the pawn hash table.

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "search/evaluation.h"
#include "search/evaluation_masks.h"
#include "search/pawn_hash_table.h"
#include "search/pawn_structure_tables.h"

using namespace evaluation_masks;

namespace {

uint8_t PackPhases(int32_t whitePhase, int32_t blackPhase) {
    return static_cast<uint8_t>(whitePhase | (blackPhase << 4));
}

// Neighbouring files of file f from rank 2 up (no pawn stands on rank 1 or 8).
Bitboard NeighbourFiles(int32_t file) {
    Bitboard files = 0;
    if (file > 0) files |= RayNorth[file - 1];
    if (file < 7) files |= RayNorth[file + 1];
    return files;
}

int32_t WhitePawnTerms(int32_t s, Bitboard own, Bitboard enemy, int32_t e) {
    const int32_t rank = RankOf(s);
    const int32_t file = FileOf(s);
    const bool doubled = (own & RayNorth[s]) != 0;  // only the rear pawn of a pair
    const bool isolated = (own & NeighbourFiles(file)) == 0;
    const bool open = (enemy & RayNorth[s]) == 0;
    bool backward = false;
    if (rank <= 4) {
        // No own pawn beside or behind on a neighbouring file, and an enemy
        // pawn two ranks ahead controls the square in front.
        Bitboard support = 0;
        Bitboard control = 0;
        if (file > 0) {
            support |= RaySouth[s + 7];
            control |= SquareMask[s + 15];
        }
        if (file < 7) {
            support |= RaySouth[s + 9];
            control |= SquareMask[s + 17];
        }
        backward = (own & support) == 0 && (enemy & control) != 0;
    }
    const bool passed = (enemy & WhitePassedSpan[s]) == 0;
    const bool duo = (file > 0 && (own & SquareMask[s - 1]) != 0) || (file < 7 && (own & SquareMask[s + 1]) != 0);
    const bool blocked = rank < 7 && (enemy & SquareMask[s + 8]) != 0;

    int32_t v = PawnStructureTable[16 * open + 4 * (2 * isolated + doubled) + e];
    if (backward && open) v += BackwardPawnPenalty[e];
    if (passed) v += PassedPawnFactor[e] * PassedPawnTable[s];
    if (duo) v += PawnDuoBonus[rank];
    if (blocked) v += BlockedPawnPenalty[rank];
    v += e * PawnCentreTable[s];
    return v;
}

// The mirror image of WhitePawnTerms: ahead is toward rank 1.
int32_t BlackPawnTerms(int32_t s, Bitboard own, Bitboard enemy, int32_t e) {
    const int32_t rank = RankOf(s);
    const int32_t file = FileOf(s);
    const int32_t ownRank = 7 - rank;
    const bool doubled = (own & RaySouth[s]) != 0;
    const bool isolated = (own & NeighbourFiles(file)) == 0;
    const bool open = (enemy & RaySouth[s]) == 0;
    bool backward = false;
    if (rank >= 3) {
        Bitboard support = 0;
        Bitboard control = 0;
        if (file > 0) {
            support |= RayNorth[s - 9];
            control |= SquareMask[s - 17];
        }
        if (file < 7) {
            support |= RayNorth[s - 7];
            control |= SquareMask[s - 15];
        }
        backward = (own & support) == 0 && (enemy & control) != 0;
    }
    const bool passed = (enemy & BlackPassedSpan(s)) == 0;
    const bool duo = (file > 0 && (own & SquareMask[s - 1]) != 0) || (file < 7 && (own & SquareMask[s + 1]) != 0);
    const bool blocked = rank > 0 && (enemy & SquareMask[s - 8]) != 0;

    int32_t v = PawnStructureTable[16 * open + 4 * (2 * isolated + doubled) + e];
    if (backward && open) v += BackwardPawnPenalty[e];
    if (passed) v += PassedPawnFactor[e] * PassedPawnTable[63 - s];
    if (duo) v += PawnDuoBonus[ownRank];
    if (blocked) v += BlockedPawnPenalty[ownRank];
    v += e * PawnCentreTable[s ^ 56];
    return v;
}

}  // namespace

int32_t Evaluation::LookupPawns() {
    const Bitboard whitePawns = pos->pieces[White][Pawn];
    const Bitboard pawns = whitePawns | pos->pieces[Black][Pawn];
    if (pawns == 0) {
        pawnEntry = nullptr;
        return 0;
    }
    pawnEntry = pawnHashTable != nullptr ? pawnHashTable->Entry(pos->pawnCode) : &scratchEntry;
    if (pawnEntry->pawns == pawns && pawnEntry->phases == PackPhases(whitePhase, blackPhase) &&
        pawnEntry->whiteCheck == WhitePawnCheck(whitePawns)) {
        return pawnEntry->score;
    }
    return EvaluatePawns();
}

int32_t Evaluation::EvaluatePawns() {
    const Position& p = *pos;
    const Bitboard whitePawns = p.pieces[White][Pawn];
    const Bitboard blackPawns = p.pieces[Black][Pawn];
    int32_t sum = 0;
    for (int32_t slot = FirstPawnSlot; slot < SlotCount; ++slot) {
        if (p.slotType[White][slot] == static_cast<uint32_t>(Pawn)) {
            sum += WhitePawnTerms(static_cast<int32_t>(p.slotSquare[White][slot]), whitePawns, blackPawns,
                                  blackPhase);
        }
        if (p.slotType[Black][slot] == static_cast<uint32_t>(Pawn)) {
            sum -= BlackPawnTerms(static_cast<int32_t>(p.slotSquare[Black][slot]), blackPawns, whitePawns,
                                  whitePhase);
        }
    }
    // The entry keeps 16 bits; the conversion wraps as a 16-bit sum would
    // (no real structure comes near the limit).
    const int16_t score = static_cast<int16_t>(sum);
    pawnEntry->pawns = whitePawns | blackPawns;
    pawnEntry->phases = PackPhases(whitePhase, blackPhase);
    pawnEntry->unused = 0;
    pawnEntry->score = score;
    pawnEntry->whiteCheck = WhitePawnCheck(whitePawns);
    return score;
}
