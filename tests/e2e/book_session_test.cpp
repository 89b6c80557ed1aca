// The opening book through the engine's standard input: a book built with
// "mkbook", opened at start-up from BOOK_PATH, played from and printed,
// checked with "chkbook", and learnt from after "result".

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "../book/sample_games.h"
#include "engine_session.h"
#include "session_text.h"

namespace {

const char* const BuildOutput = "Games processed 0 (errors=0)\nError reading game 3\nGames processed 5 (errors=1)\n";
const char* const RootLine = "   0       0      0        0 (e2e4 66%,d2d4 16%,c2c4 16%)\n";
const char* const StartFenLine = "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n";

std::vector<uint8_t> ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two scores of an entry of the node at an offset: White's, Black's.
std::pair<int, int> Scores(const std::vector<uint8_t>& bytes, size_t node, size_t entry) {
    const size_t at = node + 1 + 12 * entry + 8;
    return {bytes.at(at), bytes.at(at + 1)};
}

int32_t Child(const std::vector<uint8_t>& bytes, size_t node, size_t entry) {
    const size_t at = node + 1 + 12 * entry + 4;
    return static_cast<int32_t>(bytes.at(at) | (bytes.at(at + 1) << 8) | (bytes.at(at + 2) << 16) |
                                (static_cast<uint32_t>(bytes.at(at + 3)) << 24));
}

// A directory of the test's own that outlives the engine sessions, holding
// the sample games and a book built from them to six plies.
class BookSession : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/kestrada-book-e2e-XXXXXX";
        directory = mkdtemp(pattern);
        std::ofstream(directory + "/games.pgn", std::ios::binary) << SampleGames;
        EngineSession builder;
        builder.Sync();
        builder.Send("mkbook " + directory + "/games.pgn " + directory + "/built.bin 6\n");
        buildText = builder.Sync().value_or("<no reply>");
        builder.Send("quit\n");
        builder.WaitExit();
    }

    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // A fresh copy of the built book for one test, and an engine that opens it.
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        bookPath = directory + "/" + name + ".bin";
        std::filesystem::copy_file(directory + "/built.bin", bookPath,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string Ini() const { return "BOOK_PATH " + bookPath + "\n"; }

    static std::string directory;
    static std::string buildText;
    std::string bookPath;
};

std::string BookSession::directory;
std::string BookSession::buildText;

TEST_F(BookSession, MkbookReportsTheGamesAndTheBookIsPrintedAndChecked) {
    EXPECT_EQ(buildText, BuildOutput);

    EngineSession engine;
    ASSERT_TRUE(engine.Sync());
    engine.Send("mkbook " + directory + "/games.pgn " + directory + "/again.bin 6\nbook\nchkbook\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"),
              std::string(BuildOutput) + RootLine +
                  "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 \n"
                  "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 \n"
                  "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 \n"
                  "c2c4 e7e5 b1c3 g8f6 g2g3 d7d5 \n"
                  "errors=0 of lines=4\n");
    EXPECT_EQ(ReadBytes(directory + "/again.bin"), ReadBytes(directory + "/built.bin"));

    engine.Send("mkbook games.pgn\nmkbook\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"),
              "Use: mkbook <pgnfile> <bookfile> <depth>\nUse: mkbook <pgnfile> <bookfile> <depth>\n");
    engine.Send("mkbook missing.pgn other.bin 6\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"), "Can't open pgn file missing.pgn\n");
}

TEST_F(BookSession, WithoutABookNothingIsPrinted) {
    EngineSession engine;
    ASSERT_TRUE(engine.Sync());
    engine.Send("book\nchkbook\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"), "Book not open!\n");
}

TEST_F(BookSession, EnginePlaysBookMovesFromTheBookOfItsConfiguration) {
    EngineSession engine(Ini().c_str());
    const std::string startUp = engine.Sync().value_or("<no reply>");
    EXPECT_NE(startUp.find("Book " + bookPath + " opened\n"), std::string::npos) << startUp;

    // As White: one of the three first moves, each time with the book line.
    const std::set<std::string> firstMoves = {"e2e4", "d2d4", "c2c4"};
    for (int game = 0; game < 8; ++game) {
        engine.Send("new\nforce\ngo\n");
        const std::string text = engine.Sync().value_or("<no reply>");
        const std::vector<std::string> moves = MoveLines(text);
        ASSERT_EQ(moves.size(), 1u) << text;
        EXPECT_TRUE(firstMoves.count(moves[0])) << text;
        EXPECT_EQ(text, RootLine + ("move " + moves[0] + "\n"));
    }

    // As Black along the first game: the book answers until its line ends.
    engine.Send("new\nsd 2\ne2e4\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"),
              "   0       0      0        0 (e7e5 100%)\nmove e7e5\n");
    engine.Send("g1f3\n");
    EXPECT_EQ(MoveLines(engine.Sync().value_or("")), std::vector<std::string>{"b8c6"});
    // The last move of the line has no child: book play ends with the pick,
    // before the book line would be printed.
    engine.Send("f1b5\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"), "move a7a6\n");
    // Out of book: the engine searches, and "book" prints nothing.
    engine.Send("b5a4\n");
    const std::string searched = engine.Sync().value_or("<no reply>");
    EXPECT_EQ(MoveLines(searched).size(), 1u) << searched;
    EXPECT_EQ(searched.find("   0       0      0        0 ("), std::string::npos) << searched;
    engine.Send("book\n");
    EXPECT_EQ(engine.Sync().value_or("<no reply>"), "");

    // A move the book does not hold ends book play at once.
    engine.Send("new\nd2d3\nbook\n");
    const std::string outOfBook = engine.Sync().value_or("<no reply>");
    EXPECT_EQ(MoveLines(outOfBook).size(), 1u) << outOfBook;
    EXPECT_EQ(outOfBook.find("   0       0      0        0 ("), std::string::npos) << outOfBook;

    // Taking a move back leaves the book for the game: its node is no longer
    // the game's position.
    // Two plies back the side to move is the same as at the book's node.
    engine.Send("new\nforce\ne2e4\ne7e5\ng1f3\nundo\nundo\nbook\ngo\n");
    const std::string afterUndo = engine.Sync().value_or("<no reply>");
    ASSERT_EQ(MoveLines(afterUndo).size(), 1u) << afterUndo;
    EXPECT_EQ(afterUndo.find("   0       0      0        0 ("), std::string::npos) << afterUndo;
    EXPECT_EQ(afterUndo.find("Illegal"), std::string::npos) << afterUndo;
}

TEST_F(BookSession, BrokenBookIsNotOpenedAndTheEngineSearches) {
    std::vector<uint8_t> bytes = ReadBytes(bookPath);
    bytes[0] = 9;  // more entries than a node holds
    std::ofstream(bookPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    EngineSession engine(Ini().c_str());
    const std::string startUp = engine.Sync().value_or("<no reply>");
    EXPECT_NE(startUp.find("Can't open book file " + bookPath + "\n"), std::string::npos) << startUp;
    engine.Send("sd 2\nnew\nforce\ngo\nbook\nchkbook\n");
    const std::string text = engine.Sync().value_or("<no reply>");
    EXPECT_EQ(MoveLines(text).size(), 1u) << text;
    EXPECT_NE(text.find("Book not open!\n"), std::string::npos) << text;
}

// Starts an engine whose files can grow to at most limit bytes, as on a full
// disk: a write across the limit comes up short and then fails (SIGXFSZ,
// which would end the engine, is ignored as a shell's trap '' XFSZ does).
std::unique_ptr<EngineSession> EngineWithFileLimit(const std::string& ini, rlim_t limit) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
    auto engine = std::make_unique<EngineSession>(ini.c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
    return engine;
}

TEST_F(BookSession, LearningOnAFullDiskKeepsTheBookAndGoesOnLater) {
    // The line of the first game, two plies past its end in the book: the
    // sixth move gains a child node, which the disk has room for only in part.
    const std::string line = "force\ne2e4\ne7e5\ng1f3\nb8c6\nf1b5\na7a6\nb5a4\ng8f6\nresult 1-0\n";
    const size_t size = ReadBytes(bookPath).size();
    {
        auto engine = EngineWithFileLimit(Ini(), size + 50);
        ASSERT_TRUE(engine->Sync());
        engine->Send("new\n" + line);
        const std::string text = engine->Sync().value_or("<no reply>");
        EXPECT_NE(text.find("Can't write in book file\n"), std::string::npos) << text;
        engine->Send("quit\n");
        EXPECT_EQ(engine->WaitExit(), 0);
    }
    EXPECT_EQ(ReadBytes(bookPath).size(), size + 50);

    // The next start opens the book as it was before the failed write, and
    // learning goes on behind its last whole node.
    EngineSession engine(Ini().c_str());
    const std::string startUp = engine.Sync().value_or("<no reply>");
    EXPECT_NE(startUp.find("Book " + bookPath + " opened\n"), std::string::npos) << startUp;
    engine.Send("chkbook\nnew\n" + line + "chkbook\n");
    const std::string checked = engine.Sync().value_or("<no reply>");
    EXPECT_EQ(checked.find("Can't"), std::string::npos) << checked;
    EXPECT_NE(checked.find("errors=0 of lines=4\n"), std::string::npos) << checked;
    EXPECT_NE(checked.find("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 \n"), std::string::npos) << checked;
    EXPECT_EQ(checked.rfind("errors=0 of lines=4\n"), checked.size() - std::string("errors=0 of lines=4\n").size());
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
    EXPECT_EQ(ReadBytes(bookPath).size(), size + 2 * 97);
}

// The game e4 e5 played in force mode, then a result line; the book after quit.
struct LearnCase {
    const char* name;
    const char* ini;         // configuration lines besides the book's path
    const char* setUp;       // lines before the moves
    const char* result;
    bool learnt;
};

// Test names and failure messages show a case by its name.
void PrintTo(const LearnCase& c, std::ostream* os) { *os << c.name; }

class Learning : public BookSession, public testing::WithParamInterface<LearnCase> {};

TEST_P(Learning, ChangesTheWeightsOnlyAsTheRulesSay) {
    const LearnCase& c = GetParam();
    const std::vector<uint8_t> before = ReadBytes(bookPath);
    EngineSession engine((Ini() + c.ini).c_str());
    engine.Send(std::string(c.setUp) + "force\ne2e4\ne7e5\n" + c.result + "quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
    const std::vector<uint8_t> after = ReadBytes(bookPath);
    ASSERT_EQ(after.size(), before.size());
    if (!c.learnt) {
        EXPECT_EQ(after, before);
        return;
    }
    // e4 at the root and e5 below it held a White win and a draw: 3 and 1.
    const size_t e4Node = static_cast<size_t>(Child(after, 0, 0));
    EXPECT_EQ(Scores(before, 0, 0), std::make_pair(3, 1));
    EXPECT_EQ(Scores(before, e4Node, 0), std::make_pair(3, 1));
    const std::string result = c.result;
    std::pair<int, int> expected;
    if (result.find("1-0") != std::string::npos) expected = {6, 1};
    if (result.find("0-1") != std::string::npos) expected = {3, 4};
    if (result.find("1/2") != std::string::npos) expected = {3, 2};
    EXPECT_EQ(Scores(after, 0, 0), expected);
    EXPECT_EQ(Scores(after, e4Node, 0), expected);
    // Nothing else changed.
    std::vector<uint8_t> rest = after;
    for (size_t node : {size_t{0}, e4Node}) {
        rest[node + 9] = before[node + 9];
        rest[node + 10] = before[node + 10];
    }
    EXPECT_EQ(rest, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Learning,
    testing::Values(LearnCase{"WhiteWinAfterNew", "", "new\n", "result 1-0 {White mates}\n", true},
                    LearnCase{"BlackWinAfterNew", "", "new\n", "result 0-1 {Black mates}\n", true},
                    LearnCase{"DrawAfterNew", "", "new\n", "result 1/2-1/2 {Draw}\n", true},
                    LearnCase{"GameFromSetboard", "", StartFenLine, "result 1-0\n", false},
                    LearnCase{"OtherResultText", "", "new\n", "result * {unfinished}\n", false},
                    LearnCase{"LearningOff", "BOOKLEARNING 0\n", "new\n", "result 1-0\n", false},
                    // In force mode the engine plays no side: any result is
                    // not good for it, learnt only from a lower-rated opponent.
                    LearnCase{"AgainstLowerRated", "", "new\nrating 2000 1800\n", "result 1-0\n", true},
                    LearnCase{"AgainstHigherRated", "", "new\nrating 1800 2000\n", "result 1-0\n", false},
                    LearnCase{"CloseRatings", "", "new\nrating 1900 2000\n", "result 0-1\n", true}),
    [](const testing::TestParamInfo<LearnCase>& info) { return std::string(info.param.name); });

}  // namespace
