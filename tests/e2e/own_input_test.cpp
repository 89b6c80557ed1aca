// The tools that read a PGN file and write another, "mkbook" and "annotate",
// through the engine's standard input: they never empty their own input,
// however its name is spelt, and never take a read or write error for the
// end of their work.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine_session.h"

namespace {

const char* const Games =
    "[Event \"A\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"B\"]\n[Result \"0-1\"]\n\n1. d4 d5 2. c4 e6 0-1\n";

class OwnInput : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Sync()) << "the engine did not start";
        WriteFile("games.pgn", Games);
    }

    std::string Reply(const std::string& lines) {
        engine.Send(lines);
        return engine.Sync().value_or("<no reply>");
    }

    std::string Path(const std::string& name) const { return engine.Directory() + "/" + name; }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream file(Path(name), std::ios::binary);
        file << text;
    }

    std::string ReadFile(const std::string& name) {
        std::ifstream file(Path(name), std::ios::binary);
        if (!file) return "<missing>";
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    EngineSession engine;
};

TEST_F(OwnInput, OutputThatIsTheInputIsRefusedHoweverItIsSpelt) {
    ASSERT_EQ(symlink("games.pgn", Path("link.pgn").c_str()), 0);
    ASSERT_EQ(link(Path("games.pgn").c_str(), Path("hard.pgn").c_str()), 0);
    // A book to keep: the refusal comes before the open book is closed.
    EXPECT_EQ(Reply("mkbook games.pgn book.bin 4\n"), "Games processed 0 (errors=0)\nGames processed 2 (errors=0)\n");
    const std::string bookLine = Reply("book\n");
    ASSERT_NE(bookLine.find("e2e4 "), std::string::npos) << bookLine;

    for (const std::string& output : {std::string("games.pgn"), std::string("./games.pgn"), std::string("link.pgn"),
                                      std::string("hard.pgn"), Path("games.pgn")}) {
        EXPECT_EQ(Reply("mkbook games.pgn " + output + " 4\n"),
                  "Can't write book file " + output + ": it is the pgn file games.pgn\n");
        EXPECT_EQ(ReadFile("games.pgn"), Games) << output;
        EXPECT_EQ(Reply("book\n"), bookLine) << output;
        EXPECT_EQ(Reply("annotate games.pgn " + output + " 0 2 1 2\n"),
                  "Can't write report file " + output + ": it is the pgn file games.pgn\n");
        EXPECT_EQ(ReadFile("games.pgn"), Games) << output;
    }
    // The input spelt another way round.
    EXPECT_EQ(Reply("annotate ./link.pgn hard.pgn 0 2 1 2\n"),
              "Can't write report file hard.pgn: it is the pgn file ./link.pgn\n");
    EXPECT_EQ(ReadFile("games.pgn"), Games);
}

TEST_F(OwnInput, PgnFileThatCannotBeReadIsReportedAndNothingIsWritten) {
    // A directory opens for reading here but cannot be read.
    std::filesystem::create_directory(Path("folder.pgn"));
    EXPECT_EQ(Reply("mkbook folder.pgn book.bin 4\n"), "Can't read pgn file folder.pgn\n");
    EXPECT_EQ(ReadFile("book.bin"), "<missing>");
    EXPECT_EQ(Reply("annotate folder.pgn report.txt 0 2 1 2\n"), "Can't read pgn file folder.pgn\n");
    EXPECT_EQ(ReadFile("report.txt"), "<missing>");
}

TEST_F(OwnInput, ReportThatCannotBeWrittenEndsTheRunWithoutDone) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The first game's part cannot be written: the second is not searched.
    EXPECT_EQ(Reply("annotate games.pgn /dev/full 0 2 1 2\n"), "Game 1\nCan't write report file /dev/full\n");
    // Where the report can be written, the run ends as before.
    EXPECT_EQ(Reply("annotate games.pgn report.txt 0 2 1 2\n"), "Game 1\nGame 2\nDone (errors=0)!\n");
}

}  // namespace
