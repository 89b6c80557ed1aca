#pragma once
// The one game: the position, the search tree, the record of every ply
// played with the engine's scores, the repetition list, and the handle of the
// running search thread. It plays the moves of both sides and decides after
// each whether the game has ended.

#include <cstdint>

#include "board/position.h"
#include "board/types.h"
#include "board/undo_record.h"
#include "platform/thread.h"
#include "search/repetition_list.h"
#include "search/search_tree.h"

// Plies the game record and the score list hold.
constexpr int32_t GameRecordSize = 1024;

class Game {
public:
    Game();
    virtual ~Game();

    // --- The record and the referee ------------------------------------------
    // A new game from FEN text, or from the start position when fen is null.
    // A FEN position that is unsafe to play is refused (-1) and the game keeps
    // the position it had; otherwise 0.
    int32_t SetPosition(const char* fen);
    // Reads a coordinate move from the first four or five characters of the
    // text, tests it and plays it; a GameEndCode.
    int32_t PlayUserMove(const char* text);
    // Plays a move and runs the end-of-game tests; a GameEndCode.
    int32_t MakeMove(MoveCode move);
    int32_t HasNoLegalMove();
    int32_t ShouldResign();
    // Takes back one ply; nothing when none was played.
    void Undo();
    // Whether this game began at the standard start position ("new", start-up)
    // rather than from a FEN set-up; the book's tree starts there.
    bool BeganAtStart() const { return beganAtStart; }

    // --- Thinking and the search thread ----------------------------------------
    int32_t TimeForMove(int32_t clockMs) const;
    int32_t Think(MoveCode& move, int32_t budgetMs, int32_t depthLimit);
    void RunSearch(int32_t budgetMs);
    void StopThinking();
    void StartSearchThread();
    void StartAnalysis(int32_t depthLimit);
    void StartPondering(int32_t depthLimit);
    // "annotate": the engine's choice and score beside each move of the PGN
    // file's games from move first up to (not including) move last, written
    // to the report file; 0, or -1 when a file cannot be opened, is both
    // input and report, cannot be read to its end or the report cannot be
    // written.
    int32_t Annotate(const char* pgnFile, const char* reportFile, int32_t timeMs, int32_t depthLimit,
                     int32_t first, int32_t last);
    // Whether the record has room for one more ply, and for the two scores
    // that a search at the current ply stores.
    bool RecordHasRoom() const { return ply < GameRecordSize; }
    bool CanThink() const { return ply + 1 < GameRecordSize; }
    // Why the engine cannot play a move of its own now (the game record, or
    // the repetition list, has no room for one), or null when it can.
    const char* NoRoomForAMove() const;

    // --- Members, in this order ------------------------------------------------
    int32_t scores[GameRecordSize];
    RepetitionList repetitions;
    Thread thread;
    UndoRecord moves[GameRecordSize];
    Position pos;
    SearchTree searchTree;
    int32_t ply = 0;
    int32_t fifty = 0;

private:
    // The game's score before the search at the current ply (0 when the
    // record is full).
    int32_t PreviousScore() const { return ply < GameRecordSize ? scores[ply] : 0; }

    bool beganAtStart = true;
};

// Entry of the ponder thread: the ponder search on the SearchTree it is given.
int PonderThreadMain(void* tree);
