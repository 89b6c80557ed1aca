// Every end of a game, reached from a "setboard" position, with its result
// lines exactly.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine_session.h"
#include "session_fixture.h"
#include "session_text.h"

namespace {

class Results : public SessionTest {};

struct UserMoveCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* reply;
};

// Test names and failure messages show a case by its name.
void PrintTo(const UserMoveCase& c, std::ostream* os) { *os << c.name; }

class UserMoveEndsTheGame : public Results, public testing::WithParamInterface<UserMoveCase> {};

TEST_P(UserMoveEndsTheGame, WithItsResultLines) {
    EXPECT_EQ(Reply(std::string("setboard ") + GetParam().fen + "\n"), "");
    EXPECT_EQ(Reply(std::string(GetParam().move) + "\n"), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UserMoveEndsTheGame,
    testing::Values(
        UserMoveCase{"BlackCheckmated", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8",
                     "1-0 { black checkmated }\ncomputer mates\n"},
        UserMoveCase{"WhiteCheckmated", "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1",
                     "0-1 { white checkmated }\ncomputer mates\n"},
        UserMoveCase{"Stalemate", "7k/8/6K1/5Q2/8/8/8/8 w - - 0 1", "f5f7",
                     "1/2-1/2 { stalemate }\ngame is a draw\n"},
        // Mate takes precedence over the fifty-move and repetition tests.
        UserMoveCase{"PromotionMate", "6k1/P4ppp/8/8/8/8/8/6K1 w - - 0 1", "a7a8q",
                     "1-0 { black checkmated }\ncomputer mates\n"}),
    [](const testing::TestParamInfo<UserMoveCase>& info) { return std::string(info.param.name); });

struct EngineMoveCase {
    const char* name;
    const char* setup;
    const char* reply;
};

// Test names and failure messages show a case by its name.
void PrintTo(const EngineMoveCase& c, std::ostream* os) { *os << c.name; }

class EngineMoveEndsTheGame : public Results, public testing::WithParamInterface<EngineMoveCase> {};

// The engine's move goes out before the result lines, whatever the end: the
// interface tests a claim on the position after the move.
TEST_P(EngineMoveEndsTheGame, MoveThenResultLines) {
    EXPECT_EQ(Reply(std::string("nopost\n") + GetParam().setup + "force\n"), "");
    EXPECT_EQ(Reply("go\n"), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EngineMoveEndsTheGame,
    testing::Values(
        EngineMoveCase{"Mate", "setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n",
                       "move a1a8\n1-0 { black checkmated }\ncomputer mates\n"},
        // White's one legal move leaves Black's pieces all blocked.
        EngineMoveCase{"Stalemate", "setboard 6bk/5p1p/7P/5P2/8/6p1/6Pp/7K w - - 0 1\n",
                       "move f5f6\n1/2-1/2 { stalemate }\ngame is a draw\n"},
        // The king's one legal move repeats the position a third time.
        EngineMoveCase{"Repetition",
                       "setboard 5Bk1/8/8/8/8/8/8/K5R1 b - - 0 1\nforce\n"
                       "g8h8\na1b1\nh8h7\nb1a1\nh7h8\na1b1\nh8h7\nb1a1\n",
                       "move h7h8\n1/2-1/2 { triple repeat }\ngame is a draw\n"}),
    [](const testing::TestParamInfo<EngineMoveCase>& info) { return std::string(info.param.name); });

// A queen down, the engine as White gives perpetual check and claims the draw
// with the move that repeats the position a third time.
TEST_F(Results, PerpetualCheckIsClaimedAfterTheRepeatingMove) {
    EXPECT_EQ(Reply("nopost\nsd 6\nsetboard qb4k1/pp4p1/8/8/4Q3/8/6PP/7K w - - 0 1\nforce\n"), "");
    EXPECT_EQ(Reply("go\n"), "move e4e8\n");
    EXPECT_EQ(Reply("g8h7\n"), "move e8h5\n");
    EXPECT_EQ(Reply("h7g8\n"), "move h5e8\n");
    EXPECT_EQ(Reply("g8h7\n"), "move e8h5\n");
    EXPECT_EQ(Reply("h7g8\n"), "move h5e8\n1/2-1/2 { triple repeat }\ngame is a draw\n");
}

TEST_F(Results, GoWhenCheckmatedPlaysNoMove) {
    const std::string reply = Reply("setboard R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\nforce\ngo\n");
    EXPECT_TRUE(MoveLines(reply).empty()) << reply;
    EXPECT_NE(reply.find("1-0 { black checkmated }\ncomputer mates\n"), std::string::npos) << reply;
}

// From k7/8/8/8/8/8/8/K7 w, the kings walk on cycles of 16 and 15 squares, so
// no position recurs within a hundred half-moves: the lines of half-moves
// first to last - 1 (counted from 0).
std::string KingWalk(size_t first, size_t last) {
    const std::vector<std::string> white = {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
                                            "h2", "g2", "f2", "e2", "d2", "c2", "b2", "a2"};
    const std::vector<std::string> black = {"a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8",
                                            "h7", "g7", "f7", "e7", "d7", "c7", "b7"};
    std::string moves;
    for (size_t halfMove = first; halfMove < last; ++halfMove) {
        const size_t i = halfMove / 2;
        moves += halfMove % 2 == 0 ? white[i % 16] + white[(i + 1) % 16] : black[i % 15] + black[(i + 1) % 15];
        moves += "\n";
    }
    return moves;
}

TEST_F(Results, HundredthReversibleHalfMoveIsTheFiftyMoveDraw) {
    EXPECT_EQ(Reply("setboard k7/8/8/8/8/8/8/K7 w - - 80 1\nforce\n"), "");
    // The FEN's half-move clock of 80 is not used: 98 half-moves are no draw.
    EXPECT_EQ(Reply(KingWalk(0, 99)), "");
    EXPECT_EQ(Reply(KingWalk(99, 100)), "1/2-1/2 { 50 moves rule }\ngame is a draw\n");
    // Play may go on; the draw is not reported again.
    EXPECT_EQ(Reply(KingWalk(100, 101)), "");
}

// The engine's king move, whichever it is, is the hundredth half-move.
TEST_F(Results, EngineMoveThatIsTheHundredthHalfMoveIsSentBeforeTheDraw) {
    EXPECT_EQ(Reply("nopost\nsd 3\nsetboard k7/8/8/8/8/8/8/K7 w - - 0 1\nforce\n" + KingWalk(0, 99)), "");
    const std::string reply = Reply("go\n");
    EXPECT_TRUE(std::regex_match(reply, std::regex("move [a-h][1-8][a-h][1-8]\n1/2-1/2 \\{ 50 moves rule \\}\n"
                                                   "game is a draw\n")))
        << reply;
}

TEST_F(Results, UserMoveThatRepeatsThePositionAThirdTime) {
    EXPECT_EQ(Reply("setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nforce\n"
                    "g1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\n"),
              "");
    EXPECT_EQ(Reply("f6g8\n"), "1/2-1/2 { triple repeat }\ngame is a draw\n");
}

// Rank r becomes rank 9 - r, so the same session serves the other colour.
std::string Mirror(const std::string& move) {
    std::string mirrored = move;
    mirrored[1] = static_cast<char>('1' + '8' - move[1]);
    mirrored[3] = static_cast<char>('1' + '8' - move[3]);
    return mirrored;
}

struct ResignCase {
    const char* name;
    const char* fen;
    bool mirrored;
    const char* resultLines;
};

// Test names and failure messages show a case by its name.
void PrintTo(const ResignCase& c, std::ostream* os) { *os << c.name; }

class Resignation : public Results, public testing::WithParamInterface<ResignCase> {};

// The engine, a lone king against queen and pawn, searches at every one of its
// plies; the user's pawn then promotes, the engine's scores fall, and after
// the user's move past ply 20 the engine resigns.
TEST_P(Resignation, FollowsFallingScores) {
    const char* const engineSideMoves[] = {"h3h4", "h4h5", "h5h6", "h6h5", "h5h4",
                                           "h4h3", "h3h2", "h2g3", "g3g4", "g4h4"};
    const char* const userMoves[] = {"a8b8", "b8a8", "b4b3", "a8b8", "b3b2",
                                     "b2b1q", "b8a8", "a8b8", "b8a8", "a8b8"};
    auto side = [&](const char* move) { return GetParam().mirrored ? Mirror(move) : std::string(move); };

    EXPECT_EQ(Reply(std::string("nopost\nsd 3\nsetboard ") + GetParam().fen + "\nforce\n"), "");
    for (int i = 0; i < 10; ++i) {
        // The engine searches this ply and stores its score; its move is
        // taken back and a known one is played instead.
        const std::string reply = Reply("go\n");
        ASSERT_EQ(MoveLines(reply).size(), 1u) << reply;
        EXPECT_EQ(Reply("force\nundo\n" + side(engineSideMoves[i]) + "\n" + side(userMoves[i]) + "\n"), "");
    }
    const std::string last = Reply("go\n");
    ASSERT_EQ(MoveLines(last).size(), 1u) << last;
    const std::string reply = Reply(side("b8a8") + "\n");
    EXPECT_TRUE(std::regex_match(reply, std::regex("fs=-\\d+ ls=-\\d+\n" + std::string(GetParam().resultLines))))
        << reply;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Resignation,
    testing::Values(ResignCase{"WhiteResigns", "k7/q7/8/8/1p6/7K/8/8 w - - 0 1", false,
                               "0-1 \\{ white resigns \\}\ncomputer mates\n"},
                    ResignCase{"BlackResigns", "8/8/7k/1P6/8/8/Q7/K7 b - - 0 1", true,
                               "1-0 \\{ black resigns \\}\ncomputer mates\n"}),
    [](const testing::TestParamInfo<ResignCase>& info) { return std::string(info.param.name); });

}  // namespace
