// Whole searches: mates and stalemates, draws inside the tree, the per-ply
// limit, and that a search leaves the game's data exactly as it found them.

#include <cstdlib>
#include <string>
#include <vector>

#include "search_support.h"

namespace {

using search_support::MoveText;
using search_support::ParseMove;
using search_support::PushKey;
using search_support::SamePosition;

class SearchTest : public search_support::SearchFixture {
protected:
    // Searches and checks that the position and the repetition list come
    // back unchanged.
    void SearchAndCheck(int32_t maxDepth, int32_t fifty = 0) {
        const Position before = pos;
        const RepetitionList listBefore = repetitions;
        RunSearch(maxDepth, fifty);
        EXPECT_TRUE(SamePosition(pos, before));
        ASSERT_EQ(repetitions.length, listBefore.length);
        for (int32_t i = 0; i < repetitions.length; ++i) {
            EXPECT_EQ(repetitions.keys[i], listBefore.keys[i]);
            EXPECT_EQ(repetitions.irreversible[i], listBefore.irreversible[i]);
        }
        EXPECT_EQ(tree->fifty, fifty);
        EXPECT_EQ(tree->rootPly, 0);
        EXPECT_EQ(tree->pos, &pos);
    }

    // One interior node searched directly at the given ply.
    int32_t SearchNode(int32_t ply, int32_t depth, int32_t flags, int32_t fifty, MoveCode* line) {
        // A game part that does not hold the node's own key.
        repetitions.length = 0;
        PushKey(repetitions, 0x1111, 1);
        tree->Setup(&pos, &repetitions, 0, 0, 0, 0, 0);
        tree->depth = 1;
        for (PlyRecord& record : tree->plies) record = PlyRecord{};
        const int32_t sign = pos.side == White ? 1 : -1;
        return tree->Search(sign, depth, -InfiniteScore, InfiniteScore, flags, fifty, ply, line);
    }
};

TEST_F(SearchTest, CheckmatedRootScoresMinusMateWithTagThreeAndPrintsNothing) {
    inOut.post = 1;
    SetPosition("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    testing::internal::CaptureStdout();
    SearchAndCheck(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(tree->score, -99999);
    EXPECT_EQ(tree->bestMove, 0x03ff);
    EXPECT_EQ(tree->depth, 2);  // the mate score ends the search after iteration 1
}

TEST_F(SearchTest, StalemateRootScoresZeroWithTagFour) {
    inOut.post = 1;
    SetPosition("k7/8/1QK5/8/8/8/8/8 b - - 0 1");
    testing::internal::CaptureStdout();
    SearchAndCheck(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(tree->score, 0);
    EXPECT_EQ(tree->bestMove, 0x04ff);
}

struct MateCase {
    const char* fen;
    const char* firstMove;
    int32_t matedAtPly;
};

TEST_F(SearchTest, FindsMatesAndStopsByItself) {
    const MateCase cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", 1},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 0 1", "f3f7", 1},
        {"1k6/8/1K6/8/8/8/8/7R w - - 0 1", "h1h8", 1},
        {"6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", "g2g1", 3},
        {"r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - - 1 1", "d5d8", 3},
        {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "f6a6", 5},
        {"2r3k1/p4p2/3Rp2p/1p2P1pK/8/1P4P1/P3Q2P/1q6 b - - 0 1", "b1g6", 5},
    };
    for (const MateCase& c : cases) {
        SetPosition(c.fen);
        SearchAndCheck(12);
        EXPECT_EQ(MoveText(pos, tree->bestMove), c.firstMove) << c.fen;
        EXPECT_EQ(tree->score, MateScore - c.matedAtPly) << c.fen;
        EXPECT_LE(tree->depth, c.matedAtPly + 2) << c.fen;  // ended on the mate score
    }
}

TEST_F(SearchTest, SingleLegalMoveEndsTheSearchInNormalModeOnly) {
    SetPosition("k7/8/8/8/8/8/8/1R5K b - - 0 1");
    inOut.mode = NormalMode;
    tree->Setup(&pos, &repetitions, 0, 0, 100000000, 30, 0);
    tree->IterativeDeepening();
    EXPECT_EQ(MoveText(pos, tree->bestMove), "a8a7");
    EXPECT_TRUE(tree->stop.IsSet());
    EXPECT_EQ(tree->depth, 5);  // iterations 1 to 4, then the flag counts

    SetPosition("k7/8/8/8/8/8/8/1R5K b - - 0 1");
    inOut.mode = AnalysisMode;
    SearchAndCheck(7);
    EXPECT_EQ(MoveText(pos, tree->bestMove), "a8a7");
    EXPECT_FALSE(tree->stop.IsSet());
    EXPECT_EQ(tree->depth, 7);  // every iteration up to the limit
}

TEST_F(SearchTest, MaxDepthOneOrLessRunsNoIteration) {
    SetPosition(StartFen);
    tree->bestMove = 0x1234;
    RunSearch(1, 0, 77);
    EXPECT_EQ(tree->bestMove, 0x1234);
    EXPECT_EQ(tree->score, 77);
    EXPECT_EQ(tree->nodes, 0u);
}

struct RepetitionCase {
    int32_t ply;
    int32_t earlier;    // occurrences of the node's key before it
    int32_t prevFlags;  // flags of the move that led to the node
    bool draw;
};

TEST_F(SearchTest, RepetitionDrawsNearAndFarFromTheRoot) {
    const RepetitionCase cases[] = {
        {1, 1, 0, false}, {2, 1, 0, false}, {3, 1, 0, false},  // near the root: a third occurrence only
        {1, 2, 0, true},  {3, 2, 0, true},
        {4, 1, 0, true},  {7, 1, 0, true},  {12, 2, 0, true},  // deeper: one earlier occurrence
        {4, 1, FlagCapture, false}, {2, 2, FlagPawnMove, false},  // reached by an irreversible move
        {5, 1, FlagCastling, false},
        {4, 0, 0, false},
    };
    for (const RepetitionCase& c : cases) {
        SetPosition("4k3/8/8/8/8/8/8/Q3K3 w - - 0 1");
        const uint64_t key = pos.code;
        repetitions.length = 0;
        PushKey(repetitions, 0x1111, 1);
        for (int32_t i = 0; i < c.earlier; ++i) {
            PushKey(repetitions, key, 0);
            PushKey(repetitions, 0x2222 + static_cast<uint64_t>(i), 0);
        }
        const int32_t lengthBefore = repetitions.length;
        MoveCode line[MaxPly];
        line[0] = 0x1234;
        tree->Setup(&pos, &repetitions, 0, 0, 0, 0, 0);
        tree->depth = 1;
        for (PlyRecord& record : tree->plies) record = PlyRecord{};
        tree->plies[c.ply - 1].flags = c.prevFlags;
        const int32_t result = tree->Search(1, 2, -InfiniteScore, InfiniteScore, DrawTests | CollectPv, 0,
                                            c.ply, line);
        if (c.draw) {
            EXPECT_EQ(result, 0) << "ply " << c.ply << " earlier " << c.earlier;
            EXPECT_EQ(line[0], ClosePv(PvTagRepetition));
        } else {
            EXPECT_GT(result, 500) << "ply " << c.ply << " earlier " << c.earlier;
        }
        EXPECT_EQ(repetitions.length, lengthBefore);
    }
}

TEST_F(SearchTest, FiftyMoveCounterDrawsFromOneHundredOn) {
    struct FiftyCase {
        int32_t counter;
        int32_t flags;
        bool draw;
    };
    const FiftyCase cases[] = {
        {98, DrawTests, false}, {100, DrawTests, true}, {101, DrawTests, true}, {180, DrawTests, true},
        {100, Extensions, false},  // without draw tests the counter is not looked at
    };
    for (const FiftyCase& c : cases) {
        SetPosition("4k3/8/8/8/8/8/8/Q3K3 w - - 0 1");
        MoveCode line[MaxPly];
        line[0] = 0x1234;
        // Depth 1: the children, one move further, go to the quiescence search.
        const int32_t result = SearchNode(1, 1, c.flags, c.counter, line);
        if (c.draw) {
            EXPECT_EQ(result, 0) << c.counter;
            EXPECT_EQ(line[0], ClosePv(PvTagFifty));
        } else {
            EXPECT_GT(result, 500) << c.counter;
        }
        EXPECT_EQ(repetitions.length, 1);
    }
}

TEST_F(SearchTest, CheckExtensionStopsAtPlyThirtyTwo) {
    // The side to move is in check: at ply 31 a depth-0 node becomes a
    // full-width node, at ply 32 it goes straight to the quiescence search.
    SetPosition("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1");
    MoveCode line[MaxPly];
    SearchNode(31, 0, DrawTests | Extensions, 0, line);
    EXPECT_GE(tree->nodes, 1u);
    SetPosition("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1");
    SearchNode(32, 0, DrawTests | Extensions, 0, line);
    EXPECT_EQ(tree->nodes, 0u);
    EXPECT_EQ(line[0], ClosePv(PvTagQuiesce));
}

TEST_F(SearchTest, NodeAtTheLastStoredPlyIsSearchedAsDepthZero) {
    SetPosition(StartFen);
    MoveCode line[MaxPly];
    SearchNode(MaxPly - 1, 6, DrawTests | CollectPv | Extensions, 0, line);
    EXPECT_EQ(tree->nodes, 0u);
    EXPECT_GT(tree->qnodes, 0u);
    EXPECT_EQ(line[0], ClosePv(PvTagQuiesce));

    SetPosition(StartFen);
    SearchNode(MaxPly - 2, 3, DrawTests | CollectPv | Extensions, 0, line);
    EXPECT_GT(tree->nodes, 1u);
    EXPECT_FALSE(IsNoMove(line[0]));
    EXPECT_TRUE(IsNoMove(line[1]));  // the child at the last ply closes the line
}

TEST_F(SearchTest, CheckmateInsideTheTreeScoresByPly) {
    SetPosition("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    MoveCode line[MaxPly];
    EXPECT_EQ(SearchNode(7, 1, DrawTests | Extensions, 0, line), 7 - MateScore);
    EXPECT_EQ(line[0], ClosePv(PvTagMate));
    const HashEntry* entry = hashTable->Probe(static_cast<uint32_t>(pos.code), static_cast<uint32_t>(pos.code >> 32), 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Bound(), ExactBound);
    EXPECT_EQ(entry->Depth(), 63);
    EXPECT_EQ(entry->Move(), NoMove);
    EXPECT_EQ(entry->score, 7 - MateScore);

    SetPosition("k7/8/1QK5/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(SearchNode(5, 1, DrawTests | Extensions, 0, line), 0);
    EXPECT_EQ(line[0], ClosePv(PvTagStalemate));
}

TEST_F(SearchTest, SearchesLeaveTheGameDataAsTheyFoundThem) {
    // Positions with castling, en passant, promotions and a long game part
    // of the repetition list.
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "4k3/1P6/8/8/8/8/6p1/4K3 b - - 0 1",
    };
    for (const char* fen : fens) {
        SetPosition(fen);
        for (int32_t i = 0; i < 30; ++i) PushKey(repetitions, 0x9999 + static_cast<uint64_t>(i), 0);
        PushKey(repetitions, pos.code, 0);
        SearchAndCheck(5, 12);
        EXPECT_FALSE(IsNoMove(tree->bestMove)) << fen;
    }
}

TEST_F(SearchTest, ExactRootEntryAnswersEveryIterationAtOnce) {
    SetPosition(StartFen);
    const MoveCode e4 = ParseMove(pos, "e2e4");
    hashTable->Store(static_cast<uint32_t>(pos.code), static_cast<uint32_t>(pos.code >> 32), 10, 123, e4,
                     ExactBound, 0);
    RunSearch(5);
    EXPECT_EQ(tree->bestMove, e4);
    EXPECT_EQ(tree->score, 123);
    // Iteration 1 fails high in the window around 0 and answers in the
    // wider one; iterations 2 to 4 answer at once.
    EXPECT_EQ(tree->nodes, 5u);
    EXPECT_EQ(tree->qnodes, 0u);
}

}  // namespace
