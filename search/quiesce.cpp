// Quiescence search: stand pat on the static evaluation and try the captures
// that can still matter, best exchange first.

#include "search/evaluation.h"
#include "search/exchange.h"
#include "search/hash_table.h"
#include "search/search_tree.h"

namespace {

// Captures whose best case leaves the material this far below alpha are
// not tried; the same margin decides the lazy evaluation.
constexpr int32_t FutilityMargin = 250;
// Score of a quiescence entry that has been tried.
constexpr int32_t TriedScore = -10000;

}  // namespace

// Returns the number of captures kept. genList is shared by all plies, so the survivors are copied
// into the caller's arrays before a deeper node generates over it.
int32_t SearchTree::GenerateQuiescenceMoves(MoveCode* moves, int32_t* moveScores, int32_t alpha,
                                            int32_t material) {
    const int32_t checkKind = pos->InCheck(static_cast<int32_t>(pos->side));
    const int32_t count =
        checkKind != 0 ? pos->GenerateEvasionCaptures(genList, checkKind) : pos->GenerateCaptures(genList);

    // With alpha 100 and material -400, hopeless is -150: a gain of 1 reaches only -300 and is
    // dropped, a gain of 3 reaches -100 and is kept.
    const int32_t hopeless = alpha - FutilityMargin;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        const MoveCode move = genList[i];
        if (IsUnderPromotion(move)) continue;
        const int32_t gain = FirstGain(*pos, move);
        if (hopeless >= material + 100 * gain) continue;
        moves[kept] = move;
        moveScores[kept] = 100 * CaptureExchange(*pos, move, gain);
        ++kept;
    }
    return kept;
}

int32_t SearchTree::Quiesce(int32_t sign, int32_t alpha, int32_t beta, int32_t qdepth) {
    // This 0 is a placeholder, not a score; the store at the end tests Stopped() so that it never
    // reaches the table.
    if (PollStop()) return 0;
    ++qnodes;

    int32_t value = 0;
    if (!evaluation.LazyEvaluate(sign, pos, alpha, beta, value)) value = evaluation.Evaluate(sign, pos);
    MoveCode bestMove = NoMove;

    if (value < beta) {
        // Declining to capture is allowed, so the static value is a floor, and from here on the
        // result cannot fall below alpha.
        if (value < alpha) value = alpha;
        MoveCode moves[MaxMoves];
        int32_t moveScores[MaxMoves];
        const int32_t material = sign * 100 *
                                 (pos->wmaterial - pos->bmaterial + pos->wpmaterial - pos->bpmaterial);
        const int32_t count = GenerateQuiescenceMoves(moves, moveScores, value, material);
        // Each pass selects the best remaining capture, so a cut-off saves ordering the rest. Used
        // entries drop to TriedScore, which the strict comparison cannot pick again.
        for (;;) {
            int32_t pick = -1;
            int32_t pickScore = TriedScore;
            for (int32_t i = 0; i < count; ++i) {
                if (moveScores[i] > pickScore) {
                    pickScore = moveScores[i];
                    pick = i;
                }
            }
            if (pick < 0) break;
            moveScores[pick] = TriedScore;

            UndoRecord undo;
            undo.move = moves[pick];
            pos->MakeMove(undo);
            // The side to move has already changed, so side ^ 1 is the mover; a capture that
            // leaves its king attacked is taken back.
            if (pos->InCheck(static_cast<int32_t>(pos->side ^ 1))) {
                pos->UnmakeMove(undo);
                continue;
            }
            const int32_t reply = -Quiesce(-sign, -beta, -value, qdepth + 1);
            pos->UnmakeMove(undo);
            if (reply > value) {
                value = reply;
                bestMove = moves[pick];
                if (reply >= beta) break;
            }
        }
    }

    // Only the node where quiescence starts is stored, at depth 0. A raised value is exact even
    // without a best move, when standing pat beat every capture.
    if (qdepth == 0 && !Stopped()) {
        const uint32_t keyLow = static_cast<uint32_t>(pos->code);
        const uint32_t keyHigh = static_cast<uint32_t>(pos->code >> 32);
        if (value >= beta) {
            hashTable->Store(keyLow, keyHigh, 0, value, bestMove, LowerBound, rootPly);
        } else if (value > alpha) {
            hashTable->Store(keyLow, keyHigh, 0, value, bestMove, ExactBound, rootPly);
        } else {
            hashTable->Store(keyLow, keyHigh, 0, value, NoMove, UpperBound, rootPly);
        }
    }
    return value;
}
