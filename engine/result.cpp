// The result lines of a finished game and the illegal-move reply.

#include "engine/in_out.h"
#include "engine/reply.h"

// A negative code echoes text in the illegal-move line; for other codes text is unused.
void InOut::ReportResult(int32_t gameEndCode, const char* text) {
    if (gameEndCode < 0) {
        WriteReply("Illegal move:%s\n", text);
        return;
    }
    PrintResult(gameEndCode);
}

// PlayEngineMove also calls this directly when the side to move has no legal move. The codes name
// the losing side, so BlackCheckmated scores 1-0. Both lines of a result go out in one WriteReply,
// so a thinking line cannot come between them.
void PrintResult(int32_t gameEndCode) {
    switch (gameEndCode) {
        case ThreefoldRepetition: WriteReply("1/2-1/2 { triple repeat }\ngame is a draw\n"); break;
        case Stalemate: WriteReply("1/2-1/2 { stalemate }\ngame is a draw\n"); break;
        case FiftyMoveRule: WriteReply("1/2-1/2 { 50 moves rule }\ngame is a draw\n"); break;
        case BlackCheckmated: WriteReply("1-0 { black checkmated }\ncomputer mates\n"); break;
        case WhiteCheckmated: WriteReply("0-1 { white checkmated }\ncomputer mates\n"); break;
        case WhiteResigns: WriteReply("0-1 { white resigns }\ncomputer mates\n"); break;
        case BlackResigns: WriteReply("1-0 { black resigns }\ncomputer mates\n"); break;
        default: break;
    }
}
