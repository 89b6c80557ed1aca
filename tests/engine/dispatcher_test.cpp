// Commands through the dispatcher that need no engine process: the perft
// command and the settings commands.

#include "engine/command_text.h"
#include "game_fixture.h"

namespace {

// Each test passes command lines to the dispatcher and checks either the printed text or the state
// left in inOut and game. The fixture builds a new Game for each test, but inOut is shared, and
// its set-up resets neither the ratings nor the clock.
class DispatcherTest : public GameTest {
protected:
    // Returns what one command printed. The capture ends before the return, so calls can follow
    // each other; gtest allows only one stdout capture at a time.
    std::string Run(const char* line) {
        testing::internal::CaptureStdout();
        inOut.Dispatch(line);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(DispatcherTest, PerftCountsLegalSequences) {
    // A null fen means the start position. Depth 0 and a missing depth both count the root as one
    // node. The last position is stalemate, so no sequence of three plies exists and the count is
    // 0.
    const struct {
        const char* fen;
        const char* line;
        // The trailing space ends the number, so "nodes=20 " cannot match a longer count such as
        // nodes=200.
        const char* count;
    } cases[] = {
        {nullptr, "perft 1\n", "nodes=20 "},
        {nullptr, "perft 2\n", "nodes=400 "},
        {nullptr, "perft 3\n", "nodes=8902 "},
        {nullptr, "perft 0\n", "nodes=1 "},
        {nullptr, "perft\n", "nodes=1 "},
        {nullptr, "perft", "nodes=1 "},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "perft 2\n", "nodes=2039 "},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "perft 3\n", "nodes=2812 "},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", "perft 3\n", "nodes=9467 "},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "perft 3\n", "nodes=0 "},
    };
    for (const auto& c : cases) {
        if (c.fen != nullptr) {
            SetUpFen(c.fen);
        } else {
            game->SetPosition(nullptr);
        }
        // Taken before the count so that the check after it shows the position came back
        // unchanged.
        const uint64_t key = game->pos.code;
        const std::string output = Run(c.line);
        // Searching backwards from index 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(output.rfind("Startintg perft...\n...", 0), 0u) << output;
        EXPECT_NE(output.find(c.count), std::string::npos) << c.line << output;
        EXPECT_EQ(output.substr(output.size() - 5), " sec\n");
        EXPECT_EQ(game->pos.code, key);
    }
}

TEST_F(DispatcherTest, PerftCountsBeyondThirtyTwoBits) {
    // Two bare kings: the count of each depth is small, but the counter is
    // 64 bits wide, so adding to a large count must not wrap.
    game->searchTree.pos = &game->pos;
    game->searchTree.nodes = 0xffffffffull;
    // Depth 0 adds one node: 0xffffffff + 1 gives 0x100000000, where a 32-bit counter would wrap
    // to 0.
    game->searchTree.PerftCount(0);
    EXPECT_EQ(game->searchTree.nodes, 0x100000000ull);
}

TEST_F(DispatcherTest, SettingsCommands) {
    // Row order matters, because settings carry over from one row to the next. "sd" stores its
    // number plus one, held within 2 to 64: 5 gives 6, 100 gives 64, -3 gives 2. "time 6000" is
    // scaled by ten to 60000, "st 10" by a thousand to 10000. "level 7" changes only the move
    // count, so the increment stays at the 300 set by "0.3" before it.
    const struct {
        const char* line;
        // A pointer to member lets one table check different settings; a command that sets two of
        // them appears in two rows.
        int32_t InOut::*field;
        int32_t value;
    } cases[] = {
        {"sd 5\n", &InOut::maxDepth, 6},      {"sd 63\n", &InOut::maxDepth, 64},
        {"sd 64\n", &InOut::maxDepth, 64},    {"sd 100\n", &InOut::maxDepth, 64},
        {"sd 1\n", &InOut::maxDepth, 2},      {"sd 0\n", &InOut::maxDepth, 2},
        {"sd -3\n", &InOut::maxDepth, 2},
        {"sd 5\n", &InOut::maxDepth, 6},      {"sd x\n", &InOut::maxDepth, 6},  // not a number: kept
        {"time 6000\n", &InOut::engineClock, 60000},
        {"time\n", &InOut::engineClock, 0},   {"time 99999999999\n", &InOut::engineClock, INT32_MAX},
        {"st 10\n", &InOut::engineClock, 10000},
        {"stop\n", &InOut::engineClock, 10000},  // "st" with no number: kept
        {"level 40 5 0\n", &InOut::movesPerControl, 40}, {"level 40 5 0\n", &InOut::increment, 0},
        {"level 0 2 12\n", &InOut::movesPerControl, 0},  {"level 0 2 12\n", &InOut::increment, 12000},
        {"level 0 5:30 1\n", &InOut::increment, 1000},   {"level 0 0:30 0.3\n", &InOut::increment, 300},
        {"level 7\n", &InOut::movesPerControl, 7},       {"level 7\n", &InOut::increment, 300},
        {"level 2147483647 5 0\n", &InOut::movesPerControl, MaxMovesPerControl},
        {"level 99999999999 5 0\n", &InOut::movesPerControl, MaxMovesPerControl},
        {"level x 5 4\n", &InOut::increment, 0},         // no move count: nothing read
        {"rating 2400 2200\n", &InOut::engineRating, 2400},
        {"rating 2400 2200\n", &InOut::opponentRating, 2200},
        {"hard\n", &InOut::ponder, 1},        {"easy\n", &InOut::ponder, 0},
        {"force\n", &InOut::mode, ForceMode}, {"force\n", &InOut::engineSide, NoSide},
        {"white\n", &InOut::engineSide, White}, {"black\n", &InOut::engineSide, Black},
        {"exit\n", &InOut::mode, NormalMode},
        {"new\n", &InOut::engineRating, -1},  {"new\n", &InOut::engineSide, Black},
    };
    for (const auto& c : cases) {
        Run(c.line);
        EXPECT_EQ(inOut.*(c.field), c.value) << c.line;
    }
    Run("nopost\n");
    EXPECT_EQ(inOut.post, 0);
    Run("post\n");
    EXPECT_EQ(inOut.post, 1);
    inOut.post = 0;
}

TEST_F(DispatcherTest, SetboardResetsRatingsAndKeepsForceMode) {
    const struct {
        const char* modeLine;
        int32_t mode;
    } cases[] = {{"force\n", ForceMode}, {"exit\n", NormalMode}, {"analyze\n", NormalMode}};
    for (const auto& c : cases) {
        Run(c.modeLine);
        // Set again in each round, so that the -1 values below can only come from "setboard".
        Run("rating 2400 2200\n");
        EXPECT_EQ(Run("setboard 4k3/8/8/8/8/8/8/4K3 b - - 0 1\n"), "") << c.modeLine;
        EXPECT_EQ(inOut.mode, c.mode) << c.modeLine;
        EXPECT_EQ(inOut.engineRating, -1);
        EXPECT_EQ(inOut.opponentRating, -1);
        // The start position has White to move, so Black here shows that the FEN was taken over.
        EXPECT_EQ(game->pos.side, static_cast<uint32_t>(Black));
        EXPECT_FALSE(game->BeganAtStart());
    }
    EXPECT_EQ(Run("setboard 8/8/8/8/8/8/8/8 w - - 0 1\n"), "tellusererror Illegal position\n");
    // "new" leaves force mode.
    Run("force\n");
    // The loop ended in normal mode, so "force" has to come first for this check to prove
    // anything.
    Run("new\n");
    EXPECT_EQ(inOut.mode, NormalMode);
}

}  // namespace
