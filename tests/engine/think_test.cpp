// The time budget of a move, and what the engine plays when it cannot search.

#include <chrono>
#include <thread>

#include "engine/command_text.h"
#include "game_fixture.h"

namespace {

TEST_F(GameTest, BudgetIsAShareOfTheClockPlusMostOfTheIncrement) {
    const struct {
        int32_t movesPerControl;
        int32_t incrementMs;
        int32_t ply;
        int32_t clockMs;
        int32_t budgetMs;
    } cases[] = {
        {0, 0, 0, 60000, 1500},     {0, 0, 57, 60000, 1500},  // no moves per control: 40 to go
        {40, 0, 0, 60000, 1463},                               // 60000 / 41
        {40, 0, 78, 60000, 30000},                             // two moves to go
        {40, 0, 79, 60000, 30000},  {40, 0, 80, 60000, 1463},  // the next control
        {0, 2000, 0, 60000, 3100},                             // + 4/5 of 2000
        {0, 0, 0, 10000, 250},                                 // "st 10"
        {0, 0, 0, 0, 0},            {0, 0, 0, -400, -10},      // an empty clock: no wait
        {0, 300, 0, 30000, 990},    {-5, 0, 0, 60000, 1500},  // a negative count is no control
        {MaxMovesPerControl, 0, 0, 60000, 5},                  // the largest count "level" takes
    };
    for (const auto& c : cases) {
        inOut.movesPerControl = c.movesPerControl;
        inOut.increment = c.incrementMs;
        game->ply = c.ply;
        EXPECT_EQ(game->TimeForMove(c.clockMs), c.budgetMs)
            << c.movesPerControl << " " << c.incrementMs << " " << c.ply << " " << c.clockMs;
    }
    game->ply = 0;
}

TEST_F(GameTest, ThinkFindsTheMateAndStoresItsScoreTwice) {
    SetUpFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    MoveCode move = NoMove;
    game->Think(move, 10000, 64);
    char text[8] = "";
    game->pos.MoveToText(move, text);
    EXPECT_STREQ(text, "a1a8");
    EXPECT_GT(game->scores[0], MateBound);
    EXPECT_EQ(game->scores[1], game->scores[0]);
    EXPECT_EQ(game->ply, 0) << "thinking does not play the move";
}

TEST_F(GameTest, SearchWithoutIterationOrWithoutRoomGivesNoMove) {
    MoveCode move = 0;
    game->Think(move, 1000, 1);
    EXPECT_TRUE(IsNoMove(move)) << "the depth limit runs no iteration";

    game->ply = GameRecordSize - 1;
    game->scores[GameRecordSize - 1] = 5;
    move = 0;
    game->Think(move, 1000, 3);
    EXPECT_TRUE(IsNoMove(move)) << "no room for the two scores";
    EXPECT_EQ(game->scores[GameRecordSize - 1], 5);
    game->ply = 0;
}

TEST_F(GameTest, ZeroBudgetStillCompletesThreeIterations) {
    MoveCode move = NoMove;
    game->Think(move, 0, 64);
    EXPECT_FALSE(IsNoMove(move));
    EXPECT_GE(game->searchTree.depth, 3);
}

// Many rapid starts and stops, some at once, some a few milliseconds into the
// search: every stop joins the thread and leaves the game as it was.
TEST_F(GameTest, AnalysisAndPonderingStopOnRequest) {
    inOut.post = 0;
    for (int round = 0; round < 100; ++round) {
        const uint64_t start = game->pos.code;
        game->StartAnalysis(64);
        if (round % 3 != 0) std::this_thread::sleep_for(std::chrono::milliseconds(round % 7));
        game->StopThinking();
        EXPECT_FALSE(game->thread.IsRunning());
        EXPECT_EQ(game->pos.code, start);

        ASSERT_EQ(Play(round % 2 == 0 ? "e2e4" : "d2d4"), GameGoesOn);
        const uint64_t key = game->pos.code;
        game->StartPondering(64);
        if (round % 3 != 1) std::this_thread::sleep_for(std::chrono::milliseconds(round % 5));
        game->StopThinking();
        EXPECT_FALSE(game->thread.IsRunning());
        EXPECT_EQ(game->repetitions.length, 1) << "the ponder search left the list as it was";
        EXPECT_EQ(game->pos.code, key) << "and the position";
        game->Undo();
    }
}

// The first iterations always finish, even when the stop comes at once.
TEST_F(GameTest, StoppedAnalysisStillCompletesItsFirstIterations) {
    game->searchTree.bestMove = NoMove;
    game->StartAnalysis(3);
    game->StopThinking();
    EXPECT_FALSE(game->thread.IsRunning());
    EXPECT_FALSE(IsNoMove(game->searchTree.bestMove));
}

}  // namespace
