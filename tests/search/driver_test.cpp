// The search driver: stop rules, aspiration windows, the thinking line and
// the repeatability of fixed-depth searches.

#include <cinttypes>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/test_positions.h"
#include "platform/clock.h"
#include "platform/thread.h"
#include "search_support.h"

namespace {

using search_support::MoveText;
using search_support::ParseMove;

struct RootCall {
    int32_t depth;
    int32_t alpha;
    int32_t beta;
    uint64_t nodeSum;
};

// What the root-search hook saw; the hook is a plain function.
std::vector<RootCall> rootCalls;
int32_t stopAtDepth = 0;
int32_t raiseBy = 0;

void RecordRootSearch(SearchTree& tree) {
    rootCalls.push_back({tree.depth, tree.windowAlpha, tree.windowBeta, tree.nodes + tree.qnodes});
    if (tree.depth == stopAtDepth) tree.stop.Set();
}

// Keeps the root's exact entry just beyond each window, so every window fails.
void PushScoreOutOfWindow(SearchTree& tree) {
    RecordRootSearch(tree);
    const uint32_t keyLow = static_cast<uint32_t>(tree.pos->code);
    const uint32_t keyHigh = static_cast<uint32_t>(tree.pos->code >> 32);
    HashEntry* entry = hashTable->Probe(keyLow, keyHigh, tree.rootPly);
    ASSERT_NE(entry, nullptr);
    entry->score = tree.windowBeta + raiseBy;
}

class DriverTest : public search_support::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        rootCalls.clear();
        stopAtDepth = 0;
    }
    void TearDown() override {
        tree->rootSearchHook = nullptr;
        SearchFixture::TearDown();
    }
};

TEST_F(DriverTest, StopDuringIterationTwoFinishesThreeAndAbandonsFour) {
    const char* fen = ProfilePositions[3];
    // Reference: iterations 1 to 3 undisturbed.
    SetPosition(fen);
    RunSearch(4);
    const MoveCode referenceMove = tree->bestMove;
    const int32_t referenceScore = tree->score;
    const uint64_t referenceNodes = tree->nodes + tree->qnodes;

    SetPosition(fen);
    inOut.post = 1;
    tree->rootSearchHook = RecordRootSearch;
    stopAtDepth = 2;
    testing::internal::CaptureStdout();
    RunSearch(30);
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(tree->depth, 5);  // iteration 4 was the last
    EXPECT_EQ(tree->bestMove, referenceMove);
    EXPECT_EQ(tree->score, referenceScore);
    int32_t callsAtFour = 0;
    for (const RootCall& call : rootCalls) {
        EXPECT_LE(call.depth, 4);
        if (call.depth == 4) {
            ++callsAtFour;
            // Iterations 2 and 3 ran exactly as without the flag.
            EXPECT_EQ(call.nodeSum, referenceNodes);
        }
    }
    EXPECT_EQ(callsAtFour, 1);  // the aspiration loop gives up at once
    // Nodes stop counting once the first poll of iteration 4 sees the flag:
    // at most one block of the node-sum bit.
    EXPECT_LE(tree->nodes + tree->qnodes, referenceNodes + 4096 + 64);
    EXPECT_EQ(output.find("\n   4 "), std::string::npos);
    EXPECT_NE(output.find("   3 "), std::string::npos);
}

TEST_F(DriverTest, StopFromAnotherThreadEndsAfterIterationFour) {
    SetPosition(ProfilePositions[10]);
    tree->Setup(&pos, &repetitions, 0, 0, 0, 64, 0);
    Thread thread;
    ASSERT_TRUE(thread.Start(SearchThreadMain, tree.get()));
    tree->stop.Set();
    ASSERT_TRUE(thread.Wait(WaitForever));
    EXPECT_EQ(tree->depth, 5);
    EXPECT_FALSE(IsNoMove(tree->bestMove));
}

TEST_F(DriverTest, AspirationWindowsWidenFourTimesThenOpenFully) {
    SetPosition(StartFen);
    const MoveCode e4 = ParseMove(pos, "e2e4");
    hashTable->Store(static_cast<uint32_t>(pos.code), static_cast<uint32_t>(pos.code >> 32), 20, 0, e4,
                     ExactBound, 0);
    raiseBy = 500;
    tree->rootSearchHook = PushScoreOutOfWindow;
    RunSearch(2);
    ASSERT_EQ(rootCalls.size(), 5u);
    const int32_t expected[5][2] = {
        {-33, 33}, {533 - 99, 533 + 99}, {1132 - 166, 1132 + 166}, {1798 - 266, 1798 + 266},
        {-InfiniteScore, InfiniteScore}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rootCalls[i].alpha, expected[i][0]) << i;
        EXPECT_EQ(rootCalls[i].beta, expected[i][1]) << i;
    }
    EXPECT_EQ(tree->score, InfiniteScore + 500);  // the full window's result stands
}

// "  %2d %7d %6d %8d  " then the moves, each followed by a blank, and the tag.
const std::regex ThinkingLine(
    R"(  [ 0-9][0-9] [ -]*[0-9]+ [ 0-9]*[0-9] [ 0-9]*[0-9]  ([a-h][1-8][a-h][1-8][qrbn]? )*(#| HASH| NULL| STALE| REP| EGTB)?)");

TEST_F(DriverTest, ThinkingLinesHaveTheirFixedColumnsAndWhitesView) {
    // Black to move, mating: the score prints from White's side.
    SetPosition("6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1");
    inOut.post = 1;
    testing::internal::CaptureStdout();
    RunSearch(8);
    const std::string output = testing::internal::GetCapturedStdout();
    std::istringstream lines(output);
    std::string line;
    int32_t count = 0;
    int32_t lastDepth = 0;
    int32_t lastScore = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(std::regex_match(line, ThinkingLine)) << "[" << line << "]";
        ASSERT_GE(line.size(), 30u);
        EXPECT_EQ(line.substr(0, 2), "  ");
        EXPECT_EQ(line[4], ' ');
        EXPECT_EQ(line[12], ' ');
        EXPECT_EQ(line[19], ' ');
        EXPECT_EQ(line.substr(28, 2), "  ");
        lastDepth = std::stoi(line.substr(2, 2));
        lastScore = std::stoi(line.substr(5, 7));
    }
    EXPECT_GT(count, 0);
    EXPECT_EQ(lastDepth, tree->depth - 1);
    EXPECT_EQ(lastScore, -tree->score);
    EXPECT_EQ(lastScore, -(MateScore - 3));
}

TEST_F(DriverTest, ThinkingLineExactTextWithCentisecondsAndMateTag) {
    SetPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    tree->Setup(&pos, &repetitions, 0, 0, 0, 2, 0);
    tree->depth = 1;
    tree->nodes = tree->qnodes = 0;
    tree->startTime = ElapsedMs() - 12345;  // the line shows 1234 cs, or a little more
    testing::internal::CaptureStdout();
    tree->SearchRoot(1, 1, -InfiniteScore, InfiniteScore, DrawTests | CollectPv | Extensions, 0);
    const std::string output = testing::internal::GetCapturedStdout();

    int32_t depth = 0;
    int32_t score = 0;
    int32_t centiseconds = 0;
    uint64_t nodeSum = 0;
    std::string last;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) last = line;
    ASSERT_EQ(std::sscanf(last.c_str(), "%d %d %d %" SCNu64, &depth, &score, &centiseconds, &nodeSum), 4) << output;
    EXPECT_GE(centiseconds, 1234);
    EXPECT_LT(centiseconds, 1234 + 60000);
    char expected[128];
    std::snprintf(expected, sizeof expected, "   1   99998 %6d %8" PRIu64 "  a1a8 #", centiseconds, nodeSum);
    EXPECT_EQ(last, expected);
    EXPECT_EQ(output.back(), '\n');
    EXPECT_EQ(tree->pvLine[0].move, ParseMove(pos, "a1a8"));
    EXPECT_EQ(tree->pvLine[1].move, ClosePv(PvTagMate));
}

TEST_F(DriverTest, MinOutHidesShallowLinesExceptMates) {
    SetPosition(StartFen);
    inOut.post = 1;
    inOut.minOut = 4;
    testing::internal::CaptureStdout();
    RunSearch(5);
    const std::string output = testing::internal::GetCapturedStdout();
    std::istringstream lines(output);
    int32_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.substr(0, 4), "   4") << line;
        ++count;
    }
    EXPECT_GT(count, 0);

    SetPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    testing::internal::CaptureStdout();
    RunSearch(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout().substr(0, 12), "   1   99998");
}

TEST_F(DriverTest, PostOffPrintsNothing) {
    SetPosition(ProfilePositions[0]);
    testing::internal::CaptureStdout();
    RunSearch(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

struct Anchor {
    int32_t position;   // index into ProfilePositions
    const char* move;
    int32_t score;
    uint64_t nodes;
    uint64_t qnodes;
};

// Fixed-depth searches from a cleared state are repeatable; the figures
// anchor the search's behaviour against unnoticed changes.
TEST_F(DriverTest, FixedDepthSearchesRepeatExactly) {
    const Anchor anchors[] = {
        {0, "e2e4", 25, 2000, 3893},
        {7, "b6c7", -212, 4751, 15543},
        {21, "d4c4", 289, 8123, 8168},
        {40, "d7e7", 109, 15306, 15739},
    };
    for (const Anchor& a : anchors) {
        SetPosition(ProfilePositions[a.position]);
        RunSearch(6);
        const MoveCode move = tree->bestMove;
        const int32_t score = tree->score;
        const uint64_t nodes = tree->nodes;
        const uint64_t qnodes = tree->qnodes;
        SetPosition(ProfilePositions[a.position]);
        RunSearch(6);
        EXPECT_EQ(tree->bestMove, move);
        EXPECT_EQ(tree->score, score);
        EXPECT_EQ(tree->nodes, nodes);
        EXPECT_EQ(tree->qnodes, qnodes);
        // The anchor figures change whenever the search, the move order or
        // the evaluation changes on purpose; then they are taken anew.
        EXPECT_EQ(MoveText(pos, move), a.move) << a.position;
        EXPECT_EQ(score, a.score) << a.position;
        EXPECT_EQ(nodes, a.nodes) << a.position;
        EXPECT_EQ(qnodes, a.qnodes) << a.position;
    }
}

}  // namespace
