// One line of input becomes one action: a move, a protocol command or a tool
// command. The tests run in a fixed order and the first that matches decides;
// a line that matches none is ignored without reply.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "engine/command_text.h"
#include "engine/features.h"
#include "engine/game.h"
#include "engine/in_out.h"
#include "engine/play_roads.h"
#include "engine/reply.h"
#include "engine/test_runs.h"
#include "engine/tool_commands.h"
#include "platform/process.h"
#include "search/evaluation.h"

namespace {

// "result": the first ten characters name the result; book learning takes
// games that began at the start position, where the book's tree starts.
void LearnFromResult(Game& game, const char* line) {
    int32_t result = 0;
    if (std::strncmp(line, "result 1-0", 10) == 0) {
        result = 1;
    } else if (std::strncmp(line, "result 0-1", 10) == 0) {
        result = -1;
    } else if (std::strncmp(line, "result 1/2", 10) == 0) {
        result = 0;
    } else {
        return;
    }
    if (inOut.bookLearning == 0 || !game.BeganAtStart()) return;

    const int64_t engineRating = inOut.engineRating;
    const int64_t opponentRating = inOut.opponentRating;
    const int64_t difference = engineRating - opponentRating;
    bool learn = false;
    if (difference > -150 && difference < 150) {
        learn = true;
    } else {
        const bool good = (result == 1 && inOut.engineSide == White) ||
                          (result != 1 && inOut.engineSide == Black);
        learn = good ? opponentRating > engineRating + 100 : opponentRating < engineRating - 100;
    }
    if (learn) book.Learn(game.moves, game.ply, result);
}

void ReadLevel(const char* arguments) {
    char movesWord[WordBufferSize];
    char baseTime[WordBufferSize];
    char incrementWord[WordBufferSize];
    const int fields = std::sscanf(arguments, "%255s %255s %255s", movesWord, baseTime, incrementWord);
    // Fields that were not read keep their values.
    int32_t moves = 0;
    if (fields < 1 || !ReadNumber(movesWord, moves)) return;
    inOut.movesPerControl = moves < MaxMovesPerControl ? moves : MaxMovesPerControl;
    int32_t incrementMs = 0;
    // Interfaces may give the increment with a fraction of a second.
    if (fields >= 3 && ReadSecondsAsMs(incrementWord, incrementMs)) inOut.increment = incrementMs;
}

// Search depth limit: iterations 1 to N. A limit below one iteration would
// leave "go" without a move, so it counts as one.
int32_t DepthLimit(int32_t n) {
    if (n <= 1) return 2;
    if (n >= 64) return 64;
    return n + 1;
}

}  // namespace

void InOut::Dispatch(const char* input) {
    char line[LineBufferSize];
    NormaliseLine(input, line);
    Game& g = *game;
    int32_t number = 0;

    if (IsCoordinateMove(line)) {
        g.StopThinking();
        PlayMoveRoad(g, line);
    } else if (IsLine(line, "go\n")) {
        g.StopThinking();
        PlayGoRoad(g);
    } else if (StartsWith(line, "xboard")) {
        WriteReply("feature done=0\n");
    } else if (StartsWith(line, "protover")) {
        PrintFeatures();
    } else if (StartsWith(line, "perft")) {
        g.StopThinking();
        ReadNumber(TextAfter(line, 5), number);
        g.searchTree.Perft(&g.pos, number);
    } else if (StartsWith(line, "setboard")) {
        g.StopThinking();
        if (g.SetPosition(TextAfter(line, 8)) < 0) {
            WriteReply("tellusererror Illegal position\n");
        } else {
            // Interfaces load a game from a set position as "force",
            // "setboard", then its moves: those must only be recorded.
            if (mode != ForceMode) mode = NormalMode;
            engineRating = -1;
            opponentRating = -1;
        }
    } else if (IsLine(line, "print\n")) {
        g.StopThinking();
        g.pos.Print(stdout);
    } else if (IsLine(line, "quit\n")) {
        g.StopThinking();
        book.Close();
        EndProcess(0);
    } else if (IsLine(line, "white\n")) {
        g.StopThinking();
        engineSide = White;
    } else if (IsLine(line, "black\n")) {
        g.StopThinking();
        engineSide = Black;
    } else if (IsLine(line, "new\n")) {
        g.StopThinking();
        engineSide = Black;
        mode = NormalMode;
        g.SetPosition(nullptr);
        engineRating = -1;
        opponentRating = -1;
    } else if (IsLine(line, "easy\n")) {
        ponder = 0;
    } else if (IsLine(line, "hard\n")) {
        ponder = 1;
    } else if (IsLine(line, "post\n")) {
        post = 1;
    } else if (IsLine(line, "nopost\n")) {
        post = 0;
    } else if (StartsWith(line, "otim")) {
        // The opponent's clock is not used.
    } else if (StartsWith(line, "time")) {
        ReadNumber(TextAfter(line, 5), number);
        engineClock = ScaleClamped(number, 10);
    } else if (StartsWith(line, "level")) {
        ReadLevel(TextAfter(line, 6));
    } else if (IsLine(line, "undo\n")) {
        g.StopThinking();
        g.Undo();
    } else if (StartsWith(line, "force")) {
        g.StopThinking();
        mode = ForceMode;
        engineSide = NoSide;
    } else if (IsLine(line, "analyze\n")) {
        g.StopThinking();
        mode = AnalysisMode;
        engineSide = NoSide;
        g.StartAnalysis(maxDepth);
    } else if (IsLine(line, "exit\n")) {
        g.StopThinking();
        mode = NormalMode;
    } else if (StartsWith(line, "st")) {
        // "st" is the engine's clock in seconds; a word that is not a
        // number keeps the clock.
        if (ReadNumber(TextAfter(line, 2), number)) engineClock = ScaleClamped(number, 1000);
    } else if (StartsWith(line, "sd")) {
        if (ReadNumber(TextAfter(line, 2), number)) maxDepth = DepthLimit(number);
    } else if (StartsWith(line, "result")) {
        g.StopThinking();
        LearnFromResult(g, line);
    } else if (StartsWith(line, "rating")) {
        int32_t engine = engineRating;
        int32_t opponent = opponentRating;
        const int fields = std::sscanf(line, "rating %d %d", &engine, &opponent);
        if (fields >= 1) engineRating = engine;
        if (fields >= 2) opponentRating = opponent;
    } else if (IsLine(line, "?\n")) {
        g.StopThinking();
        mode = NormalMode;
    } else if (StartsWith(line, "profile")) {
        // Analysis mode, so that each search uses its whole time; it stays so.
        g.StopThinking();
        mode = AnalysisMode;
        ProfileCommand(g, line);
    } else if (StartsWith(line, "testeval")) {
        g.StopThinking();
        RunEvalTest(g);
    } else if (StartsWith(line, "eval")) {
        g.StopThinking();
        WriteReply("eval=%d\n", evaluation.Evaluate(1, &g.pos));
    } else if (StartsWith(line, "ord")) {
        g.StopThinking();
        g.searchTree.Setup(&g.pos, nullptr, 0, g.ply, 0, 0, 0);
        g.searchTree.ListMoveOrder();
    } else if (StartsWith(line, "qeval")) {
        g.StopThinking();
        g.searchTree.Setup(&g.pos, nullptr, 0, g.ply, 0, 0, 0);
        WriteReply("qeval=%d\n", g.searchTree.QEval());
    } else if (StartsWith(line, "book")) {
        g.StopThinking();
        book.PrintMoves(g.pos);
    } else if (StartsWith(line, "mkbook")) {
        // No stop: building works on positions of its own. The game's book
        // play resumes at the new root only when the game stands there.
        MkbookCommand(line);
    } else if (StartsWith(line, "chkbook")) {
        book.Check();
    } else if (StartsWith(line, "annotate")) {
        g.StopThinking();
        AnnotateCommand(g, line);
    } else if (IsLine(line, "remove\n")) {
        // The interface takes back the user's last move and the engine's reply.
        g.StopThinking();
        g.Undo();
        g.Undo();
    } else if (StartsWith(line, "variant")) {
        char name[WordBufferSize] = "";
        if (std::sscanf(line, "variant %255s", name) == 1 && std::strcmp(name, "normal") != 0 &&
            std::strcmp(name, "nocastle") != 0) {
            WriteReply("unknown variant\n");
        }
    } else if (StartsWith(line, "name")) {
        char name[WordBufferSize] = "";
        if (std::sscanf(line, "name %255s", name) == 1) WriteReply("opponent's name is %s\n", name);
    }
}
