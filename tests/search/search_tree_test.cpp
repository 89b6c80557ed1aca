// Set-up of the search tree, the tags that close a line and the print-out of
// a line.

#include <cstdio>
#include <string>

#include "search/pv_text.h"
#include "search_support.h"

namespace {

using search_support::InitGlobals;
using search_support::ParseMove;
using search_support::SamePosition;

// Checks how a search tree is set up and cleared, how score constants and flags relate, and how a
// line of moves is closed, copied and printed. A line is a run of move codes ended by an entry
// that ClosePv builds from a tag, and the copying and printing tests depend on that entry to mark
// the end. Printed output goes to a temporary file, which ReadBack rewinds and returns as a string
// for exact comparison. Tests that parse moves or set up a tree call InitGlobals first.
std::string ReadBack(FILE* file) {
    std::string text;
    std::rewind(file);
    // The character stays an int until after the EOF test, so a 0xFF byte is not taken for the end
    // of the file.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    return text;
}

TEST(SearchTreeSetup, StoresInputsClearsStopAndKeepsResults) {
    InitGlobals();
    auto tree = std::make_unique<SearchTree>();
    Position pos;
    RepetitionList list;
    // Counters, best move and line get non-zero values here, so the later checks can tell keeping
    // them from clearing them. The stop flag is set for the opposite reason: Setup has to clear
    // it.
    tree->nodes = 1234;
    tree->qnodes = 5678;
    tree->bestMove = 0x1c0b;
    tree->pvLine[0].move = 0x1c0b;
    tree->pvLine[1].move = ClosePv(PvTagHash);
    tree->stop.Set();

    tree->Setup(&pos, &list, 17, 42, 1500, 9, -35);

    EXPECT_EQ(tree->pos, &pos);
    EXPECT_EQ(tree->repetitions, &list);
    EXPECT_EQ(tree->fifty, 17);
    EXPECT_EQ(tree->rootPly, 42);
    EXPECT_EQ(tree->timeBudget, 1500);
    EXPECT_EQ(tree->maxDepth, 9);
    EXPECT_EQ(tree->score, -35);
    EXPECT_FALSE(tree->stop.IsSet());
    EXPECT_EQ(tree->nodes, 1234u);
    EXPECT_EQ(tree->qnodes, 5678u);
    EXPECT_EQ(tree->bestMove, 0x1c0b);
    EXPECT_EQ(tree->pvLine[0].move, 0x1c0b);
    EXPECT_EQ(tree->pvLine[1].move, ClosePv(PvTagHash));
}

TEST(SearchTreeSetup, ResetTablesEmptiesKillersAndHistory) {
    InitGlobals();
    auto tree = std::make_unique<SearchTree>();
    Position pos;
    tree->pos = &pos;
    tree->UpdateHistory(ParseMove(pos, "e2e4"), 8, 3);
    tree->UpdateHistory(ParseMove(pos, "d2d4"), 8, 3);
    // The later move, d2d4, must hold the first killer slot at ply 3. These two assertions also
    // prove the tables hold something before the reset; otherwise a ResetTables that did nothing
    // could still pass.
    ASSERT_EQ(tree->killer1[White][3], ParseMove(pos, "d2d4"));
    ASSERT_NE(tree->history[White][Pawn][E4], 0);

    tree->ResetTables();
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t ply = 0; ply < MaxPly; ++ply) {
            EXPECT_EQ(tree->killer1[side][ply], NoMove);
            EXPECT_EQ(tree->killer2[side][ply], NoMove);
        }
        for (int32_t type = 0; type < 7; ++type) {
            for (int32_t square = 0; square < 64; ++square) EXPECT_EQ(tree->history[side][type][square], 0);
        }
    }
}

TEST(ScoreScale, MateScoresLieBeyondTheBound) {
    EXPECT_EQ(-MateScore, -99999);
    EXPECT_EQ(2 - MateScore, -99997);
    EXPECT_GT(MateScore - 63, MateBound);  // a mate at the deepest ply still counts
    EXPECT_EQ(MateBound, 49999);
    EXPECT_LT(MateScore, InfiniteScore);
    // The combined values 9 and 11 differ by 2, so CollectPv has to supply the bit worth 2, which
    // the other two flags leave clear.
    EXPECT_EQ(DrawTests | Extensions, 9);
    EXPECT_EQ(DrawTests | CollectPv | Extensions, 11);
}

// Every tag prints its text, and tags without one (quiescence, fifty-move
// draw, unknown) print nothing.
TEST(PvTags, PrintedTextOfEveryTag) {
    auto expected = [](int32_t tag) -> std::string {
        switch (tag) {
            case PvTagNullMove: return " NULL";
            case PvTagHash: return " HASH";
            case PvTagMate: return "#";
            case PvTagStalemate: return " STALE";
            case PvTagRepetition: return " REP";
            case PvTagEgtb: return " EGTB";
            default: return "";
        }
    };
    for (int32_t tag = 0; tag < 256; ++tag) {
        // A new file for each tag keeps the text of earlier tags out of the comparison.
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        inOut.PrintPvTag(file, ClosePv(tag));
        EXPECT_EQ(ReadBack(file), expected(tag)) << "tag " << tag;
        EXPECT_EQ(InOut::PvTagText(ClosePv(tag)), expected(tag)) << "tag " << tag;
        std::fclose(file);
    }
}

TEST(CopyPv, CopiesThroughTheClosingEntryAndPointsPastIt) {
    const MoveCode source[5] = {0x1c0b, 0x2409, ClosePv(PvTagRepetition), 0x1111, 0x2222};
    // The filler 7 shows where copying stops: two moves and the closing entry overwrite slots 0 to
    // 2, and slot 3 must still be 7.
    MoveCode destination[5] = {7, 7, 7, 7, 7};
    MoveCode* end = SearchTree::CopyPv(source, destination);
    EXPECT_EQ(end, destination + 3);
    EXPECT_EQ(destination[0], 0x1c0b);
    EXPECT_EQ(destination[1], 0x2409);
    EXPECT_EQ(destination[2], ClosePv(PvTagRepetition));
    EXPECT_EQ(destination[3], 7);

    // With the closing entry first, there is nothing after it to read, yet it must still be
    // copied, so the result is one past the start.
    const MoveCode closedAtOnce[1] = {ClosePv(PvTagMate)};
    EXPECT_EQ(SearchTree::CopyPv(closedAtOnce, destination), destination + 1);
}

// Expected text has a space after each move, followed by the tag's text. As " REP" brings its own
// leading space, two spaces appear before it, while "#" follows just one.
struct LineCase {
    const char* fen;
    std::vector<const char*> moves;
    int32_t tag;
    const char* expected;
};

TEST(PrintPv, PrintsEachMoveInItsPositionThenTheTagAndRestoresThePosition) {
    InitGlobals();
    const LineCase cases[] = {
        {StartFen, {"e2e4", "e7e5", "g1f3"}, PvTagRepetition, "e2e4 e7e5 g1f3  REP"},
        {StartFen, {"e2e4"}, PvTagQuiesce, "e2e4 "},
        {StartFen, {}, PvTagStalemate, " STALE"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e8c8"}, PvTagFifty, "e1g1 e8c8 "},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8q", "e8d7"}, PvTagHash, "b7b8q e8d7  HASH"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {"a1a8"}, PvTagMate, "a1a8 #"},
    };
    for (const LineCase& c : cases) {
        Position pos(c.fen);
        const Position before(c.fen);
        UndoRecord line[MaxPly];
        // Each move is parsed in the position left by the moves before it, so a separate walker
        // plays them and pos stays at the start for PrintPv. MakeMove gets the records in made, so
        // line carries only move codes.
        Position walker(c.fen);
        UndoRecord made[MaxPly];
        size_t n = 0;
        for (const char* text : c.moves) {
            line[n].move = ParseMove(walker, text);
            made[n].move = line[n].move;
            walker.MakeMove(made[n]);
            ++n;
        }
        // After the loop n equals the number of moves, so three moves put the tag in line[3], and
        // an empty list puts it in line[0].
        line[n].move = ClosePv(c.tag);

        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        pos.PrintPv(file, line);
        EXPECT_EQ(ReadBack(file), c.expected) << c.fen;
        std::fclose(file);
        // The comparison position is built separately from the same FEN, so a move that PrintPv
        // failed to take back would show up here.
        EXPECT_TRUE(SamePosition(pos, before)) << c.fen;
    }
}

}  // namespace
