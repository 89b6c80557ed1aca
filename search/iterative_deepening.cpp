// The search driver: iterations of growing depth, each in an aspiration
// window around the previous score, with the rules that end the search.

#include <cstdint>
#include <cstdlib>

#include "engine/in_out.h"
#include "platform/clock.h"
#include "search/search_tree.h"

namespace {

// Half-widths of the windows tried one after another; after the last one
// fails the full window follows.
constexpr int32_t WindowHalfWidths[4] = {33, 99, 166, 266};

}  // namespace

void SearchTree::IterativeDeepening() {
    depth = 1;
    const int32_t sign = pos->side == White ? 1 : -1;
    const int32_t flags = DrawTests | Extensions | (inOut.post.load() != 0 ? CollectPv : 0);
    startTime = ElapsedMs();
    nodes = 0;
    qnodes = 0;

    while (depth < maxDepth) {
        AspirationSearch(sign, score, flags);
        const bool stopped = depth > 3 && stop.IsSet();
        const bool mate = std::abs(score) > MateBound;
        // Two thirds of the budget spent: the next iteration would not end in time.
        // (Wide arithmetic: twice a budget of weeks must not wrap.)
        const bool timeUp = inOut.mode == NormalMode && depth > 3 &&
                            ElapsedMs() - startTime > (2 * static_cast<int64_t>(timeBudget)) / 3;
        ++depth;
        if (stopped || mate || timeUp) break;
    }
}

int32_t SearchTree::AspirationSearch(int32_t sign, int32_t previousScore, int32_t flags) {
    windowAlpha = previousScore - WindowHalfWidths[0];
    windowBeta = previousScore + WindowHalfWidths[0];
    for (int32_t attempt = 1;; ++attempt) {
        const int32_t result = SearchRoot(sign, depth, windowAlpha, windowBeta, flags, fifty);
        if (Stopped()) return result;
        if (windowAlpha < result && result < windowBeta) return result;
        if (attempt == 5) return result;  // the full window's result stands
        if (attempt == 4) {
            windowAlpha = -InfiniteScore;
            windowBeta = InfiniteScore;
        } else {
            windowAlpha = result - WindowHalfWidths[attempt];
            windowBeta = result + WindowHalfWidths[attempt];
        }
    }
}
