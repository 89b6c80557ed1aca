// Interior nodes of the full-width search: principal-variation alpha-beta
// with draw detection, extensions, transposition cut-offs, null move,
// internal iterative deepening and the staged move loop.

#include "board/bitboard_tables.h"
#include "egtb/egtb_prober.h"
#include "search/hash_table.h"
#include "search/repetition_list.h"
#include "search/search_tree.h"

namespace {

// Takes the node's key off the repetition list on every way out.
class RepetitionGuard {
public:
    RepetitionGuard() = default;
    RepetitionGuard(const RepetitionGuard&) = delete;
    RepetitionGuard& operator=(const RepetitionGuard&) = delete;
    ~RepetitionGuard() {
        if (list != nullptr) list->Pop();
    }
    RepetitionList* list = nullptr;
};

// Below this ply a node may be searched one ply deeper.
constexpr int32_t ExtensionPlyLimit = 32;

// Window around alpha in which a recapture is extended.
constexpr int32_t RecaptureWindow = 200;

// Probed near the root and after captures. The pawn count is only a quick
// filter: the prober refuses more men than its tables hold.
bool ProbeTablebase(const Position& pos, int32_t ply, int32_t prev, int32_t& score) {
    return egtbProber != nullptr && (ply <= 3 || (prev & FlagCapture) != 0) &&
           pos.wpmaterial + pos.bpmaterial + 2 <= egtbProber->maxMen && egtbProber->Probe(pos, &score) != 0;
}

// The last move pushed a passed pawn to its fifth rank or beyond: no pawn of
// the side to move stands ahead of it on its file or an adjacent one.
bool PassedPawnPushed(const Position& pos, MoveCode lastMove) {
    const int32_t to = MoveDestination(lastMove);
    if (pos.side == Black) {
        return to >= 32 && to <= 55 && (WhitePassedSpan[to] & pos.pieces[Black][Pawn]) == 0;
    }
    return to >= 8 && to <= 31 && (WhitePassedSpan[63 - to] & pos.reversed[White][Pawn]) == 0;
}

// The last move took back a piece of the value that the move before had
// taken, after a move that captured nothing, while the material is near
// alpha.
bool EvenRecapture(const Position& pos, const PlyRecord* plies, int32_t ply, int32_t sign, int32_t alpha) {
    if (ply <= 2 || (plies[ply - 2].flags & FlagCapture) == 0 || plies[ply - 1].capturedValue <= 1 ||
        (plies[ply - 3].flags & FlagCapture) != 0 ||
        plies[ply - 1].capturedValue != plies[ply - 2].capturedValue) {
        return false;
    }
    const int32_t material = sign * 100 * (pos.wmaterial - pos.bmaterial + pos.wpmaterial - pos.bpmaterial);
    return material > alpha - RecaptureWindow && material < alpha + RecaptureWindow;
}

}  // namespace

int32_t SearchTree::Search(int32_t sign, int32_t searchDepth, int32_t alpha, int32_t beta,
                           int32_t flags, int32_t fiftyCounter, int32_t ply, MoveCode* line) {
    if (PollStop()) return 0;

    ++nodes;
    PlyRecord& record = plies[ply];
    record.flags = 0;
    record.move = NoMove;
    record.capturedValue = 0;
    const int32_t prev = plies[ply - 1].flags;
    const uint32_t keyLow = static_cast<uint32_t>(pos->code);
    const uint32_t keyHigh = static_cast<uint32_t>(pos->code >> 32);
    const int32_t alphaIn = alpha;
    int32_t d = searchDepth;

    // Draw tests: repetitions along the game and the line, and the
    // fifty-move rule (drawn from a counter of 100 on, however it got there).
    int32_t rep = 0;
    RepetitionGuard guard;
    if ((flags & DrawTests) != 0 && repetitions != nullptr) {
        const uint16_t mark = static_cast<uint16_t>(prev & IrreversibleMask);
        repetitions->Push(keyLow, keyHigh, mark);
        guard.list = repetitions;
        bool draw = false;
        if (mark != 0) {
            rep = 1;
        } else if (ply <= 3) {
            // Near the root only a true third occurrence is a draw.
            rep = repetitions->Occurrences(keyLow, keyHigh);
            draw = rep >= 3;
        } else {
            rep = repetitions->OccurrencesUpToTwo(keyLow, keyHigh);
            draw = rep == 2;
        }
        if (draw) {
            line[0] = ClosePv(PvTagRepetition);
            return 0;
        }
        if (fiftyCounter >= 100) {
            line[0] = ClosePv(PvTagFifty);
            return 0;
        }
    }

    int32_t tablebaseScore = 0;
    if (ProbeTablebase(*pos, ply, prev, tablebaseScore)) {
        line[0] = ClosePv(PvTagEgtb);
        return tablebaseScore;
    }

    const int32_t side = static_cast<int32_t>(pos->side);
    const int32_t checkKind = pos->InCheck(side);
    if (checkKind != 0) record.flags |= FlagInCheck;
    const int32_t ownMaterial =
        side == White ? pos->wmaterial + pos->wpmaterial : pos->bmaterial + pos->bpmaterial;
    // At most one extension. With few pieces left a pawn move is judged as a
    // passed-pawn push only, never as a recapture.
    bool extended = false;
    if (ply < ExtensionPlyLimit) {
        if (checkKind != 0) {
            extended = true;
        } else if ((flags & Extensions) != 0) {
            extended = (prev & FlagPawnMove) != 0 && ownMaterial <= 10
                           ? PassedPawnPushed(*pos, plies[ply - 1].move)
                           : EvenRecapture(*pos, plies, ply, sign, alpha);
        }
        if (extended) ++d;
    }

    // Per-ply storage ends at ply MaxPly - 1: a node there is searched as a
    // node of depth 0 (transposition probe, then quiescence), so no line,
    // record, picker or killer is ever indexed past its end.
    if (ply >= MaxPly - 1) d = 0;

    // The entry is copied: the null-move search below may overwrite its slot.
    HashEntry entry{};
    bool hasEntry = false;
    if (const HashEntry* found = hashTable->Probe(keyLow, keyHigh, rootPly)) {
        entry = *found;
        hasEntry = true;
    }
    if (hasEntry && rep < 2 && entry.Depth() >= d) {
        const uint32_t bound = entry.Bound();
        if (bound == ExactBound) {
            line[0] = ClosePv(PvTagHash);
            return entry.score;
        }
        if (bound == LowerBound && entry.score >= beta) return entry.score;
        if (bound == UpperBound && entry.score <= alpha) return entry.score;
    }

    if (d <= 0) {
        --nodes;  // counted by the quiescence search instead
        line[0] = ClosePv(PvTagQuiesce);
        return Quiesce(sign, alpha, beta, 0);
    }

    MoveCode childLine[MaxPly];
    UndoRecord undo;

    if (checkKind == 0 && d > 1 && (prev & FlagNullMove) == 0 && rep < 2 &&
        (!hasEntry || entry.Bound() != UpperBound) && ownMaterial > 9 && beta < InfiniteScore) {
        const int32_t value = SearchNullMove(sign, d, beta, ply, childLine);
        if (value >= beta) {
            if (!Stopped()) hashTable->Store(keyLow, keyHigh, d, value, NoMove, LowerBound, rootPly);
            line[0] = ClosePv(PvTagNullMove);
            return value;
        }
        // Passing loses to a mate: look one ply deeper.
        if (value < -MateBound && (flags & Extensions) != 0 && !extended && ply < ExtensionPlyLimit) ++d;
    }

    if (d > 3 && (!hasEntry || IsNoMove(entry.Move()))) {
        // Internal iterative deepening, for a move to try first.
        Search(sign, d - 2, alpha, beta, flags & ~(DrawTests | CollectPv), 0, ply, childLine);
        hasEntry = false;
        if (const HashEntry* found = hashTable->Probe(keyLow, keyHigh, rootPly)) {
            entry = *found;
            hasEntry = true;
        }
    }

    PickerState& picker = pickers[ply];
    picker.stage = 0;
    picker.ttEntry = hasEntry ? &entry : nullptr;
    picker.checkKind = checkKind;
    const int32_t inCheckBit = checkKind != 0 ? FlagInCheck : 0;
    int32_t tried = 0;
    int32_t illegal = 0;
    MoveCode bestMove = NoMove;
    int32_t bestFlags = 0;
    bool pvFound = false;
    MoveCode move = NoMove;

    while (NextMove(move, ply) != 0) {
        ++tried;
        undo.move = move;
        const int32_t moveFlags = pos->MakeMove(undo);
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
        if (pvFound && beta - alpha > 1) {
            value = -Search(-sign, d - 1, -alpha - 1, -alpha, flags & ~CollectPv, childFifty, ply + 1,
                            childLine);
            if (alpha <= value && value < beta) {
                value = -Search(-sign, d - 1, -beta, -alpha, flags, childFifty, ply + 1, childLine);
            }
        } else {
            value = -Search(-sign, d - 1, -beta, -alpha, flags, childFifty, ply + 1, childLine);
        }
        pos->UnmakeMove(undo);

        if (value > alpha && !Stopped()) {
            alpha = value;
            if (value >= beta) {
                if ((record.flags & (FlagCapture | FlagPromotion)) == 0) UpdateHistory(move, d, ply);
                if (!Stopped()) hashTable->Store(keyLow, keyHigh, d, value, move, LowerBound, rootPly);
                return value;
            }
            bestMove = move;
            bestFlags = record.flags;
            if ((flags & CollectPv) != 0) {
                line[0] = move;
                CopyPv(childLine, line + 1);
            }
            pvFound = true;
        }
    }

    if (tried == illegal) {
        const int32_t result = checkKind != 0 ? ply - MateScore : 0;
        line[0] = ClosePv(checkKind != 0 ? PvTagMate : PvTagStalemate);
        if (!Stopped()) hashTable->Store(keyLow, keyHigh, MaxHashDepth, result, NoMove, ExactBound, rootPly);
        return result;
    }
    if (Stopped()) return alpha;
    if (alpha > alphaIn) {
        if ((bestFlags & (FlagCapture | FlagPromotion)) == 0) UpdateHistory(bestMove, d, ply);
        hashTable->Store(keyLow, keyHigh, d, alpha, bestMove, ExactBound, rootPly);
    } else {
        hashTable->Store(keyLow, keyHigh, d, alpha, hasEntry ? entry.Move() : NoMove, UpperBound,
                         rootPly);
    }
    return alpha;
}

int32_t SearchTree::SearchNullMove(int32_t sign, int32_t searchDepth, int32_t beta, int32_t ply,
                                   MoveCode* childLine) {
    const int32_t reduced = searchDepth > 5 ? searchDepth - 4 : searchDepth - 3;
    UndoRecord undo;
    pos->MakeNullMove(undo);
    plies[ply].flags |= FlagNullMove;
    const int32_t value = reduced > 0
                              ? -Search(-sign, reduced, -beta, -beta + 1, Extensions, 0, ply + 1, childLine)
                              : -Quiesce(-sign, -beta, -beta + 1, 0);
    pos->ep = undo.ep;
    pos->code = undo.code;
    pos->side ^= 1;
    plies[ply].flags &= ~FlagNullMove;
    return value;
}
