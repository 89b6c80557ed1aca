// How long the engine thinks about a move, and how it chooses the move: a
// book move, or the result of a search under that budget.

#include <cstdint>

#include "book/book.h"
#include "engine/game.h"
#include "engine/in_out.h"

int32_t Game::TimeForMove(int32_t clockMs) const {
    int32_t movesToGo = 40;
    // A negative count from "level" means no time control of moves.
    if (inOut.movesPerControl > 0) {
        movesToGo = inOut.movesPerControl - ((ply / 2) % inOut.movesPerControl) + 1;
    }
    const int64_t budget = static_cast<int64_t>(clockMs) / movesToGo +
                           (4 * static_cast<int64_t>(inOut.increment)) / 5;
    if (budget > INT32_MAX) return INT32_MAX;
    if (budget < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(budget);
}

int32_t Game::Think(MoveCode& move, int32_t budgetMs, int32_t depthLimit) {
    move = NoMove;
    if (book.PickMove(move, static_cast<int32_t>(pos.side)) != 0) {
        if (inOut.post != 0) book.PrintMoves(pos);
        return 0;
    }
    move = NoMove;
    // A search stores its score at this ply and the next: without room for
    // both the engine does not search and has no move.
    if (!CanThink()) return 0;

    searchTree.pos = &pos;
    searchTree.repetitions = &repetitions;
    searchTree.fifty = fifty;
    searchTree.stop.Clear();
    searchTree.rootPly = ply;
    searchTree.timeBudget = budgetMs;
    searchTree.maxDepth = depthLimit;
    searchTree.score = scores[ply];
    // A search that runs no iteration must not hand back an earlier move.
    searchTree.bestMove = NoMove;

    RunSearch(budgetMs);

    move = searchTree.bestMove;
    scores[ply] = searchTree.score;
    scores[ply + 1] = searchTree.score;
    return 0;
}
