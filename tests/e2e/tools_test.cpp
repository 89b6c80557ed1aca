// The tool commands over many positions, through the engine's standard
// input: "testeval", "profile" and "annotate"; and the tools that read a PGN
// file and write another, "annotate" and "mkbook", which never empty their
// own input, however its name is spelt, and never take a read or write error
// for the end of their work.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine_session.h"
#include "session_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Tools : public SessionTest {
protected:
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream file(engine.Directory() + "/" + name, std::ios::binary);
        file << text;
    }

    std::string ReadFile(const std::string& name) {
        std::ifstream file(engine.Directory() + "/" + name, std::ios::binary);
        if (!file) return "<missing>";
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(Tools, TestevalPrintsTheEvaluationOfEachPosition) {
    const std::vector<std::string> lines = Lines(Reply("testeval\n"));
    ASSERT_EQ(lines.size(), 28u);
    const std::regex shape(R"(eval\(([0-9]+)\)=(-?[0-9]+))");
    std::string last;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, shape)) << lines[i];
        EXPECT_EQ(match[1].str(), std::to_string(i + 1));
        last = match[2].str();
    }
    // The game holds the last position afterwards: "eval" agrees with it.
    EXPECT_EQ(Reply("eval\n"), "eval=" + last + "\n");
}

TEST_F(Tools, ProfileNamesEachPositionAndLeavesAnalysisMode) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(Reply("sd 1\nprofile 0\n"))) {
        if (line.rfind("Position ", 0) == 0) names.push_back(line);
    }
    ASSERT_EQ(names.size(), 65u);
    for (int i = 0; i < 65; ++i) EXPECT_EQ(names[i], "Position " + std::to_string(i));
    // In analysis mode a move is analysed, not answered. The game is at the
    // last profile position, Black to move.
    const std::string afterMove = Reply("h5h2\n");
    EXPECT_EQ(afterMove.find("move "), std::string::npos) << afterMove;
    EXPECT_EQ(afterMove.find("Illegal"), std::string::npos) << afterMove;
    // Without a number the run takes no time per position.
    EXPECT_NE(Reply("profile\n").find("Position 64\n"), std::string::npos);
}

TEST_F(Tools, AnnotateWritesTheReportOfTheRange) {
    // A good game, one with a "*" result (skipped as an error), a good one.
    WriteFile("games.pgn",
              "[Event \"A\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n"
              "[Event \"B\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n"
              "[Event \"C\"]\n[Result \"1/2-1/2\"]\n\n1. c4 e5 1/2-1/2\n");
    EXPECT_EQ(Reply("annotate games.pgn report.txt 0 2 2 3\n"), "Game 1\nGame 2\nDone (errors=1)!\n");
    const std::vector<std::string> lines = Lines(ReadFile("report.txt"));
    const std::regex annotated(R"(  2\.  (g1f3|b8c6) \([- ][- 0-9]{3}[0-9] ( {2}[a-h][1-8][a-h][1-8]| [a-h][1-8][a-h][1-8][qrbn])\))");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Game 1:");
    EXPECT_EQ(lines[1], "  1.  e2e4 ()");
    EXPECT_EQ(lines[2], "  1.  e7e5 ()");
    EXPECT_TRUE(std::regex_match(lines[3], annotated)) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], annotated)) << lines[4];
    EXPECT_EQ(lines[5], "Game 2:");
    EXPECT_EQ(lines[6], "  1.  c2c4 ()");
    EXPECT_EQ(lines[7], "  1.  e7e5 ()");

    // The same report file is emptied and written anew.
    EXPECT_EQ(Reply("annotate games.pgn report.txt 0 2 1 1\n"), "Game 1\nGame 2\nDone (errors=1)!\n");
    EXPECT_EQ(ReadFile("report.txt"), "Game 1:\nGame 2:\n");
}

TEST_F(Tools, AnnotateRefusesMissingFilesAndArguments) {
    const std::string usage = "Use: annotate <pgn file> <report file> <time sec> <depth> <from> <to>\n";
    EXPECT_EQ(Reply("annotate missing.pgn report.txt 0 2 1 2\n"), "Can't open pgn file missing.pgn\n");
    EXPECT_EQ(ReadFile("report.txt"), "<missing>");
    WriteFile("games.pgn", "[Event \"A\"]\n\n1. e4 e5 1-0\n");
    EXPECT_EQ(Reply("annotate games.pgn no/such/dir.txt 0 2 1 2\n"), "Can't open report file no/such/dir.txt\n");

    const std::string longWord(5000, 'x');
    for (const std::string& line : {std::string("annotate\n"), std::string("annotate games.pgn report.txt 0 2 1\n"),
                                    std::string("annotate games.pgn report.txt 0 2 x 3\n"),
                                    "annotate " + longWord + " report.txt 0 2 1 2\n",
                                    "annotate games.pgn " + longWord + " 0 2 1 2\n"}) {
        EXPECT_EQ(Reply(line), usage) << line.substr(0, 60);
    }
    EXPECT_EQ(ReadFile("report.txt"), "<missing>");
}

const char* const TwoGames =
    "[Event \"A\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"B\"]\n[Result \"0-1\"]\n\n1. d4 d5 2. c4 e6 0-1\n";

TEST_F(Tools, OutputThatIsTheInputIsRefusedHoweverItIsSpelt) {
    WriteFile("games.pgn", TwoGames);
    const std::string games = engine.Directory() + "/games.pgn";
    ASSERT_EQ(symlink("games.pgn", (engine.Directory() + "/link.pgn").c_str()), 0);
    ASSERT_EQ(link(games.c_str(), (engine.Directory() + "/hard.pgn").c_str()), 0);
    // A book to keep: the refusal comes before the open book is closed.
    EXPECT_EQ(Reply("mkbook games.pgn book.bin 4\n"), "Games processed 0 (errors=0)\nGames processed 2 (errors=0)\n");
    const std::string bookLine = Reply("book\n");
    ASSERT_NE(bookLine.find("e2e4 "), std::string::npos) << bookLine;

    for (const std::string& output : {std::string("games.pgn"), std::string("./games.pgn"), std::string("link.pgn"),
                                      std::string("hard.pgn"), games}) {
        EXPECT_EQ(Reply("mkbook games.pgn " + output + " 4\n"),
                  "Can't write book file " + output + ": it is the pgn file games.pgn\n");
        EXPECT_EQ(ReadFile("games.pgn"), TwoGames) << output;
        EXPECT_EQ(Reply("book\n"), bookLine) << output;
        EXPECT_EQ(Reply("annotate games.pgn " + output + " 0 2 1 2\n"),
                  "Can't write report file " + output + ": it is the pgn file games.pgn\n");
        EXPECT_EQ(ReadFile("games.pgn"), TwoGames) << output;
    }
    // The input spelt another way round.
    EXPECT_EQ(Reply("annotate ./link.pgn hard.pgn 0 2 1 2\n"),
              "Can't write report file hard.pgn: it is the pgn file ./link.pgn\n");
    EXPECT_EQ(ReadFile("games.pgn"), TwoGames);
}

TEST_F(Tools, MkbookRefusesABookPathThatFillsItsBufferAndClampsTheDepth) {
    WriteFile("games.pgn", TwoGames);
    const std::string built = "Games processed 0 (errors=0)\nGames processed 2 (errors=0)\n";
    // Two plies of each game: shallower than the depths below.
    EXPECT_EQ(Reply("mkbook games.pgn book.bin 2\n"), built);
    const std::string bookLine = Reply("book\n");
    ASSERT_NE(bookLine.find("e2e4 "), std::string::npos) << bookLine;

    // A path of 256 characters whose first 255 name a file that must stay
    // as it is: the name is not cut, nothing is opened, the book stays open.
    std::filesystem::create_directory(engine.Directory() + "/sub");
    const std::string cut = "sub/" + std::string(251, 'p');
    ASSERT_EQ(cut.size(), 255u);
    WriteFile(cut, "precious data");
    const std::string usage = "Use: mkbook <pgnfile> <bookfile> <depth>\n";
    for (const std::string& line : {"mkbook games.pgn " + cut + "x 4\n", "mkbook games.pgn " + cut + " 4\n",
                                    "mkbook " + cut + "x book.bin 4\n", std::string("mkbook games.pgn book.bin x\n")}) {
        EXPECT_EQ(Reply(line), usage) << line.substr(0, 60);
    }
    EXPECT_EQ(ReadFile(cut), "precious data");
    EXPECT_EQ(ReadFile(cut + "x"), "<missing>");
    EXPECT_EQ(Reply("book\n"), bookLine);

    // One character shorter fits; a depth beyond 32 bits is as deep as any.
    const std::string longest = "sub/" + std::string(250, 'q');
    EXPECT_EQ(Reply("mkbook games.pgn " + longest + " 99999999999\n"), built);
    EXPECT_EQ(Reply("mkbook games.pgn deep.bin 1000\n"), built);
    EXPECT_EQ(ReadFile(longest), ReadFile("deep.bin"));
    EXPECT_NE(ReadFile("deep.bin"), ReadFile("book.bin"));
}

TEST_F(Tools, PgnFileThatCannotBeReadIsReportedAndNothingIsWritten) {
    // A directory opens for reading here but cannot be read.
    std::filesystem::create_directory(engine.Directory() + "/folder.pgn");
    EXPECT_EQ(Reply("mkbook folder.pgn book.bin 4\n"), "Can't read pgn file folder.pgn\n");
    EXPECT_EQ(ReadFile("book.bin"), "<missing>");
    EXPECT_EQ(Reply("annotate folder.pgn report.txt 0 2 1 2\n"), "Can't read pgn file folder.pgn\n");
    EXPECT_EQ(ReadFile("report.txt"), "<missing>");
}

TEST_F(Tools, ReportThatCannotBeWrittenEndsTheRunWithoutDone) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    WriteFile("games.pgn", TwoGames);
    // The first game's part cannot be written: the second is not searched.
    EXPECT_EQ(Reply("annotate games.pgn /dev/full 0 2 1 2\n"), "Game 1\nCan't write report file /dev/full\n");
    // Where the report can be written, the run ends as before.
    EXPECT_EQ(Reply("annotate games.pgn report.txt 0 2 1 2\n"), "Game 1\nGame 2\nDone (errors=0)!\n");
}

}  // namespace
