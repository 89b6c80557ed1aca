// The quiescence search and its move list.

#include <string>
#include <vector>

#include "search/evaluation.h"
#include "search_support.h"

namespace {

using search_support::MoveText;
using search_support::PushKey;

class QuiesceTest : public search_support::SearchFixture {
protected:
    // Builds the move list without searching it. The generator takes the material balance from the
    // view of the side to move, in hundredths of a pawn: with White to move, one pawn against a
    // knight and two pawns is 100 x (1 - 5) = -400.
    std::vector<std::pair<std::string, int32_t>> QuiescenceMoves(int32_t alpha) {
        tree->Setup(&pos, nullptr, 0, 0, 0, 0, 0);
        MoveCode moves[MaxMoves];
        int32_t scores[MaxMoves];
        const int32_t sign = pos.side == White ? 1 : -1;
        const int32_t material = sign * 100 * (pos.wmaterial - pos.bmaterial + pos.wpmaterial - pos.bpmaterial);
        const int32_t count = tree->GenerateQuiescenceMoves(moves, scores, alpha, material);
        std::vector<std::pair<std::string, int32_t>> out;
        for (int32_t i = 0; i < count; ++i) out.emplace_back(MoveText(pos, moves[i]), scores[i]);
        return out;
    }
};

// Vectors compare in order, so this fixes the sequence as well as the scores. The lowest alpha
// filters nothing, and even losing queen promotions stay in, while lesser promotions and king
// moves do not appear.
TEST_F(QuiesceTest, OnlyQueenPromotionsAndScoresAreExchangeTimesHundred) {
    SetPosition("1r2k3/P1P5/8/8/8/8/8/4K3 w - - 0 1");
    const auto moves = QuiescenceMoves(-InfiniteScore);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"a7a8q", -100},  // the rook takes the new queen: 8 - 9
        {"a7b8q", 1300},  // 8 + the rook, nothing recaptures
        {"c7c8q", -100},
        {"c7b8q", 1300},
    };
    EXPECT_EQ(moves, expected);
}

// The cut works with a margin of 250 below alpha, and equality is enough to drop the capture.
TEST_F(QuiesceTest, CapturesThatCannotReachAlphaAreLeftOut) {
    // White's material is -400; taking the knight reaches -100.
    SetPosition("4k3/pp6/8/3n4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(QuiescenceMoves(0).size(), 1u);
    EXPECT_EQ(QuiescenceMoves(149).size(), 1u);  // 149 - 250 < -100
    EXPECT_EQ(QuiescenceMoves(150).size(), 0u);  // 150 - 250 >= -100
}

TEST_F(QuiesceTest, InCheckWithoutAnsweringCaptureStandsPat) {
    // White is checked by the rook; no capture answers it.
    SetPosition("4k3/8/8/8/8/8/r7/4K3 w - - 0 1");
    EXPECT_TRUE(QuiescenceMoves(-InfiniteScore).empty());
    tree->Setup(&pos, nullptr, 0, 0, 0, 0, 0);
    tree->qnodes = 0;
    const int32_t standPat = evaluation.Evaluate(1, &pos);
    EXPECT_EQ(tree->Quiesce(1, -InfiniteScore, InfiniteScore, 0), standPat);
    // With an empty list no child is searched, so only the node itself is counted.
    EXPECT_EQ(tree->qnodes, 1u);
}

TEST_F(QuiesceTest, ItsStoredEntryAnswersADepthZeroNode) {
    SetPosition("4k3/pp6/8/3n4/4P3/8/8/4K3 w - - 0 1");
    tree->Setup(&pos, &repetitions, 0, 0, 0, 0, 0);
    tree->depth = 1;
    const int32_t value = tree->Quiesce(1, -InfiniteScore, InfiniteScore, 0);
    const uint64_t qnodes = tree->qnodes;
    MoveCode line[MaxPly];
    for (PlyRecord& record : tree->plies) record = PlyRecord{};
    // The node's own key is replaced by a foreign one, so that a repetition draw cannot answer in
    // place of the hash entry.
    repetitions.length = 0;
    PushKey(repetitions, 0x1111, 1);
    EXPECT_EQ(tree->Search(1, 0, -InfiniteScore, InfiniteScore, DrawTests | CollectPv, 0, 1, line), value);
    EXPECT_EQ(line[0], ClosePv(PvTagHash));
    EXPECT_EQ(tree->qnodes, qnodes);  // no quiescence search ran
    EXPECT_EQ(repetitions.length, 1);
}

TEST_F(QuiesceTest, QuiescenceWinsTheHangingPiece) {
    SetPosition("4k3/pp6/8/3n4/4P3/8/8/4K3 w - - 0 1");
    tree->Setup(&pos, nullptr, 0, 0, 0, 0, 0);
    const int32_t standPat = evaluation.Evaluate(1, &pos);
    const int32_t value = tree->Quiesce(1, -InfiniteScore, InfiniteScore, 0);
    // Nothing retakes on d5, so the knight's 300 is won outright; asking for only 150 leaves room
    // for changes in the positional terms.
    EXPECT_GT(value, standPat + 150);
}

}  // namespace
