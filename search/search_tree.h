#pragma once
// Everything one search needs and produces: its inputs (position, game data,
// repetition list), one record per ply of the current line, the node
// counters, the move-ordering tables, the best line and the result.

#include <cstdint>
#include <cstdio>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"
#include "platform/stop_flag.h"

struct HashEntry;
class RepetitionList;

// Score scale, from the view of the side to move inside the search.
constexpr int32_t MateScore = 99999;        // mated at ply p scores p - MateScore
constexpr int32_t MateBound = 49999;        // |score| above this is a mate score
constexpr int32_t InfiniteScore = 1000000;  // bounds of the full window

// Bits that a node hands to its children.
enum SearchFlags : int32_t {
    DrawTests = 1,   // push keys, test repetition and fifty-move draws
    CollectPv = 2,   // write principal variations, print thinking lines
    Extensions = 8,  // passed-pawn, recapture and mate-threat extensions
};

// High byte of the entry that closes a principal variation.
enum PvTag : int32_t {
    PvTagQuiesce = 0,
    PvTagNullMove = 1,
    PvTagHash = 2,
    PvTagMate = 3,
    PvTagStalemate = 4,
    PvTagRepetition = 5,
    PvTagFifty = 6,
    PvTagEgtb = 9,
};

constexpr MoveCode ClosePv(int32_t tag) {
    return static_cast<MoveCode>(NoMove | (static_cast<uint32_t>(tag) << 8));
}

// Plies of per-ply storage: records, picker states, killers, and the lines
// of MaxPly moves. A node at ply MaxPly - 1 is searched as a node of depth 0.
constexpr int32_t MaxPly = 64;

// Score of a picker entry that has been handed out.
constexpr int32_t UsedMoveScore = -100000000;

// The state word of a picker: the step its next call starts with ("ord"
// prints it). A step that has nothing to hand out goes on to the next one in
// the same call, so StepKiller1 and StepOlderKiller1 are never stored.
enum PickerStep : int32_t {
    StepHashMove = 0,          // node not started: the transposition move
    StepGenerateCaptures = 1,  // generate the captures and sort them into three ranges
    StepWinningCaptures = 2,
    StepKiller1 = 3,           // killers of this ply
    StepKiller2 = 4,
    StepEqualCaptures = 5,
    StepOlderKiller1 = 6,      // killers of the ply two plies nearer the root
    StepOlderKiller2 = 7,
    StepGenerateQuietMoves = 8,
    StepQuietMoves = 9,
    StepLosingCaptures = 10,   // and under-promotions
    StepDone = 11,
};

// What SearchTree::NextMove reports of the move it hands out: the step that
// handed it out, except for the transposition move, whose step is 0, the
// report of a node without more moves.
enum MoveStage : int32_t {
    NoMoreMoves = 0,
    StageHashMove = 1,
    StageWinningCapture = StepWinningCaptures,
    StageKiller1 = StepKiller1,
    StageKiller2 = StepKiller2,
    StageEqualCapture = StepEqualCaptures,
    StageOlderKiller1 = StepOlderKiller1,
    StageOlderKiller2 = StepOlderKiller2,
    StageQuietMove = StepQuietMoves,
    StageLosingCapture = StepLosingCaptures,
};

// The fixed entries at the front of a picker's move list; each holds 255
// until its step has looked at it. Generated moves follow them.
enum PickerEntry : int32_t {
    HashMoveEntry,
    Killer1Entry,
    Killer2Entry,
    OlderKiller1Entry,
    OlderKiller2Entry,
    FirstGeneratedEntry,
};

// Room of a picker's move and score arrays: the fixed entries plus the
// generated captures and quiet moves, each list at most MaxMoves long, so the
// ranges can never run past the end whatever the position.
constexpr int32_t PickerCapacity = FirstGeneratedEntry + 2 * MaxMoves;

struct PlyRecord {
    int32_t flags = 0;        // MakeMoveFlags of the move made here, +0x20 in check, +0x40 null move
    MoveCode move = NoMove;   // move made at this ply
    int32_t capturedValue = 0;  // MaterialPoints of the piece it captured, 0 for none
};

// State of the staged move picker at one ply.
struct PickerState {
    int32_t stage = StepHashMove;  // a PickerStep
    // The PickerEntry moves, then from FirstGeneratedEntry on the winning,
    // equal and losing captures and the quiet moves.
    MoveCode moves[PickerCapacity];
    int32_t scores[PickerCapacity];
    const HashEntry* ttEntry = nullptr;  // written by the caller
    int32_t checkKind = 0;               // written by the caller
    int32_t winFirst = 0;
    int32_t winEnd = 0;
    int32_t equalFirst = 0;
    int32_t equalEnd = 0;
    int32_t loseFirst = 0;
    int32_t loseEnd = 0;
    int32_t quietFirst = 0;
    int32_t quietEnd = 0;
};

class SearchTree {
public:
    SearchTree();
    virtual ~SearchTree();

    // --- Set-up (the game may also fill the inputs directly) -------------
    void Setup(Position* position, RepetitionList* repetitionList, int32_t fiftyCounter,
               int32_t gamePly, int32_t budgetMs, int32_t depthLimit, int32_t startScore);
    // Empties the killers and the history.
    void ResetTables();

    // --- Driver and root ---------------------------------------------------
    void IterativeDeepening();
    int32_t AspirationSearch(int32_t sign, int32_t previousScore, int32_t flags);
    int32_t SearchRoot(int32_t sign, int32_t searchDepth, int32_t alpha, int32_t beta,
                       int32_t flags, int32_t fiftyCounter);
    // Copies entries up to and including the first whose low byte is 255;
    // returns the destination position after the last entry written.
    static MoveCode* CopyPv(const MoveCode* source, MoveCode* destination);

    // --- Interior and quiescence search ------------------------------------
    int32_t Search(int32_t sign, int32_t searchDepth, int32_t alpha, int32_t beta, int32_t flags,
                   int32_t fiftyCounter, int32_t ply, MoveCode* line);
    int32_t Quiesce(int32_t sign, int32_t alpha, int32_t beta, int32_t qdepth);
    int32_t GenerateQuiescenceMoves(MoveCode* moves, int32_t* moveScores, int32_t alpha,
                                    int32_t material);

    // --- Move picker, history and killers ------------------------------------
    // The MoveStage of the move written, or NoMoreMoves (nothing written).
    int32_t NextMove(MoveCode& move, int32_t ply);
    void UpdateHistory(MoveCode move, int32_t searchDepth, int32_t ply);
    // Swap-list evaluation of a capture sequence on one square, in points.
    static int16_t ExchangeScore(int16_t firstGain, int32_t pieceOnSquare,
                                 uint16_t ownAttackers, uint16_t enemyAttackers);

    // --- Tools and pondering ---------------------------------------------------
    int32_t QEval();
    void ListMoveOrder();
    void Perft(Position* position, int32_t perftDepth);
    void PerftCount(int32_t perftDepth);
    void Ponder();

    // --- Members, in this order ------------------------------------------------
    Position* pos = nullptr;
    int32_t fifty = 0;
    int32_t rootPly = 0;          // bits 3-9 age the transposition entries
    int32_t timeBudget = 0;       // ms for this move, 0 for none
    RepetitionList* repetitions = nullptr;
    PlyRecord plies[MaxPly];
    uint64_t nodes = 0;           // full-width nodes (and perft leaves)
    uint64_t qnodes = 0;          // quiescence nodes
    int32_t depth = 0;            // iteration under way
    int32_t startTime = 0;        // clock ms when the search started
    int32_t history[2][7][64];    // by side, mover type, destination
    MoveCode killer1[2][MaxPly];  // by side to move and ply; 255 = none
    MoveCode killer2[2][MaxPly];
    MoveCode genList[MaxMoves];   // generation buffer shared by all plies
    PickerState pickers[MaxPly];
    int32_t windowAlpha = 0;
    int32_t windowBeta = 0;
    UndoRecord pvLine[MaxPly];    // root's best line as last printed
    UndoRecord ponderMove;        // expected reply for the ponder search
    int32_t score = 0;            // best root score, root side to move's view
    StopFlag stop;
    int32_t maxDepth = 0;         // iterations run while their depth is below this
    MoveCode bestMove = NoMove;

    // Called at the start of every root search, before anything is counted;
    // null in play. It lets the driver's tests watch and steer each
    // aspiration attempt (its window, the node count so far, the stop flag,
    // the root's table entry), which happens inside IterativeDeepening.
    void (*rootSearchHook)(SearchTree& tree) = nullptr;

private:
    // True when the stop flag counts: it is set and the iteration is past 3.
    bool Stopped() const { return depth > 3 && stop.IsSet(); }
    // Entry poll of a node: one bit test, and the flag only when it is set.
    bool PollStop() const { return ((nodes + qnodes) & 4096) != 0 && Stopped(); }

    // Passes the move at a node and searches the reply with a zero window at
    // beta and a reduced depth; the score is the passing side's.
    int32_t SearchNullMove(int32_t sign, int32_t searchDepth, int32_t beta, int32_t ply,
                           MoveCode* childLine);
    // The picker's two generation steps: each fills its ranges of the list.
    void SortCaptures(PickerState& picker);
    void ScoreQuietMoves(PickerState& picker);
    int32_t QuietScore(MoveCode move) const;
    void PrintThinkingLine(int32_t sign, int32_t rootScore);
};

// Entry of the search and analysis threads: iterative deepening on the
// SearchTree it is given; returns 0.
int SearchThreadMain(void* tree);
