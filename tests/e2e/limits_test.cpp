// The ends of the game record (1024 plies) and of the repetition list (256
// keys): the engine plays no move it could not record, and says why in one
// line instead of leaving the interface waiting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_session.h"
#include "session_fixture.h"

namespace {

const char* const RecordFull = "tellusererror The game record is full: the engine cannot play another move\n";
const char* const RepetitionsFull =
    "tellusererror Too many moves since the last capture, pawn move or castling: the engine cannot play "
    "another move\n";

class Limits : public SessionTest {};

// From 4k3/7p/8/8/8/8/P7/4K3 w, a game of the given number of plies: the
// kings step between the e- and d-files, and every hundredth move of each
// side is a pawn push, which restarts the repetition list long before it
// fills. One line per ply.
std::vector<std::string> LongGame(int plies) {
    std::vector<std::string> moves;
    bool kingOnE[2] = {true, true};
    int pushes[2] = {0, 0};
    for (int ply = 0; ply < plies; ++ply) {
        const int side = ply % 2;
        const char rank = side == 0 ? '1' : '8';
        if ((ply / 2) % 100 == 99) {
            // White's a-pawn goes up from a2, Black's h-pawn down from h7.
            const int from = side == 0 ? 2 + pushes[0] : 7 - pushes[1];
            const int to = side == 0 ? from + 1 : from - 1;
            const char file = side == 0 ? 'a' : 'h';
            moves.push_back(std::string{file, static_cast<char>('0' + from), file, static_cast<char>('0' + to)});
            ++pushes[side];
        } else {
            moves.push_back(kingOnE[side] ? std::string{'e', rank, 'd', rank} : std::string{'d', rank, 'e', rank});
            kingOnE[side] = !kingOnE[side];
        }
    }
    return moves;
}

std::string Lines(const std::vector<std::string>& moves, size_t first, size_t last) {
    std::string text;
    for (size_t i = first; i < last; ++i) text += moves[i] + "\n";
    return text;
}

TEST_F(Limits, FullGameRecordIsSaidNotSearched) {
    const std::vector<std::string> game = LongGame(1025);
    Reply("nopost\nsd 2\nsetboard 4k3/7p/8/8/8/8/P7/4K3 w - - 0 1\nforce\n" + Lines(game, 0, 1023));
    // Ply 1023: the search would store a score beyond the record.
    EXPECT_EQ(Reply("go\n"), RecordFull);
    // The reply to a user move that fills the record the same way.
    EXPECT_EQ(Reply("force\nundo\nexit\n" + game[1022] + "\n"), RecordFull);
    // Ply 1024: the record holds no further move at all.
    EXPECT_EQ(Reply("force\n" + game[1023] + "\ngo\n"), RecordFull);
    const std::string refused = Reply("force\n" + game[1024] + "\n");
    EXPECT_NE(refused.find("Illegal move:" + game[1024] + "\n"), std::string::npos) << refused;
    // Taken back far enough, the engine plays again.
    const std::string played = Reply("undo\nundo\nundo\ngo\n");
    EXPECT_EQ(played.rfind("move ", 0), 0u) << played;
}

TEST_F(Limits, FullRepetitionListIsSaidNotSearched) {
    // 256 king moves after the set-up, and the list holds 256 keys: the set-up's
    // and one of each move but the hundredth, which ends the game by the
    // fifty-move rule before its key is appended.
    const char* const shuffle[4] = {"a1b1\n", "a8b8\n", "b1a1\n", "b8a8\n"};
    std::string moves;
    for (int ply = 0; ply < 256; ++ply) moves += shuffle[ply % 4];
    Reply("nopost\nsd 2\nsetboard k7/8/8/8/8/8/8/K7 w - - 0 1\nforce\n" + moves);
    EXPECT_EQ(Reply("go\n"), RepetitionsFull);
    EXPECT_EQ(Reply("force\nundo\nexit\n" + std::string(shuffle[255 % 4])), RepetitionsFull);
    const std::string refused = Reply(std::string("force\n") + shuffle[256 % 4]);
    EXPECT_NE(refused.find(std::string("Illegal move:") + shuffle[256 % 4]), std::string::npos) << refused;
    // One move taken back, the engine plays again.
    const std::string played = Reply("undo\ngo\n");
    EXPECT_EQ(played.rfind("move ", 0), 0u) << played;
}

}  // namespace
