// Set-up of the search tree; the search itself lives in the files of the
// driver, the interior search, the quiescence search and the move picker.

#include "search/search_tree.h"

SearchTree::SearchTree() {
    // The game resets the tables at its set-up; an object used before that
    // (a tool, a test) starts from empty tables all the same.
    ResetTables();
}

SearchTree::~SearchTree() = default;

void SearchTree::Setup(Position* position, RepetitionList* repetitionList, int32_t fiftyCounter,
                       int32_t gamePly, int32_t budgetMs, int32_t depthLimit, int32_t startScore) {
    pos = position;
    repetitions = repetitionList;
    fifty = fiftyCounter;
    rootPly = gamePly;
    timeBudget = budgetMs;
    maxDepth = depthLimit;
    score = startScore;
    stop.Clear();
}

int SearchThreadMain(void* tree) {
    static_cast<SearchTree*>(tree)->IterativeDeepening();
    return 0;
}
