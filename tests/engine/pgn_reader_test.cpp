// The PGN game reader on small files: what it reads, what it refuses, and that
// no line, token or game length takes it past its buffers.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "engine/in_out.h"
#include "tests/san_line.h"

namespace {

// One game read: the result and the list up to and including its end mark
// (or the moves read, when there is none).
struct GameRead {
    int32_t result;
    std::vector<MoveCode> moves;
};

class PgnReader : public testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }

    void TearDown() override {
        if (stream != nullptr) std::fclose(stream);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    void Open(const std::string& text) {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = std::filesystem::temp_directory_path() /
               ("kestrada-pgn-" + std::to_string(stamp) + "-" + std::to_string(serial++) + ".pgn");
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
        }
        stream = std::fopen(path.string().c_str(), "r");
        ASSERT_NE(stream, nullptr);
    }

    // Reads the next game into a list with guard entries behind its 1024.
    GameRead Next() {
        constexpr MoveCode Guard = 0xabcd;
        std::vector<MoveCode> list(PgnGameSize + 16, Guard);
        GameRead game{inOut.ReadPgnGame(stream, list.data()), {}};
        for (int32_t i = PgnGameSize; i < PgnGameSize + 16; ++i) EXPECT_EQ(list[i], Guard) << i;
        for (int32_t i = 0; i < PgnGameSize && list[i] != Guard; ++i) {
            game.moves.push_back(list[i]);
            if (list[i] == NoMove) break;
        }
        return game;
    }

    std::vector<GameRead> All(const std::string& text) {
        Open(text);
        std::vector<GameRead> games;
        for (int i = 0; i < 100; ++i) {
            games.push_back(Next());
            if (games.back().result == -1) break;
        }
        return games;
    }

    std::filesystem::path path;
    FILE* stream = nullptr;
};

std::vector<MoveCode> Ended(const std::string& moves) {
    std::vector<MoveCode> list = SanLine(moves);
    list.push_back(NoMove);
    return list;
}

const char* const Tags = "[Event \"Test\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"?\"]\n\n";

struct ReadCase {
    const char* name;
    const char* moveText;
    int32_t result;
    const char* moves;  // SAN of the moves in the list
    bool endMark;       // NoMove behind them
};

// Test names and failure messages show a case by its name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PgnGames : public PgnReader, public testing::WithParamInterface<ReadCase> {};

TEST_P(PgnGames, ReadsTheGame) {
    const ReadCase& c = GetParam();
    Open(std::string(Tags) + c.moveText);
    const GameRead game = Next();
    EXPECT_EQ(game.result, c.result);
    if (c.moves != nullptr) {
        EXPECT_EQ(game.moves, c.endMark ? Ended(c.moves) : SanLine(c.moves));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgnGames,
    testing::Values(
        ReadCase{"WhiteWins", "1. e4 e5 2. Nf3 Nc6 1-0\n", 1, "e4 e5 Nf3 Nc6", true},
        ReadCase{"DrawInBlacksPlace", "1. e4 e5 2. Nf3 Nc6 3. Bb5 1/2-1/2\n", 3, "e4 e5 Nf3 Nc6 Bb5", true},
        ReadCase{"DrawAfterAPair", "1. e4 e5 2. Nf3 Nc6 1/2-1/2\n", 3, "e4 e5 Nf3 Nc6", true},
        ReadCase{"BlackWinsAfterAPair", "1. d4 d5 0-1\n", 2, "d4 d5", true},
        ReadCase{"ResultTokenInWhitesPlace", "1. d4 d5 2. 1-0\n", 1, "d4 d5", true},
        ReadCase{"BlackWinsInBlacksPlace", "1. d4 d5 2. c4 0-1\n", 2, "d4 d5 c4", true},
        ReadCase{"StarBetweenPairs", "1. e4 e5 *\n", -5, nullptr, false},
        ReadCase{"StarInAMovesPlace", "1. e4 *\n", -5, nullptr, false},
        ReadCase{"CommentInsideAPair", "1. e4 {best by test} e5 1-0\n", -5, nullptr, false},
        ReadCase{"ThreeDotsBeforeBlacksMove", "1. e4 1... e5 1-0\n", -5, nullptr, false},
        ReadCase{"AnnotationMarkOnAMove", "1. e4! e5 1-0\n", -5, nullptr, false},
        ReadCase{"GlyphInsideAPair", "1. e4 $1 e5 1-0\n", -5, nullptr, false},
        ReadCase{"IllegalMove", "1. e4 e5 2. Ke3 Nc6 1-0\n", -5, nullptr, false},
        ReadCase{"UnreadableToken", "1. e4 e5 2. Zz9 Nc6 1-0\n", -5, nullptr, false},
        ReadCase{"TokenOverThirtyOneCharacters", "1. e4 e5 2. Nf3aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa Nc6 1-0\n",
                 -5, nullptr, false},
        ReadCase{"CommentsBlankLinesAndNumbersBetweenPairs",
                 "{A comment [with] brackets, 12. digits and dots...}\n\n1. e4 e5\n\n{ 1-0 is not the end }"
                 "  2.   Nf3 Nc6 $14\n3. Bb5 1-0\n",
                 1, "e4 e5 Nf3 Nc6 Bb5", true},
        ReadCase{"RestOfLineComment", "1. e4 e5 ; 2. d4 0-1 is not read\n2. Nf3 Nc6 1-0\n", 1, "e4 e5 Nf3 Nc6", true},
        ReadCase{"NestedSideLinesAreSkipped", "1. e4 e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3 Nc6 (2... d6 3. d4) 3. Bb5 1-0\n",
                 1, "e4 e5 Nf3 Nc6 Bb5", true},
        ReadCase{"SideLineAfterBlacksMove", "1. e4 e5 (1... c5 2. Nf3 {(} d6) 2. Nf3 Nc6 0-1\n", 2,
                 "e4 e5 Nf3 Nc6", true},
        ReadCase{"MoveNumbersOfThreeDigits",
                 "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nf3 Nf6 8. Ng1 Ng8 9. Nf3 Nf6 "
                 "10. Ng1 Ng8 101. e4 e5 1-0\n",
                 1, "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1 Ng8 e4 e5", true},
        ReadCase{"CastlingPromotionAndEnPassant",
                 "1. e4 Nf6 2. e5 d5 3. exd6 e5 4. dxc7 Bd6 5. cxb8=Q Rxb8 6. Nf3 O-O 7. Be2 Re8 8. O-O 1-0\n", 1,
                 "e4 Nf6 e5 d5 exd6 e5 dxc7 Bd6 cxb8=Q Rxb8 Nf3 O-O Be2 Re8 O-O", true},
        ReadCase{"WindowsLineEndsAndTabs", "1.\te4 e5\r\n2. Nf3\tNc6\r\n1-0\r\n", 1, "e4 e5 Nf3 Nc6", true},
        ReadCase{"NoFinalNewline", "1. e4 e5 2. Nf3 Nc6 1-0", 1, "e4 e5 Nf3 Nc6", true},
        ReadCase{"NoFinalNewlineAfterADraw", "1. e4 e5 1/2-1/2", 3, "e4 e5", true},
        ReadCase{"EndsAfterACompletePair", "1. e4 e5 2. Nf3 Nc6\n", -1, "e4 e5 Nf3 Nc6", false},
        ReadCase{"EndsInsideAPair", "1. e4 e5 2. Nf3", -5, nullptr, false},
        ReadCase{"EndsInsideAResult", "1. e4 e5 1-", -5, nullptr, false},
        ReadCase{"EndsInsideADraw", "1. e4 e5 1/2", -5, nullptr, false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(PgnReader, EmptyFileAndFileWithoutTagsHaveNoGame) {
    Open("");
    EXPECT_EQ(Next().result, -1);
    EXPECT_EQ(Next().result, -1);
    TearDown();
    stream = nullptr;
    Open("1. e4 e5 1-0\n");
    EXPECT_EQ(Next().result, -1);
}

TEST_F(PgnReader, ConsecutiveCallsReadConsecutiveGames) {
    const std::vector<GameRead> games =
        All(std::string(Tags) + "1. e4 e5 1-0\n\n" + Tags + "1. d4 d5 2. c4 0-1\n" + "[Event \"Third\"]\n1. c4 1/2-1/2\n");
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].result, 1);
    EXPECT_EQ(games[0].moves, Ended("e4 e5"));
    EXPECT_EQ(games[1].result, 2);
    EXPECT_EQ(games[1].moves, Ended("d4 d5 c4"));
    EXPECT_EQ(games[2].result, 3);
    EXPECT_EQ(games[2].moves, Ended("c4"));
    EXPECT_EQ(games[3].result, -1);
}

TEST_F(PgnReader, AfterAnUnreadableGameTheNextOneIsRead) {
    // An illegal move, a side line left open, a long token: each costs only
    // its own game.
    const std::vector<GameRead> games =
        All(std::string(Tags) + "1. e4 e5 2. Ke3 Nc6 3. Bb5 a6 1-0\n" + Tags + "1. e4 e5 (1... c5 2. Nf3\n\n" +
            Tags + "1. e4 " + std::string(5000, 'x') + " 1-0\n" + Tags + "1. d4 d5 0-1\n");
    ASSERT_EQ(games.size(), 5u);
    EXPECT_EQ(games[0].result, -5);
    EXPECT_EQ(games[1].result, -5);
    EXPECT_EQ(games[2].result, -5);
    EXPECT_EQ(games[3].result, 2);
    EXPECT_EQ(games[3].moves, Ended("d4 d5"));
    EXPECT_EQ(games[4].result, -1);
}

TEST_F(PgnReader, GameWithoutResultRunsIntoTheNextGame) {
    const std::vector<GameRead> games = All(std::string(Tags) + "1. e4 e5\n\n" + Tags + "1. Nf3 Nc6 1-0\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].result, 1);
    EXPECT_EQ(games[0].moves, Ended("e4 e5 Nf3 Nc6"));
    EXPECT_EQ(games[1].result, -1);
}

TEST_F(PgnReader, VeryLongLinesAndTokensStayInTheirBuffers) {
    // A tag value and a comment of a million characters, then a token of as
    // many: the reader keeps 31 characters of a token and refuses it.
    const std::string huge(1000000, 'q');
    const std::vector<GameRead> games = All("[Event \"" + huge + "\"]\n{" + huge + "} 1. e4 e5 1-0\n" + Tags +
                                            "1. " + huge + " e5 1-0\n");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].result, 1);
    EXPECT_EQ(games[1].result, -5);
    EXPECT_EQ(games[2].result, -1);
}

TEST_F(PgnReader, TokenOfThirtyTwoCharactersIsRefused) {
    // The move reader skips check marks, so "e4" with 29 of them is a token
    // of 31 characters that reads as e4; one more is a token too long to be
    // kept whole, and a token cut to 31 characters must not pass as the move.
    const std::string kept = "e4" + std::string(29, '+');
    const std::string tooLong = kept + "+";
    const std::vector<GameRead> games =
        All(std::string(Tags) + "1. " + kept + " e5 1-0\n" + Tags + "1. " + tooLong + " e5 1-0\n");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].result, 1);
    EXPECT_EQ(games[0].moves, Ended("e4 e5"));
    EXPECT_EQ(games[1].result, -5);
    EXPECT_EQ(games[2].result, -1);
}

#ifndef _WIN32
TEST_F(PgnReader, ReadErrorIsNotTheEndOfTheFile) {
    // A directory opens as a stream on POSIX systems, but cannot be read.
    stream = std::fopen(std::filesystem::temp_directory_path().string().c_str(), "r");
    if (stream == nullptr) GTEST_SKIP() << "a directory does not open as a stream here";
    EXPECT_FALSE(InOut::CanReadPgn(stream));
    EXPECT_EQ(Next().result, PgnReadFailed);
}
#endif

TEST_F(PgnReader, GameLongerThanTheListIsRefusedWithoutWritingPastIt) {
    // 1200 plies of knight moves: more than the 1023 moves and end mark the
    // list holds.
    std::string text = Tags;
    const char* const cycle[4] = {"Nf3 Nf6", "Ng1 Ng8", "Nc3 Nc6", "Nb1 Nb8"};
    for (int i = 0; i < 600; ++i) text += std::to_string(i + 1) + ". " + cycle[i % 4] + " ";
    text += "1/2-1/2\n";
    Open(text);
    EXPECT_EQ(Next().result, -5);

    // 1023 plies fit with their end mark.
    std::string fits = Tags;
    for (int i = 0; i < 511; ++i) fits += std::to_string(i + 1) + ". " + cycle[i % 4] + " ";
    fits += "512. Nf3 1-0\n";
    TearDown();
    stream = nullptr;
    Open(fits);
    const GameRead game = Next();
    EXPECT_EQ(game.result, 1);
    ASSERT_EQ(game.moves.size(), static_cast<size_t>(PgnGameSize));
    EXPECT_EQ(game.moves.back(), NoMove);
}

TEST_F(PgnReader, TagsAreNotRead) {
    // A FEN tag does not move the start: every game starts from the start position.
    Open("[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n[SetUp \"1\"]\n\n1. e4 e5 1-0\n");
    const GameRead game = Next();
    EXPECT_EQ(game.result, 1);
    EXPECT_EQ(game.moves, Ended("e4 e5"));
}

}  // namespace
