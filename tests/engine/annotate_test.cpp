// "annotate": the report of a PGN file's games for a range of move numbers,
// the skipped games and the files that cannot be opened.

#include <climits>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

// Three games (checked with pgn-extract): a Ruy Lopez won by White, a game
// that ends with "*" (which the reader does not take), and a short draw.
const char* const ThreeGames =
    "[Event \"Test\"]\n[Site \"?\"]\n[Date \"2026.12.21\"]\n[Round \"1\"]\n"
    "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 1-0\n\n"
    "[Event \"Test\"]\n[Site \"?\"]\n[Date \"2026.12.21\"]\n[Round \"2\"]\n"
    "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
    "1. d4 d5 *\n\n"
    "[Event \"Test\"]\n[Site \"?\"]\n[Date \"2026.12.21\"]\n[Round \"3\"]\n"
    "[White \"A\"]\n[Black \"B\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. c4 c5 2. Nc3 1/2-1/2\n\n";

// The plies of the two readable games, as the report writes them.
const char* const FirstGame[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7"};
const char* const SecondGame[] = {"c2c4", "c7c5", "b1c3"};

class AnnotateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Files of their own per test, in the working directory of the run.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        pgnPath = "annotate_" + name + ".pgn";
        reportPath = "annotate_" + name + ".txt";
    }

    void TearDown() override {
        std::remove(pgnPath.c_str());
        std::remove(reportPath.c_str());
        GameTest::TearDown();
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    static std::string ReadFile(const std::string& path) {
        std::string text;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return "<missing>";
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    // Annotates with one iteration per move and no waiting.
    int32_t Annotate(int32_t first, int32_t last, int32_t depth = 2) {
        testing::internal::CaptureStdout();
        const int32_t result = game->Annotate(pgnPath.c_str(), reportPath.c_str(), 0, depth, first, last);
        output = testing::internal::GetCapturedStdout();
        return result;
    }

    std::string pgnPath;
    std::string reportPath;
    std::string output;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// A replayed ply: "%3d.%6s ()".
std::string ReplayLine(int32_t ply, const char* move) {
    char line[64];
    std::snprintf(line, sizeof line, "%3d.%6s ()", ply / 2 + 1, move);
    return line;
}

// An annotated ply: "%3d.%6s (%5d %6s)" with a score and the engine's move.
std::regex AnnotatedLine(int32_t ply, const char* move) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%3d.%6s", ply / 2 + 1, move);
    return std::regex(std::string("^") + prefix + R"( \([ -]{0,4}-?[0-9]{1,5} ( {2}[a-h][1-8][a-h][1-8]| [a-h][1-8][a-h][1-8][qrbn])\)$)");
}

// The report of one game: its header, then for each ply up to the end of the
// range or of the game, a replayed or an annotated line.
void ExpectGame(const std::vector<std::string>& lines, size_t& at, int32_t number, const char* const* moves,
                int32_t plies, int64_t firstPly, int64_t endPly) {
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at++], "Game " + std::to_string(number) + ":");
    for (int32_t ply = 0; ply < plies && ply < endPly; ++ply) {
        ASSERT_LT(at, lines.size()) << "ply " << ply;
        if (ply < firstPly) {
            EXPECT_EQ(lines[at], ReplayLine(ply, moves[ply]));
        } else {
            EXPECT_TRUE(std::regex_match(lines[at], AnnotatedLine(ply, moves[ply]))) << "ply " << ply << ": " << lines[at];
        }
        ++at;
    }
}

TEST_F(AnnotateTest, ReportsTheRangeOfEachReadableGame) {
    const struct {
        int32_t first;
        int32_t last;
    } ranges[] = {
        {3, 5},                 // plies 0-3 replayed, 4-7 annotated
        {1, 1},                 // only the game headers
        {1, 2},                 // the first move of both sides annotated
        {0, 2},                 // a first below 1 replays nothing
        {-5, 100},              // the whole games annotated, the second ends at its last move
        {4, 3},                 // a last below the first: replay only
        {INT32_MAX, INT32_MAX}, // far beyond the games: all replayed, no overflow
        {INT32_MIN, INT32_MIN}, // far before: nothing at all
    };
    WriteFile(pgnPath, ThreeGames);
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.first) + " to " + std::to_string(r.last));
        ASSERT_EQ(Annotate(r.first, r.last), 0);
        EXPECT_EQ(output, "Game 1\nGame 2\nDone (errors=1)!\n");
        const std::vector<std::string> lines = Lines(ReadFile(reportPath));
        const int64_t firstPly = 2 * static_cast<int64_t>(r.first) - 2;
        const int64_t lastPly = 2 * static_cast<int64_t>(r.last) - 2;
        const int64_t endPly = firstPly > lastPly ? firstPly : lastPly;
        size_t at = 0;
        ExpectGame(lines, at, 1, FirstGame, 10, firstPly, endPly);
        ExpectGame(lines, at, 2, SecondGame, 3, firstPly, endPly);
        EXPECT_EQ(at, lines.size());
    }
    // The game is left at the end of the last game's replay, thinking off.
    EXPECT_EQ(game->ply, 0);
    EXPECT_TRUE(game->BeganAtStart());
    EXPECT_EQ(inOut.post.load(), 0);
}

TEST_F(AnnotateTest, LeavesTheGameAtTheLastReplayedMove) {
    WriteFile(pgnPath, ThreeGames);
    ASSERT_EQ(Annotate(1, 100), 0);
    Position expected(StartFen);
    for (const char* move : {"c2c4", "c7c5", "b1c3"}) {
        MoveCode code = NoMove;
        expected.ParseCoordMove(move, code);
        UndoRecord record;
        record.move = code;
        expected.MakeMove(record);
    }
    EXPECT_EQ(game->ply, 3);
    EXPECT_EQ(game->pos.code, expected.code);
}

TEST_F(AnnotateTest, ScoreIsFromBlacksViewBesideTheEnginesChoice) {
    // White mates with its fourth move; the engine sees it at once.
    WriteFile(pgnPath, "[Event \"Mate\"]\n\n1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n");
    ASSERT_EQ(Annotate(3, 5, 3), 0);
    const std::vector<std::string> lines = Lines(ReadFile(reportPath));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Game 1:");
    EXPECT_EQ(lines[4], "  2.  b8c6 ()");
    int32_t whiteScore = 0;
    char choice[16] = "";
    ASSERT_EQ(std::sscanf(lines[7].c_str(), "  4.  h5f7 (%d %15[^)])", &whiteScore, choice), 2) << lines[7];
    EXPECT_STREQ(choice, "h5f7");
    EXPECT_LT(whiteScore, -MateBound);
    // Black to move after 3. Qh5: the engine's score, Black's view, is its own.
    int32_t blackScore = 0;
    ASSERT_EQ(std::sscanf(lines[6].c_str(), "  3.  g8f6 (%d", &blackScore), 1) << lines[6];
    EXPECT_EQ(blackScore, game->scores[5]);
}

TEST_F(AnnotateTest, DepthLimitWithoutIterationGivesNoChoice) {
    // A limit of 1 lets the search run no iteration: the move played is still
    // written, with no choice beside it.
    WriteFile(pgnPath, "[Event \"Short\"]\n\n1. e4 e5 1-0\n");
    ASSERT_EQ(Annotate(1, 2, 1), 0);
    EXPECT_EQ(ReadFile(reportPath), "Game 1:\n  1.  e2e4 (    0       )\n  1.  e7e5 (    0       )\n");
}

TEST_F(AnnotateTest, AMoveTheGameRefusesEndsThatGamesReplay) {
    // 150 knight moves back and forth: the game takes reversible moves only
    // while its repetition list has room, and refuses the next. The moves
    // after it are not played from a position that was not reached.
    std::string pgn = "[Event \"Shuffle\"]\n\n";
    for (int32_t n = 1; n <= 150; ++n) pgn += std::to_string(n) + (n % 2 == 1 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
    pgn += "1/2-1/2\n\n[Event \"Next\"]\n\n1. e4 e5 1-0\n";
    WriteFile(pgnPath, pgn);
    ASSERT_EQ(Annotate(1000, 1000), 0);
    const char* const shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string expected = "Game 1:\n";
    for (int32_t ply = 0; ply < RepetitionList::Capacity; ++ply) expected += ReplayLine(ply, shuffle[ply % 4]) + "\n";
    expected += "Game 2:\n" + ReplayLine(0, "e2e4") + "\n" + ReplayLine(1, "e7e5") + "\n";
    EXPECT_EQ(ReadFile(reportPath), expected);
    // The refused move prints the board; the game counts as an error.
    EXPECT_EQ(output.rfind("Game 1\n", 0), 0u);
    ASSERT_NE(output.find("Game 2\n"), std::string::npos);
    EXPECT_EQ(output.substr(output.find("Game 2\n")), "Game 2\nDone (errors=1)!\n");
}

TEST_F(AnnotateTest, FilesThatCannotBeOpened) {
    // No PGN file: nothing is written, not even the report file.
    ASSERT_EQ(Annotate(1, 2), -1);
    EXPECT_EQ(output, "Can't open pgn file " + pgnPath + "\n");
    EXPECT_EQ(ReadFile(reportPath), "<missing>");

    WriteFile(pgnPath, ThreeGames);
    const std::string unreachable = "no_such_directory/report.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->Annotate(pgnPath.c_str(), unreachable.c_str(), 0, 2, 1, 2), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open report file " + unreachable + "\n");
}

TEST_F(AnnotateTest, AnExistingReportIsReplaced) {
    WriteFile(reportPath, std::string(5000, 'x'));
    WriteFile(pgnPath, "");
    ASSERT_EQ(Annotate(1, 2), 0);
    EXPECT_EQ(output, "Done (errors=0)!\n");
    EXPECT_EQ(ReadFile(reportPath), "");
}

TEST_F(AnnotateTest, AGameLongerThanTheMoveListIsSkipped) {
    // 600 knight moves back and forth: 1200 plies, more than the list holds.
    // (The repetitions do not matter to the reader.)
    std::string pgn = "[Event \"Long\"]\n\n";
    for (int32_t n = 1; n <= 600; ++n) {
        pgn += std::to_string(n) + (n % 2 == 1 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
    }
    pgn += "1/2-1/2\n\n[Event \"Next\"]\n\n1. e4 e5 1-0\n";
    WriteFile(pgnPath, pgn);
    ASSERT_EQ(Annotate(1, 1), 0);
    EXPECT_EQ(output, "Game 1\nDone (errors=1)!\n");
    EXPECT_EQ(ReadFile(reportPath), "Game 1:\n");
}

}  // namespace
