// The root of each iteration: every root move in the picker's order, the
// best line, the single-legal-move rule and the root's results.

#include <cstdlib>

#include "engine/in_out.h"
#include "search/hash_table.h"
#include "search/search_tree.h"

// The entry is written before it is tested, so the closing entry keeps its tag. The source must
// contain such an entry, and the destination must have room for it.
MoveCode* SearchTree::CopyPv(const MoveCode* source, MoveCode* destination) {
    for (;;) {
        const MoveCode move = *source++;
        *destination++ = move;
        if (IsNoMove(move)) return destination;
    }
}

// Returns at least alpha unless a table entry or a mate or stalemate answers first. Failing high
// returns before score and bestMove are set, so a caller cannot rely on them after a bound.
int32_t SearchTree::SearchRoot(int32_t sign, int32_t searchDepth, int32_t alpha, int32_t beta,
                               int32_t flags, int32_t fiftyCounter) {
    if (rootSearchHook != nullptr) rootSearchHook(*this);

    ++nodes;
    PlyRecord& record = plies[0];
    record.flags = 0;
    record.move = NoMove;
    record.capturedValue = 0;
    const int32_t side = static_cast<int32_t>(pos->side);
    const int32_t checkKind = pos->InCheck(side);
    const int32_t inCheckBit = checkKind != 0 ? FlagInCheck : 0;
    record.flags = inCheckBit;
    const uint32_t keyLow = static_cast<uint32_t>(pos->code);
    const uint32_t keyHigh = static_cast<uint32_t>(pos->code >> 32);

    HashEntry entry{};
    bool hasEntry = false;
    if (const HashEntry* found = hashTable->Probe(keyLow, keyHigh, rootPly)) {
        // The picker keeps a pointer to this entry while the child searches may overwrite the
        // table slot, so it needs a local copy.
        entry = *found;
        hasEntry = true;
    }
    if (hasEntry && entry.Depth() >= searchDepth) {
        const uint32_t bound = entry.Bound();
        if (bound == LowerBound && entry.score >= beta && depth < 3) return entry.score;
        if (bound == UpperBound && entry.score <= alpha && depth < 3) return entry.score;
        // Mate and stalemate entries are exact but carry NoMove, so the move is checked before it
        // becomes the root's result.
        if (bound == ExactBound && pos->IsMoveValid(entry.Move())) {
            score = entry.score;
            bestMove = entry.Move();
            return entry.score;
        }
    }

    int32_t best = alpha;
    PickerState& picker = pickers[0];
    picker.stage = 0;
    picker.ttEntry = hasEntry ? &entry : nullptr;
    picker.checkKind = checkKind;
    int32_t tried = 0;
    int32_t illegal = 0;
    bool pvFound = false;
    MoveCode bestRootMove = NoMove;
    int32_t bestFlags = 0;
    MoveCode childLine[MaxPly];
    UndoRecord undo;
    MoveCode move = NoMove;

    while (NextMove(move, 0) != 0) {
        ++tried;
        undo.move = move;
        const int32_t moveFlags = pos->MakeMove(undo);
        // The child reads this record as its previous ply for the repetition mark, null-move test
        // and extensions, so it must be filled before Search is called.
        record.flags = moveFlags | inCheckBit;
        if (pos->InCheck(side)) {
            ++illegal;
            pos->UnmakeMove(undo);
            continue;
        }
        record.move = move;
        record.capturedValue = (moveFlags & FlagCapture) != 0 ? MaterialPoints[undo.capturedType & 7] : 0;
        const int32_t childFifty = (moveFlags & ResetsFiftyMask) != 0 ? 0 : fiftyCounter + 1;

        int32_t value;
        if (pvFound) {
            // Later moves first get a zero window. With best 30 and beta 80 the child searches -31
            // to -30; a result of 45 calls for a second search with -80 to -30, which also fills
            // childLine. A result of 80 or more cuts off without one.
            value = -Search(-sign, searchDepth - 1, -best - 1, -best, flags & ~CollectPv, childFifty, 1,
                            childLine);
            if (best <= value && value < beta) {
                value = -Search(-sign, searchDepth - 1, -beta, -best, flags, childFifty, 1, childLine);
            }
        } else {
            value = -Search(-sign, searchDepth - 1, -beta, -best, flags, childFifty, 1, childLine);
        }
        pos->UnmakeMove(undo);

        // After a stop the value may rest on placeholder zeros, so it is dropped. The loop still
        // runs on, which keeps the legal-move count below correct.
        if (value <= best || Stopped()) continue;
        best = value;
        if (value >= beta) {
            if ((record.flags & (FlagCapture | FlagPromotion)) == 0) UpdateHistory(move, searchDepth, 0);
            hashTable->Store(keyLow, keyHigh, searchDepth, value, move, LowerBound, rootPly);
            return value;
        }
        score = value;
        bestMove = move;
        bestRootMove = move;
        bestFlags = record.flags;
        if ((flags & CollectPv) != 0 && (searchDepth >= inOut.minOut || std::abs(value) > MateBound)) {
            pvLine[0].move = move;
            // The child's line moves down one entry behind the root move; the bound keeps the copy
            // inside pvLine.
            for (int32_t i = 0; i + 1 < MaxPly; ++i) {
                pvLine[i + 1].move = childLine[i];
                if (IsNoMove(childLine[i])) break;
            }
            PrintThinkingLine(sign, value);
        }
        pvFound = true;
    }

    if (tried - illegal == 1 && inOut.mode == NormalMode) {
        // One legal move: nothing to think about. The flag counts from the
        // fourth iteration on, so the search still completes three.
        stop.Set();
        // record.move is written only for legal moves, so it is the single legal one even if it
        // failed to raise best.
        bestMove = record.move;
        return best;
    }
    // Mate here is ply 0, hence -99999. MaxHashDepth lets the result serve deeper iterations too,
    // as it does not depend on depth.
    if (tried == illegal) {
        const int32_t result = checkKind != 0 ? -MateScore : 0;
        score = result;
        bestMove = ClosePv(checkKind != 0 ? PvTagMate : PvTagStalemate);
        hashTable->Store(keyLow, keyHigh, MaxHashDepth, result, NoMove, ExactBound, rootPly);
        return result;
    }
    // An unfinished move loop proves no bound, so nothing is stored; improvements already in score
    // and bestMove remain.
    if (Stopped()) return best;
    if (best > alpha) {
        // bestFlags is needed because later moves have overwritten record.flags.
        if ((bestFlags & (FlagCapture | FlagPromotion)) == 0) UpdateHistory(bestRootMove, searchDepth, 0);
        hashTable->Store(keyLow, keyHigh, searchDepth, best, bestRootMove, ExactBound, rootPly);
    } else {
        // No move beat alpha, so the earlier entry's move is kept for ordering the next search.
        hashTable->Store(keyLow, keyHigh, searchDepth, best, hasEntry ? entry.Move() : NoMove,
                         UpperBound, rootPly);
    }
    return best;
}
