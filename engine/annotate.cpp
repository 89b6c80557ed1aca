// "annotate": replays the games of a PGN file and writes, for a range of
// moves, the engine's own choice and score beside each move played.

#include <cstdint>
#include <cstdio>

#include "engine/game.h"
#include "engine/in_out.h"
#include "engine/reply.h"
#include "platform/same_file.h"
#include "search/search_tree.h"

namespace {

// Deeper iterations than the search tree has plies are never useful and
// would only run on in trivial positions.
constexpr int32_t DeepestLimit = MaxPly;

// First ply of a move number: move n begins at ply 2n - 2. Wide arithmetic,
// so that any number from the command line gives a sensible bound.
int64_t FirstPlyOf(int32_t moveNumber) { return 2 * static_cast<int64_t>(moveNumber) - 2; }

}  // namespace

int32_t Game::Annotate(const char* pgnFile, const char* reportFile, int32_t timeMs, int32_t depthLimit,
                       int32_t first, int32_t last) {
    FILE* pgn = std::fopen(pgnFile, "rt");
    if (pgn == nullptr) {
        WriteReply("Can't open pgn file %s\n", pgnFile);
        return -1;
    }
    // Opening the report empties it, so it is opened only when the games can
    // be read and are not in that very file.
    if (IsSameFile(pgnFile, reportFile)) {
        WriteReply("Can't write report file %s: it is the pgn file %s\n", reportFile, pgnFile);
        std::fclose(pgn);
        return -1;
    }
    if (!InOut::CanReadPgn(pgn)) {
        WriteReply("Can't read pgn file %s\n", pgnFile);
        std::fclose(pgn);
        return -1;
    }
    FILE* report = std::fopen(reportFile, "w+b");
    if (report == nullptr) {
        WriteReply("Can't open report file %s\n", reportFile);
        std::fclose(pgn);
        return -1;
    }
    inOut.post = 0;
    if (depthLimit > DeepestLimit) depthLimit = DeepestLimit;

    const int64_t replayEnd = FirstPlyOf(first);
    const int64_t annotateEnd = FirstPlyOf(last);
    int32_t errors = 0;
    int32_t games = 0;
    bool readFailed = false;
    MoveCode list[PgnGameSize];

    for (;;) {
        for (MoveCode& entry : list) entry = NoMove;
        const int32_t result = inOut.ReadPgnGame(pgn, list);
        if (result == PgnStreamEnded) break;
        if (result < 0) ++errors;
        if (result == PgnReadFailed) {
            // Not the end of the file: the games after this point were never
            // seen, and the run says so.
            WriteReply("Can't read pgn file %s\n", pgnFile);
            readFailed = true;
            break;
        }
        if (result < 0) continue;
        SetPosition(nullptr);
        ++games;
        WriteReply("Game %d\n", games);
        std::fprintf(report, "Game %d:\n", games);

        // The list is read to its end mark, but never past its last entry;
        // a move the game refuses (one more reversible move than the
        // repetition list holds, far past the fifty-move draw) ends the
        // game's replay, since the moves after it belong to a position that
        // was not reached; such a game counts as an error.
        bool refused = false;
        int32_t i = 0;
        for (; i < replayEnd && i < PgnGameSize && !IsNoMove(list[i]); ++i) {
            char played[8] = "";
            pos.MoveToText(list[i], played);
            if (MakeMove(list[i]) == IllegalMoveCode) {
                refused = true;
                break;
            }
            std::fprintf(report, "%3d.%6s ()\n", i / 2 + 1, played);
        }
        for (; !refused && i < annotateEnd && i < PgnGameSize && !IsNoMove(list[i]); ++i) {
            MoveCode choice = NoMove;
            Think(choice, timeMs, depthLimit);
            char played[8] = "";
            char chosen[8] = "";
            pos.MoveToText(list[i], played);
            pos.MoveToText(choice, chosen);
            // The stored score is the side to move's; the report shows it from
            // Black's point of view.
            const int32_t score = pos.side == White ? -scores[ply] : scores[ply];
            if (MakeMove(list[i]) == IllegalMoveCode) {
                refused = true;
                break;
            }
            std::fprintf(report, "%3d.%6s (%5d %6s)\n", i / 2 + 1, played, score, chosen);
        }
        if (refused) ++errors;
        // Each game's part reaches the file before the next game is
        // searched, so that a full disk ends the run at once.
        if (std::fflush(report) != 0 || std::ferror(report)) break;
    }

    std::fclose(pgn);
    const bool written = std::fflush(report) == 0 && !std::ferror(report);
    if (std::fclose(report) != 0 || !written) {
        WriteReply("Can't write report file %s\n", reportFile);
        return -1;
    }
    WriteReply("Done (errors=%d)!\n", errors);
    return readFailed ? -1 : 0;
}
