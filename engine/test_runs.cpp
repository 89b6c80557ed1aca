#include "engine/test_runs.h"

#include "engine/command_text.h"
#include "engine/game.h"
#include "engine/in_out.h"
#include "engine/reply.h"
#include "engine/test_positions.h"
#include "search/evaluation.h"

void RunEvalTest(Game& game) {
    for (int32_t i = 0; EvalTestPositions[i][0] != '\0'; ++i) {
        // Every built-in text is a sound set-up; one that were refused would
        // otherwise print the score of the position before it.
        if (game.SetPosition(EvalTestPositions[i]) < 0) continue;
        WriteReply("eval(%d)=%d\n", i + 1, evaluation.Evaluate(1, &game.pos));
    }
}

void RunProfile(Game& game, int32_t seconds) {
    const int32_t budgetMs = ScaleClamped(seconds, 1000);
    for (int32_t i = 0; ProfilePositions[i][0] != '\0'; ++i) {
        WriteReply("Position %d\n", i);
        if (game.SetPosition(ProfilePositions[i]) < 0) continue;
        MoveCode move = NoMove;
        game.Think(move, budgetMs, inOut.maxDepth);
    }
}
