// The ponder search: makes the opponent's expected reply and searches the
// position after it without time limit until it is stopped, finds a mate
// score or reaches the depth limit.

#include <cstdio>
#include <cstdlib>

#include "engine/in_out.h"
#include "platform/clock.h"
#include "search/repetition_list.h"
#include "search/search_tree.h"

void SearchTree::Ponder() {
    depth = 1;
    char text[8] = "";
    pos->MoveToText(ponderMove.move, text);

    const int32_t moveFlags = pos->MakeMove(ponderMove);
    const int32_t sign = pos->side == White ? 1 : -1;
    const bool post = inOut.post != 0;
    const int32_t flags = DrawTests | Extensions | (post ? CollectPv : 0);
    // The root is the position after the reply, so the fifty-move counter
    // counts the reply too; the game sets it again before its next search.
    const int32_t fiftyBefore = fifty;
    fifty = (moveFlags & ResetsFiftyMask) != 0 ? 0 : fifty + 1;

    const uint32_t keyLow = static_cast<uint32_t>(pos->code);
    const uint32_t keyHigh = static_cast<uint32_t>(pos->code >> 32);
    repetitions->Push(keyLow, keyHigh, static_cast<uint16_t>(moveFlags & IrreversibleMask));

    // A reply that repeats the position a third time ends the game: nothing
    // to ponder on.
    if (repetitions->Occurrences(keyLow, keyHigh) != 3) {
        if (post) {
            char line[32];
            std::snprintf(line, sizeof line, "Hint: %s\n", text);
            std::fputs(line, stdout);
        }
        startTime = ElapsedMs();
        qnodes = 0;
        nodes = 0;
        while (depth < maxDepth) {
            AspirationSearch(sign, score, flags);
            // Unlike iterative deepening, the flag ends pondering after the
            // iteration under way at any depth.
            const bool done = stop.IsSet() || std::abs(score) > MateBound;
            ++depth;
            if (done) break;
        }
    }

    repetitions->Pop();
    pos->UnmakeMove(ponderMove);
    fifty = fiftyBefore;
}
