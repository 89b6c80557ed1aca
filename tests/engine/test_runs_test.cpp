// The built-in position lists and the two runs over them: "testeval" and
// "profile".

#include <cstdio>
#include <string>
#include <vector>

#include "engine/test_positions.h"
#include "engine/test_runs.h"
#include "game_fixture.h"
#include "search/evaluation.h"

namespace {

std::vector<const char*> Texts(const char* const* list) {
    std::vector<const char*> texts;
    for (int32_t i = 0; list[i][0] != '\0'; ++i) texts.push_back(list[i]);
    return texts;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TEST_F(GameTest, ListsHoldTheirCountOfTextsBeforeTheEmptyEnd) {
    EXPECT_EQ(Texts(EvalTestPositions).size(), 28u);
    EXPECT_STREQ(EvalTestPositions[28], "");
    EXPECT_EQ(Texts(ProfilePositions).size(), 65u);
    EXPECT_STREQ(ProfilePositions[65], "");
}

TEST_F(GameTest, EveryBuiltInPositionIsASoundSetUpWithNothingDropped) {
    for (const char* const* list : {EvalTestPositions, ProfilePositions}) {
        for (const char* fen : Texts(list)) {
            Position pos(fen);
            const uint32_t castle = pos.castle;
            const uint32_t ep = pos.ep;
            const uint64_t key = pos.code;
            EXPECT_TRUE(pos.ValidateSetup()) << fen;
            EXPECT_EQ(pos.castle, castle) << fen;
            EXPECT_EQ(pos.ep, ep) << fen;
            EXPECT_EQ(pos.code, key) << fen;
            EXPECT_EQ(game->SetPosition(fen), 0) << fen;
        }
    }
    // The lists do carry rights and en-passant squares to keep.
    EXPECT_EQ(Position(ProfilePositions[0]).castle, 15u);
    EXPECT_NE(Position(ProfilePositions[9]).ep, 0u);
    EXPECT_NE(Position(ProfilePositions[46]).ep, 0u);
}

TEST_F(GameTest, EvalTestPrintsEachPositionsStaticScoreFromWhitesView) {
    testing::internal::CaptureStdout();
    RunEvalTest(*game);
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    const std::vector<const char*> fens = Texts(EvalTestPositions);
    ASSERT_EQ(lines.size(), fens.size());
    bool someBlackToMove = false;
    for (size_t i = 0; i < fens.size(); ++i) {
        Position pos(fens[i]);
        ASSERT_TRUE(pos.ValidateSetup());
        someBlackToMove |= pos.side == Black;
        // Sign +1 whichever side is to move.
        const std::string expected =
            "eval(" + std::to_string(i + 1) + ")=" + std::to_string(evaluation.Evaluate(1, &pos));
        EXPECT_EQ(lines[i], expected) << fens[i];
    }
    EXPECT_TRUE(someBlackToMove);
    // The game is left at the last position, out of the start position's game.
    EXPECT_EQ(game->pos.code, Position(fens.back()).code);
    EXPECT_FALSE(game->BeganAtStart());
    EXPECT_EQ(game->ply, 0);
}

TEST_F(GameTest, ProfileNamesEachPositionBeforeItsSearch) {
    inOut.maxDepth = 2;  // one iteration each: quick and deterministic
    testing::internal::CaptureStdout();
    RunProfile(*game, 0);
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 65u);
    for (int32_t i = 0; i < 65; ++i) EXPECT_EQ(lines[i], "Position " + std::to_string(i));
    // The search's choice is not played.
    EXPECT_EQ(game->pos.code, Position(ProfilePositions[64]).code);
    EXPECT_EQ(game->ply, 0);
}

TEST_F(GameTest, ProfileSearchesEachPositionWithTheDepthLimitOfSd) {
    // With thinking output on, each search prints its lines after its
    // position's name; three iterations at the minimum depth of output.
    inOut.maxDepth = 4;
    inOut.minOut = 1;
    inOut.post = 1;
    testing::internal::CaptureStdout();
    RunProfile(*game, 0);
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    inOut.minOut = 4;
    int32_t next = 0;
    int32_t linesAfterName = 0;
    for (const std::string& line : lines) {
        if (line.rfind("Position ", 0) == 0) {
            if (next > 0) {
                EXPECT_GT(linesAfterName, 0) << "no thinking line for position " << next - 1;
            }
            EXPECT_EQ(line, "Position " + std::to_string(next));
            ++next;
            linesAfterName = 0;
        } else {
            ASSERT_GT(next, 0) << "output before the first position: " << line;
            ++linesAfterName;
            // No iteration reaches the limit of the "sd" setting.
            int32_t depth = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "%d", &depth), 1) << line;
            EXPECT_GE(depth, 1) << line;
            EXPECT_LE(depth, 3) << line;
        }
    }
    EXPECT_EQ(next, 65);
    EXPECT_GT(linesAfterName, 0);
}

}  // namespace
