// Exchange evaluation, the picker's stages and the history and killer
// tables.

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/test_positions.h"
#include "search_support.h"

namespace {

using search_support::GeneratedMoves;
using search_support::InitGlobals;
using search_support::MoveText;
using search_support::ParseMove;

// One series of captures on a square, counted in pawns. firstGain is what the first move wins, and
// pieceOnSquare is the value of the piece then standing there, open to recapture. own and enemy
// pack the further attackers into 16 bits; the rows use 0x4000 for one pawn and 0x8000 for two.
struct ExchangeCase {
    const char* what;
    int16_t firstGain;
    int32_t pieceOnSquare;
    uint16_t own;
    uint16_t enemy;
    int16_t expected;
};

// Either side may stop when going on would cost more than it brings, so the result is not the
// plain sum of all captures. After rook takes rook the queen could win 5 back but would then be
// lost for 9, so the score stays 5.
TEST(ExchangeScore, SwapListExamples) {
    // A queen promotion gains 8, the queen's 9 less the pawn's 1, and puts 9 at risk: 8 - 9 = -1
    // if a rook defends the square. The king recaptures only when no second attacker is behind: 3
    // - 1 = 2 without one, 3 with one.
    const ExchangeCase cases[] = {
        {"pawn takes a knight defended by a pawn", 3, 1, 0, 0x4000, 2},
        {"queen takes a rook defended by a pawn", 5, 9, 0, 0x4000, -4},
        {"rook takes an undefended bishop", 3, 5, 0, 0, 3},
        {"queen takes an undefended pawn with help", 1, 9, 0x20, 0, 1},
        {"only the king recaptures, nothing behind the capturer", 3, 1, 0, 1, 2},
        {"the king may not recapture into a second attacker", 3, 1, 0x200, 1, 3},
        {"knight takes a pawn, defended once, supported once", 1, 3, 0x200, 0x4000, -1},
        {"rook takes a rook; queen recaptures; rook retakes", 5, 5, 0x20, 2, 5},
        {"knight takes a knight, bishop recaptures, pawn retakes", 3, 3, 0x4000, 0x200, 3},
        {"pawn takes a pawn defended by two pawns, supported by a rook", 1, 1, 0x20, 0x8000, 0},
        {"queen promotion onto an empty square, undefended", 8, 9, 0, 0, 8},
        {"queen promotion onto a square a rook defends", 8, 9, 0, 0x20, -1},
        {"en passant, defended by a pawn", 1, 1, 0, 0x4000, 0},
    };
    for (const ExchangeCase& c : cases) {
        EXPECT_EQ(SearchTree::ExchangeScore(c.firstGain, c.pieceOnSquare, c.own, c.enemy), c.expected)
            << c.what;
    }
}

// The staged picker at one node, with the moves it hands out.
class PickerFixture : public search_support::SearchFixture {
protected:
    // stage is what NextMove returned, state is picker.stage after that call. They differ for
    // killers, where the picker has already moved on: 4 comes with state 5, and 7 with state 8.
    struct Handed {
        MoveCode move;
        int32_t stage;
        int32_t state;
    };

    // Runs the picker of one ply to its end without making any move, so pos still fits later
    // lookups by text. Killers and history are used as the caller left them, and the entry must
    // stay alive during the call.
    std::vector<Handed> Drain(int32_t ply, const HashEntry* entry = nullptr) {
        tree->pos = &pos;
        PickerState& picker = tree->pickers[ply];
        // Without this reset a picker that has finished would keep returning 0 and the list would
        // be empty.
        picker.stage = 0;
        picker.ttEntry = entry;
        picker.checkKind = pos.InCheck(static_cast<int32_t>(pos.side));
        std::vector<Handed> out;
        MoveCode move = NoMove;
        // Bounds the run, so a picker that never reports its end causes failed checks instead of a
        // hang.
        for (int32_t guard = 0; guard < 1000; ++guard) {
            const int32_t stage = tree->NextMove(move, ply);
            if (stage == 0) break;
            out.push_back({move, stage, picker.stage});
        }
        finalState = picker.stage;
        return out;
    }

    int32_t StageOf(const std::vector<Handed>& handed, const char* text) {
        const MoveCode move = ParseMove(pos, text);
        for (const Handed& h : handed) {
            if (h.move == move) return h.stage;
        }
        return -1;
    }

    int32_t IndexOf(const std::vector<Handed>& handed, const char* text) {
        const MoveCode move = ParseMove(pos, text);
        for (size_t i = 0; i < handed.size(); ++i) {
            if (handed[i].move == move) return static_cast<int32_t>(i);
        }
        return -1;
    }

    // Puts the move into the upper 16 bits of info with the bound below it. The tests hand the
    // entry's address straight to the picker, so no table lookup has to find it.
    static HashEntry EntryWithMove(MoveCode move) {
        HashEntry entry{};
        entry.info = (static_cast<uint32_t>(move) << 16) | ExactBound;
        return entry;
    }

    int32_t finalState = 0;
};

// No capture is possible and no killer is set, so all 16 pawn moves and 4 knight moves must come
// from the quiet stage, 9. The finished state, 11, is distinct from it.
TEST_F(PickerFixture, StartPositionGivesEveryMoveOnceAsQuietMoves) {
    SetPosition(StartFen);
    const auto handed = Drain(0);
    ASSERT_EQ(handed.size(), 20u);
    std::set<MoveCode> seen;
    for (const auto& h : handed) {
        EXPECT_EQ(h.stage, 9);
        EXPECT_EQ(h.state, 9);
        EXPECT_TRUE(seen.insert(h.move).second);
    }
    EXPECT_EQ(finalState, 11);
    MoveCode move = NoMove;
    EXPECT_EQ(tree->NextMove(move, 0), 0);  // stays done
}

// The tables have been cleared, so all twenty moves score the same. Choosing the best must then
// take the first of equals; taking the last would reverse the order.
TEST_F(PickerFixture, EqualQuietScoresComeInGenerationOrder) {
    SetPosition(StartFen);
    const auto handed = Drain(0);
    const std::vector<MoveCode> generated = GeneratedMoves(pos);
    ASSERT_EQ(handed.size(), generated.size());
    for (size_t i = 0; i < generated.size(); ++i) EXPECT_EQ(handed[i].move, generated[i]) << i;
}

TEST_F(PickerFixture, CapturesAreClassifiedByExchange) {
    // c4xd5 wins a knight for a pawn; Qxd5 loses the queen to the e6 pawn
    // and comes after every quiet move.
    SetPosition("4k3/3r4/4p3/3n4/2P5/8/8/3QK3 w - - 0 1");
    auto handed = Drain(2);
    EXPECT_EQ(IndexOf(handed, "c4d5"), 0);
    EXPECT_EQ(StageOf(handed, "c4d5"), 2);
    // 3 for the knight less 9 for the queen is -6, and losing captures wait for stage 10.
    EXPECT_EQ(StageOf(handed, "d1d5"), 10);
    EXPECT_EQ(handed.back().move, ParseMove(pos, "d1d5"));
    EXPECT_EQ(StageOf(handed, "d1d2"), 9);

    // A knight takes a knight that a pawn defends: an even trade, after the
    // free pawn on e6.
    SetPosition("4k3/8/4p3/3n4/5N2/8/8/4K3 w - - 0 1");
    handed = Drain(2);
    EXPECT_EQ(StageOf(handed, "f4e6"), 2);
    // 3 - 3 = 0 neither wins nor loses, which gives stage 5, behind the undefended pawn in stage
    // 2.
    EXPECT_EQ(StageOf(handed, "f4d5"), 5);
    EXPECT_EQ(IndexOf(handed, "f4e6"), 0);
    EXPECT_EQ(IndexOf(handed, "f4d5"), 1);
}

// Three target squares times three lesser pieces make nine underpromotions. They come at the very
// end whatever they capture, even behind the losing queen promotion on b8.
TEST_F(PickerFixture, UnderPromotionsComeLastInGenerationOrder) {
    SetPosition("r1r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    const auto handed = Drain(2);
    EXPECT_EQ(StageOf(handed, "b7a8q"), 2);   // the rook on c8 recaptures, the pawn's queen was worth it
    EXPECT_EQ(StageOf(handed, "b7b8q"), 10);  // both rooks guard b8
    std::vector<std::string> tail;
    for (size_t i = handed.size() - 9; i < handed.size(); ++i) {
        EXPECT_EQ(handed[i].stage, 10);
        tail.push_back(MoveText(pos, handed[i].move));
    }
    // Every quiet move (the king's) comes before any losing capture.
    const int32_t firstLosing = IndexOf(handed, "b7b8q");
    for (int32_t i = 0; i < firstLosing; ++i) EXPECT_NE(handed[i].stage, 10);
    std::vector<std::string> underPromotions;
    for (const MoveCode move : GeneratedMoves(pos)) {
        if ((move & PromotionBit) != 0 && PromotedType(move) != Queen) underPromotions.push_back(MoveText(pos, move));
    }
    EXPECT_EQ(tail, underPromotions);
}

// Each move here has more than one source, and the earliest stage must win: d1d2 is in the entry
// and among the quiet moves, c4d5 in a killer slot and among the captures.
TEST_F(PickerFixture, TranspositionMoveAndKillersEachComeOnce) {
    SetPosition("4k3/3r4/4p3/3n4/2P5/8/8/3QK3 w - - 0 1");
    // Has to be at least 2, because the older killers are those of two plies before.
    const int32_t ply = 4;
    tree->killer1[White][ply] = ParseMove(pos, "c4d5");      // a capture: comes as a capture
    tree->killer2[White][ply] = ParseMove(pos, "e1e2");      // a quiet killer
    tree->killer1[White][ply - 2] = ParseMove(pos, "e1e2");  // the same again: not twice
    tree->killer2[White][ply - 2] = ParseMove(pos, "d1d3");
    const HashEntry entry = EntryWithMove(ParseMove(pos, "d1d2"));
    const auto handed = Drain(ply, &entry);

    ASSERT_GE(handed.size(), 4u);
    EXPECT_EQ(MoveText(pos, handed[0].move), "d1d2");
    EXPECT_EQ(handed[0].stage, 1);
    EXPECT_EQ(handed[0].state, 1);
    EXPECT_EQ(MoveText(pos, handed[1].move), "c4d5");
    EXPECT_EQ(handed[1].stage, 2);
    EXPECT_EQ(handed[1].state, 2);
    EXPECT_EQ(MoveText(pos, handed[2].move), "e1e2");
    EXPECT_EQ(handed[2].stage, 4);
    EXPECT_EQ(handed[2].state, 5);
    EXPECT_EQ(MoveText(pos, handed[3].move), "d1d3");
    EXPECT_EQ(handed[3].stage, 7);
    EXPECT_EQ(handed[3].state, 8);
    // A multiset, since a set would swallow the very duplicates being looked for.
    std::multiset<MoveCode> all;
    for (const auto& h : handed) all.insert(h.move);
    for (const char* text : {"d1d2", "c4d5", "e1e2", "d1d3"}) EXPECT_EQ(all.count(ParseMove(pos, text)), 1u) << text;
}

// A stored move that does not fit the position must be dropped without a stage 1 answer, and the
// same call has to go on to the captures rather than report the end.
TEST_F(PickerFixture, InvalidTranspositionMoveFallsThroughToCaptures) {
    SetPosition("4k3/3r4/4p3/3n4/2P5/8/8/3QK3 w - - 0 1");
    const HashEntry entry = EntryWithMove(ParseMove(pos, "c4c6"));  // no such pawn move
    tree->pos = &pos;
    PickerState& picker = tree->pickers[3];
    picker.stage = 0;
    picker.ttEntry = &entry;
    picker.checkKind = 0;
    MoveCode move = NoMove;
    EXPECT_EQ(tree->NextMove(move, 3), 2);
    EXPECT_EQ(MoveText(pos, move), "c4d5");
}

// Random tables and transposition moves over many positions: the picker
// hands out exactly the generated moves (plus accepted extras in check),
// each once, in stage order, and never the older killers at plies 0 and 1.
TEST_F(PickerFixture, NoMoveTwiceNoneLostStagesInOrder) {
    std::mt19937 random(12345);
    // Maps a returned stage to its place in the order. 8 occurs only as an internal state, so it
    // has no place, and 9 ranks 8 and 10 ranks 9.
    const int32_t stageRank[11] = {0, 1, 2, 3, 4, 5, 6, 7, -1, 8, 9};
    int32_t positionsInCheck = 0;
    for (int32_t p = 0; ProfilePositions[p][0] != '\0'; ++p) {
        SetPosition(ProfilePositions[p]);
        // The position itself and a few reached from it by random play.
        std::vector<Position> positions{pos};
        Position walker = pos;
        for (int32_t step = 0; step < 12; ++step) {
            const std::vector<MoveCode> moves = GeneratedMoves(walker);
            std::vector<MoveCode> legal;
            for (const MoveCode m : moves) {
                UndoRecord r;
                r.move = m;
                walker.MakeMove(r);
                // MakeMove has switched the side, so side ^ 1 is the one that moved. If its king
                // is in check, the move was only pseudo-legal.
                if (!walker.InCheck(static_cast<int32_t>(walker.side ^ 1))) legal.push_back(m);
                walker.UnmakeMove(r);
            }
            if (legal.empty()) break;
            UndoRecord r;
            r.move = legal[random() % legal.size()];
            walker.MakeMove(r);
            if (step % 3 == 2 || walker.InCheck(static_cast<int32_t>(walker.side))) positions.push_back(walker);
        }
        for (Position& position : positions) {
            pos = position;
            const int32_t checkKind = pos.InCheck(static_cast<int32_t>(pos.side));
            if (checkKind != 0) ++positionsInCheck;
            const std::vector<MoveCode> all = GeneratedMoves(pos);  // evasions when in check
            MoveCode pseudo[MaxMoves];
            // Check kind 0 turns the evasion filter off. In check this list can be wider than all,
            // and it limits what the entry and the killers may add.
            const int32_t pseudoCount = pos.GenerateMoves(pseudo, 0);
            const std::set<MoveCode> pseudoSet(pseudo, pseudo + pseudoCount);
            MoveCode other[MaxMoves];
            const int32_t otherCount = Position(ProfilePositions[(p + 1) % 65]).GenerateMoves(other, 0);
            // Mixes empty, fitting, filtered-out and foreign moves. all may be empty in check,
            // hence the test before the remainder; the other two lists must hold at least one
            // move.
            auto candidate = [&]() -> MoveCode {
                switch (random() % 4) {
                    case 0: return NoMove;
                    case 1: return all.empty() ? NoMove : all[random() % all.size()];
                    case 2: return pseudo[random() % pseudoCount];
                    default: return other[random() % otherCount];  // often invalid here
                }
            };
            // Plies 0 and 1 have no ply two before them, 2 is the first that does, and 7 lies
            // deeper.
            for (const int32_t ply : {0, 1, 2, 7}) {
                for (int32_t side = 0; side < 2; ++side) {
                    for (int32_t k = 0; k < MaxPly; ++k) {
                        // As the history update keeps them: two killers
                        // differ unless both are empty.
                        tree->killer1[side][k] = candidate();
                        tree->killer2[side][k] = candidate();
                        if (tree->killer2[side][k] == tree->killer1[side][k]) tree->killer2[side][k] = NoMove;
                    }
                }
                const HashEntry entry = EntryWithMove(candidate());
                const auto handed = Drain(ply, random() % 2 ? &entry : nullptr);

                std::set<MoveCode> seen;
                int32_t lastRank = 0;
                for (const auto& h : handed) {
                    EXPECT_TRUE(seen.insert(h.move).second) << ProfilePositions[p] << " twice: " << MoveText(pos, h.move);
                    EXPECT_TRUE(pseudoSet.count(h.move)) << "not a move: " << MoveText(pos, h.move);
                    // Ends the test on a bad stage, because the value is used next as an index
                    // into stageRank.
                    ASSERT_TRUE(h.stage >= 1 && h.stage <= 10 && h.stage != 8);
                    EXPECT_GE(stageRank[h.stage], lastRank);
                    lastRank = stageRank[h.stage];
                    if (ply < 2) {
                        EXPECT_TRUE(h.stage != 6 && h.stage != 7);
                    }
                }
                for (const MoveCode m : all) EXPECT_TRUE(seen.count(m)) << "lost: " << MoveText(pos, m);
                for (const auto& h : handed) {
                    const bool generated = std::find(all.begin(), all.end(), h.move) != all.end();
                    // Only the transposition move and killers skip the check filter.
                    if (!generated) {
                        // Out of check, all equals the unfiltered list, so there can be no extra
                        // move. In check, stages 2, 5, 9 and 10 draw on the filtered lists and may
                        // not yield one either.
                        EXPECT_TRUE(checkKind != 0 && h.stage != 2 && h.stage != 5 && h.stage != 9 && h.stage != 10);
                    }
                }
                EXPECT_EQ(finalState, 11);
            }
        }
    }
    // With too few checks among the samples, the evasion rules above would pass almost untested.
    EXPECT_GT(positionsInCheck, 10);
}

TEST_F(PickerFixture, InCheckOnlyEvasionsAndKingMovesComeFromTheLists) {
    // Check from the bishop on b4: c2c3 blocks, the rooks may step onto the
    // rays; no other rook or pawn move is handed out.
    SetPosition("4k3/8/8/8/1b6/8/2P4P/R3K2R w KQ - 0 1");
    const auto handed = Drain(2);
    std::set<std::string> texts;
    for (const auto& h : handed) texts.insert(MoveText(pos, h.move));
    EXPECT_TRUE(texts.count("c2c3"));
    EXPECT_TRUE(texts.count("e1f1"));
    EXPECT_FALSE(texts.count("h2h3"));
    // The castling right and the empty squares f1 and g1 are there; only the check rules it out.
    EXPECT_FALSE(texts.count("e1g1"));
    EXPECT_FALSE(texts.count("a1b1"));
}

TEST_F(PickerFixture, UpdateHistoryTrainsTheTablesAndSaturates) {
    SetPosition(StartFen);
    tree->pos = &pos;
    const MoveCode e4 = ParseMove(pos, "e2e4");
    const MoveCode nf3 = ParseMove(pos, "g1f3");
    // Each update adds the depth squared over 4, rounded down: 25 / 4 = 6, then 9 / 4 = 2 makes 8.
    // The knight move at depth 2 gets 4 / 4 = 1.
    tree->UpdateHistory(e4, 5, 6);
    EXPECT_EQ(tree->history[White][Pawn][E4], 6);  // 25 / 4
    EXPECT_EQ(tree->killer1[White][6], e4);
    EXPECT_EQ(tree->killer2[White][6], NoMove);
    tree->UpdateHistory(e4, 3, 6);
    EXPECT_EQ(tree->history[White][Pawn][E4], 8);
    EXPECT_EQ(tree->killer2[White][6], NoMove);  // already killer1: unchanged
    // A new killer takes the first slot and pushes the old one into the second.
    tree->UpdateHistory(nf3, 2, 6);
    EXPECT_EQ(tree->killer1[White][6], nf3);
    EXPECT_EQ(tree->killer2[White][6], e4);
    EXPECT_EQ(tree->history[White][Knight][F3], 1);

    tree->UpdateHistory(NoMove, 9, 6);
    EXPECT_EQ(tree->killer1[White][6], nf3);

    // A long analysis: the score stops growing instead of wrapping.
    for (int32_t i = 0; i < 400000; ++i) tree->UpdateHistory(nf3, 63, 6);
    const int32_t top = tree->history[White][Knight][F3];
    EXPECT_GT(top, 1 << 27);
    tree->UpdateHistory(nf3, 63, 6);
    EXPECT_EQ(tree->history[White][Knight][F3], top);
    // The killers were stored for ply 6 and do not reach ply 0, so the history score alone puts
    // the knight move first.
    const auto handed = Drain(0);
    EXPECT_EQ(MoveText(pos, handed.front().move), "g1f3");
}

}  // namespace
