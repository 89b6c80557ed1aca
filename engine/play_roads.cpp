#include "engine/play_roads.h"

#include "engine/game.h"
#include "engine/in_out.h"
#include "engine/reply.h"

void PlayMoveRoad(Game& game, const char* line) {
    game.StopThinking();
    // The move is taken for whichever side is to move.
    const int32_t code = game.PlayUserMove(line);
    if (code != GameGoesOn) {
        inOut.ReportResult(code, line);
        return;
    }
    if (inOut.mode == AnalysisMode) {
        game.StartAnalysis(inOut.maxDepth);
        return;
    }
    if (inOut.mode == ForceMode) return;
    // Normal mode: the engine replies, whatever side it was told to play.
    if (PlayEngineMove(game) && inOut.ponder != 0) game.StartPondering(inOut.maxDepth);
}

void PlayGoRoad(Game& game) {
    game.StopThinking();
    inOut.mode = NormalMode;
    if (inOut.engineSide == NoSide) inOut.engineSide = static_cast<int32_t>(game.pos.side);
    if (inOut.engineSide == static_cast<int32_t>(game.pos.side) && !PlayEngineMove(game)) return;
    if (inOut.ponder != 0) game.StartPondering(inOut.maxDepth);
}

bool PlayEngineMove(Game& game) {
    // A move the game could not record is not searched for.
    const char* const noRoom = game.NoRoomForAMove();
    MoveCode move = NoMove;
    if (noRoom == nullptr) game.Think(move, game.TimeForMove(inOut.engineClock), inOut.maxDepth);

    if (IsNoMove(move)) {
        // No move to send: the side to move has none (the game is over, so
        // say how), or the record is full (say so, or the interface would
        // wait for ever), or the depth limit let the search run no iteration.
        if (game.HasNoLegalMove() != 0) {
            const bool inCheck = game.pos.InCheck(static_cast<int32_t>(game.pos.side)) != NotAttacked;
            const int32_t code = !inCheck ? Stalemate
                                          : (game.pos.side == White ? WhiteCheckmated : BlackCheckmated);
            PrintResult(code);
        } else if (noRoom != nullptr) {
            WriteReply("tellusererror %s\n", noRoom);
        }
        return false;
    }

    char text[8] = "";
    game.pos.MoveToText(move, text);
    const int32_t code = game.MakeMove(move);
    // A move the game refuses was not played, so it is not sent.
    if (code == IllegalMoveCode) return false;
    // Every move goes out before the result lines, the one that repeats the
    // position a third time too: the interface tests a draw claim on the
    // position after the move, so a claim without it would be a false one.
    WriteReply("move %s\n", text);
    if (code != GameGoesOn) {
        inOut.ReportResult(code, text);
        return false;
    }
    return true;
}
