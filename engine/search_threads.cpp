// The one search thread: the search for the engine's own move (always joined
// before the move is read), the analysis thread and the ponder thread.

#include "book/book.h"
#include "engine/game.h"
#include "engine/in_out.h"
#include "search/search_tree.h"

int PonderThreadMain(void* tree) {
    static_cast<SearchTree*>(tree)->Ponder();
    return 0;
}

void Game::RunSearch(int32_t budgetMs) {
    if (!thread.Start(SearchThreadMain, &searchTree)) {
        // No thread to be had: search here. The search's own time test still
        // ends it once two thirds of the budget are spent.
        SearchThreadMain(&searchTree);
        return;
    }
    if (budgetMs >= 1) thread.Wait(budgetMs);
    searchTree.stop.Set();
    thread.Wait(WaitForever);
}

void Game::StopThinking() {
    // A thread that ended by itself still holds its handle until now.
    if (!thread.IsRunning()) return;
    searchTree.stop.Set();
    thread.Wait(WaitForever);
}

void Game::StartSearchThread() {
    // A thread that cannot be created leaves the engine without analysis;
    // the next command goes on as usual.
    thread.Start(SearchThreadMain, &searchTree);
}

void Game::StartAnalysis(int32_t depthLimit) {
    searchTree.Setup(&pos, &repetitions, fifty, ply, 0, depthLimit, PreviousScore());
    StartSearchThread();
}

void Game::StartPondering(int32_t depthLimit) {
    MoveCode reply = NoMove;
    if (book.PickMove(reply, static_cast<int32_t>(pos.side)) != 0) {
        if (inOut.post != 0) book.PrintMoves(pos);
        return;
    }
    // Predict the opponent's reply with a short search here, then ponder on
    // the position after it.
    searchTree.Setup(&pos, &repetitions, fifty, ply, 0, 3, PreviousScore());
    searchTree.bestMove = NoMove;
    searchTree.IterativeDeepening();

    searchTree.maxDepth = depthLimit;
    searchTree.ponderMove.move = searchTree.bestMove;
    searchTree.score = PreviousScore();
    // The stop flag stays as the prediction left it: set when the opponent
    // has a single legal reply, so the ponder search runs one iteration.
    if (IsNoMove(searchTree.ponderMove.move)) return;
    thread.Start(PonderThreadMain, &searchTree);
}
