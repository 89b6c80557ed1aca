// The dispatcher seen from the interface: replies to each kind of line, the
// modes, the settings that shape a search, and lines that must be ignored.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_session.h"
#include "session_fixture.h"
#include "session_text.h"

namespace {

// FixedReply compares this with the reply to "protover 2" as one string, so the order of the lines
// and each blank count. Its variants line matches the UnknownVariant case, where "normal" and
// "nocastle" get no reply.
const char* const FeatureLines =
    "feature setboard=1\n"
    "feature sigint=0\n"
    "feature sigterm=0\n"
    "feature san=0\n"
    "feature analyze=1\n"
    "feature reuse=0\n"
    "feature time=1\n"
    "feature pause=0\n"
    "feature myname=\"Kestrada 2.29 QZ by Velmorin\"\n"
    "feature colors=1\n"
    "feature random=0\n"
    "feature variants=\"normal,nocastle\"\n"
    "feature name=1\n"
    "feature done=1\n";

// The board print-out of the start position.
const char* const StartBoard =
    "Ke1 ke8 Bc1 bc8 Bf1 bf8 Nb1 nb8 Ng1 ng8 Ra1 ra8 Rh1 rh8 Qd1 qd8 Pa2 pa7 Pb2 pb7 "
    "Pc2 pc7 Pd2 pd7 Pe2 pe7 Pf2 pf7 Pg2 pg7 Ph2 ph7 \n"
    "- - - - - - - -\n";

class Protocol : public SessionTest {
protected:
    // Waits for the engine's next move line and returns its move text.
    std::string NextMove() {
        // The blank after "move" matters: neither "Illegal move:" nor ">> moves white" matches it.
        // Both reads advance the session's read mark, so successive calls return successive moves.
        // The second one ends with the newline, which is cut off.
        if (!engine.ReadUntil("move ")) return "<no move>";
        std::optional<std::string> rest = engine.ReadUntil("\n");
        return rest ? rest->substr(0, rest->size() - 1) : "<no move>";
    }
};

// --- Lines with a fixed reply (or none) --------------------------------------

struct FixedCase {
    // Becomes part of the test's name, so it must be unique within the list and hold only letters
    // and digits, as GoogleTest asks of parameter names.
    const char* name;
    std::string lines;
    std::string reply;
};

// Test names and failure messages show a case by its name.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedReply : public Protocol, public testing::WithParamInterface<FixedCase> {};

// The comparison covers the whole reply, so an empty expected string means that the lines must
// print nothing at all.
TEST_P(FixedReply, IsExact) { EXPECT_EQ(Reply(GetParam().lines), GetParam().reply); }

// Has no blank, so it stands for a single word whether it is sent as a whole line or as one
// argument of "level" or "rating".
const std::string LongWord(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, FixedReply,
    testing::Values(
        FixedCase{"Xboard", "xboard\n", "feature done=0\n"},
        FixedCase{"Protover", "protover 2\n", FeatureLines},
        FixedCase{"CrLfLines", "xboard\r\nprotover 2\r\n", std::string("feature done=0\n") + FeatureLines},
        FixedCase{"GoWithTrailingBlankIsIgnored", "go \n", ""},
        FixedCase{"NewThenGoEngineIsBlackNoMove", "new\ngo\n", ""},
        FixedCase{"UnknownLinesAreIgnored",
                  "foo\ndraw\nrandom\ncomputer\naccepted setboard\nping 7\n.\nbk\nhint\n\n", ""},
        FixedCase{"SettingsHaveNoReply",
                  "easy\nhard\nnopost\npost\notim 100\ntime 500\nlevel 40 5 0\nst 10\nsd 4\nrating 2400 2200\n"
                  "stop\nwhite\nblack\n",
                  ""},
        FixedCase{"LongLineIsIgnored", LongWord + "\n", ""},
        FixedCase{"LongArgumentsAreCut", "level 40 " + LongWord + " 5\nrating " + LongWord + "\n", ""},
        FixedCase{"LongNameIsCut", "name " + std::string(300, 'y') + "\n",
                  "opponent's name is " + std::string(255, 'y') + "\n"},
        FixedCase{"UnknownVariant", "variant normal\nvariant nocastle\nvariant suicide\n", "unknown variant\n"},
        FixedCase{"ResultLinesGetNoReply", "result 1-0 {White mates}\nresult *\nresult 1/2-1/2\nresult\n", ""},
        FixedCase{"ForceMovesGetNoReply", "force\ne2e4\ne7e5\ng1f3\n", ""},
        FixedCase{"UndoTakesBackAMove", "force\ne2e4\nundo\ne2e4\n", ""},
        FixedCase{"UndoAtTheStartDoesNothing", "new\nundo\nundo\nforce\ne2e4\n", ""},
        FixedCase{"RefusedSetups",
                  "setboard 8/8/8/8/8/8/8/8 w - - 0 1\nsetboard 4k3/8/8/8/8/8/8/4K2P w - - 0 1\n"
                  "setboard 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1\nsetboard\n",
                  "tellusererror Illegal position\ntellusererror Illegal position\n"
                  "tellusererror Illegal position\ntellusererror Illegal position\n"}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// The lines cover a pawn step too far, the same with a carriage return, a move to its own square,
// a move of Black's pawn and castling through pieces that still stand there.
TEST_F(Protocol, IllegalMoveReplyIsTheBoardThenTheLineAsTyped) {
    for (const char* line : {"e2e5\n", "e2e5\r\n", "a1a1\n", "e7e5\n", "e1g1\n"}) {
        const std::string reply = Reply(line);
        std::string typed(line);
        // Only the carriage return goes; the line keeps its newline. The tail adds another, so the
        // reply ends with an empty line.
        typed.erase(std::remove(typed.begin(), typed.end(), '\r'), typed.end());
        const std::string tail = "Illegal move:" + typed + "\n";
        ASSERT_GE(reply.size(), tail.size()) << line;
        EXPECT_EQ(reply.compare(0, std::string(StartBoard).size(), StartBoard), 0) << reply;
        EXPECT_EQ(reply.substr(reply.size() - tail.size()), tail) << reply;
        EXPECT_NE(reply.find(">> moves white\n"), std::string::npos);
    }
}

// In force mode the engine does not answer the first e2e4, so Black is to move when the second one
// arrives.
TEST_F(Protocol, MoveOfTheSideNotToMoveIsIllegalInForceMode) {
    const std::string reply = Reply("force\ne2e4\ne2e4\n");
    EXPECT_NE(reply.find(">> moves black\n"), std::string::npos);
    EXPECT_NE(reply.find("Illegal move:e2e4\n\n"), std::string::npos);
}

// The cases share one engine and run in order: those without a setboard count from the start
// position and must stay ahead of the first setboard. The blank that ends each expected count
// keeps "nodes=20 " from matching a longer number such as 200.
TEST_F(Protocol, PerftCountsThroughTheCommand) {
    const struct {
        const char* lines;
        const char* nodes;
    } cases[] = {
        {"perft 1\n", "nodes=20 "},
        {"perft 2\n", "nodes=400 "},
        {"perft 3\n", "nodes=8902 "},
        {"perft 4\n", "nodes=197281 "},
        {"perft\n", "nodes=1 "},
        {"perft -2\n", "nodes=1 "},
        // Kiwipete: castling, en passant and promotions.
        {"setboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\nperft 3\n",
         "nodes=97862 "},
        {"setboard 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1\nperft 4\n", "nodes=43238 "},
        // Black to move, stalemated: no sequence of length 1 or more.
        {"setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\nperft 2\n", "nodes=0 "},
    };
    for (const auto& c : cases) {
        engine.Send(c.lines);
        // Read directly, because Sync looks for the first "Startintg perft..." line and would take
        // the one of the tested command for its own.
        const std::string reply = engine.ReadUntil(" sec\n").value_or("<no reply>");
        EXPECT_NE(reply.find("Startintg perft...\n"), std::string::npos) << c.lines;
        EXPECT_NE(reply.find(c.nodes), std::string::npos) << c.lines << reply;
        EXPECT_NE(reply.find(" sec\n"), std::string::npos) << c.lines;
    }
}

// Black has 20 moves after e2e4. The refused board, with White's king on e1 and a pawn on h1,
// could not give that many.
TEST_F(Protocol, RefusedSetupKeepsThePosition) {
    engine.Send("force\ne2e4\nsetboard 4k3/8/8/8/8/8/8/4K2P w - - 0 1\nperft 1\n");
    const std::string reply = engine.ReadUntil(" sec\n").value_or("<no reply>");
    EXPECT_NE(reply.find("tellusererror Illegal position\n"), std::string::npos) << reply;
    EXPECT_NE(reply.find("nodes=20 "), std::string::npos) << reply;
}

TEST_F(Protocol, LastLineWithoutNewlineIsNoCommand) {
    // The last word has no newline. Run as a command, it would start a search and leave a move
    // line in the output.
    engine.Send("sd 2\nforce\ngo");
    engine.CloseInput();
    EXPECT_EQ(engine.WaitExit(), 0);
    EXPECT_TRUE(MoveLines(engine.Output()).empty()) << engine.Output();
}

TEST_F(Protocol, NumbersMissingAtTheEndOfInputAreZero) {
    // The input ends right after the word, with neither a number nor a newline, and the engine
    // must still end by itself with code 0.
    engine.Send("time");
    engine.CloseInput();
    EXPECT_EQ(engine.WaitExit(), 0);
}

// --- Moves and "go" in each mode --------------------------------------------------

TEST_F(Protocol, NormalModeRepliesToAMove) {
    // After e2e4, no single black move can block or pin the d-pawn, so this test and others can
    // send d2d4 next whatever the engine answered.
    engine.Send("sd 3\ne2e4\n");
    const std::string move = NextMove();
    EXPECT_TRUE(IsCoordinateText(move)) << move;
    // The reply was Black's: White is to move again.
    EXPECT_EQ(Reply("force\nd2d4\n"), "");
    // Playing d2d4 again without an error shows that the undo removed the first one and gave the
    // move back to White.
    EXPECT_EQ(Reply("undo\nd2d4\n"), "");
}

TEST_F(Protocol, EngineRepliesWhateverSideItWasToldToPlay) {
    // "white" gives the engine White, yet e2e4 is taken as the user's move and answered for Black.
    engine.Send("new\nwhite\nsd 3\ne2e4\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

TEST_F(Protocol, ForceThenGoPlaysTheSideToMove) {
    EXPECT_EQ(Reply("sd 3\nforce\ne2e4\n"), "");
    engine.Send("go\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
    // The engine now plays Black and answers White's moves.
    engine.Send("d2d4\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

TEST_F(Protocol, DepthLimitBelowOneIterationStillPlaysOneMove) {
    for (const char* depth : {"sd 0\n", "sd -5\n"}) {
        const std::string reply = Reply(std::string("new\n") + depth + "force\ngo\n");
        const std::vector<std::string> moves = MoveLines(reply);
        ASSERT_EQ(moves.size(), 1u) << depth << reply;
        EXPECT_TRUE(IsCoordinateText(moves[0])) << depth << reply;
    }
}

// How xboard loads a game from a set position: the moves after "setboard"
// are the game's, still in force mode, and the engine moves only on "go".
TEST_F(Protocol, SetboardInForceModeOnlyRecordsTheMovesAfterIt) {
    EXPECT_EQ(Reply("new\nforce\nsd 3\n"
                    "setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 1\n"
                    "f1b5\na7a6\nb5a4\ng8f6\n"),
              "");
    const std::string reply = Reply("white\ngo\n");
    const std::vector<std::string> moves = MoveLines(reply);
    ASSERT_EQ(moves.size(), 1u) << reply;
    // The move must be White's in the position after 4...Nf6, set up afresh.
    EXPECT_EQ(Reply("new\nforce\nsetboard r1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 2 3\n" +
                    moves[0] + "\n"),
              "")
        << moves[0];
}

TEST_F(Protocol, SetboardOutsideForceModeAnswersMoves) {
    engine.Send("new\nsd 2\nsetboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 1\nf1b5\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

TEST_F(Protocol, WhiteThenGoPlaysWhite) {
    // After "new" the engine has Black and a bare "go" plays nothing, as the case
    // NewThenGoEngineIsBlackNoMove shows, so "white" has to come first.
    engine.Send("new\nsd 2\nwhite\ngo\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

TEST_F(Protocol, AnalysisModeAnalysesEachMoveAndPlaysNone) {
    // With the limit at 5, this first analysis cannot print the depth 6 line awaited below until
    // the limit is raised.
    engine.Send("sd 5\nanalyze\n");
    ASSERT_TRUE(engine.ReadUntil("\n   4 "));
    // The first analysis stored the position after e2e4 only to depth 4 or
    // less, so from iteration 5 on the new analysis prints its lines.
    engine.Send("sd 64\ne2e4\n");
    ASSERT_TRUE(engine.ReadUntil("\n   6 "));
    // Waits until "exit" has been handled, so the check for move lines sees all that the analysis
    // printed.
    Reply("exit\n");
    EXPECT_TRUE(MoveLines(engine.Output()).empty()) << engine.Output();
    // Back in normal mode, a move gets a reply.
    engine.Send("sd 2\ne7e5\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

TEST_F(Protocol, ExitStopsAnalysis) {
    engine.Send("analyze\n");
    ASSERT_TRUE(engine.ReadUntil("\n   5 "));
    engine.Send("exit\n");
    ASSERT_TRUE(engine.Sync());
    // Nothing comes after the analysis was stopped.
    EXPECT_FALSE(engine.ReadUntil("\n", 500));
}

TEST_F(Protocol, QuitWhileAnalysingExitsWithZero) {
    engine.Send("analyze\n");
    ASSERT_TRUE(engine.ReadUntil("\n   4 "));
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
}

TEST_F(Protocol, PonderingStartsAfterTheMoveAndTheOpponentsMoveStopsIt) {
    // A clock of 100 centiseconds is 1000 ms, and a fortieth of it, 25 ms, keeps the timed replies
    // short.
    engine.Send("hard\ntime 100\ne2e4\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
    ASSERT_TRUE(engine.ReadUntil("Hint: ")) << engine.Output();
    // The thinking lines of the ponder search follow the hint.
    ASSERT_TRUE(engine.ReadUntil("\n  ")) << engine.Output();
    engine.Send("d2d4\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
    ASSERT_TRUE(engine.ReadUntil("Hint: "));
    // The second ponder search is still wanted at this point: the end of input alone must stop it
    // and end the engine with code 0.
    engine.CloseInput();
    EXPECT_EQ(engine.WaitExit(), 0);
}

TEST_F(Protocol, GoStartsPonderingWhenTheOpponentIsToMove) {
    // White is to move and the engine has Black, so "go" leaves it thinking on the opponent's
    // time. Even "?" must not make it play a move for White.
    engine.Send("new\nhard\ngo\n");
    ASSERT_TRUE(engine.ReadUntil("Hint: "));
    Reply("?\n");
    EXPECT_TRUE(MoveLines(engine.Output()).empty());
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
}

TEST_F(Protocol, NopostSilencesThinkingAndHints) {
    const std::string reply = Reply("nopost\nhard\ntime 100\ne2e4\n");
    EXPECT_TRUE(ThinkingDepths(reply).empty()) << reply;
    EXPECT_EQ(reply.find("Hint:"), std::string::npos);
    // The move itself is still printed, exactly once; "nopost" hides only the thinking lines and
    // the hint.
    EXPECT_EQ(MoveLines(reply).size(), 1u) << reply;
}

// --- Settings that shape the search -------------------------------------------------

TEST_F(Protocol, DepthLimitBoundsTheIterations) {
    engine.Send("sd 5\ne2e4\n");
    // Waiting for the move puts all thinking lines of this search into the output before they are
    // examined.
    NextMove();
    const std::vector<int> depths = ThinkingDepths(engine.Output());
    ASSERT_FALSE(depths.empty());
    EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 5);

    engine.Send("sd 1\nd2d4\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
}

// Time from the move to the engine's reply, in ms.
int64_t ReplyTime(EngineSession& engine, const std::string& settings) {
    engine.Send(settings);
    // Makes sure the settings have been handled before the clock starts, so their cost is not
    // measured. A missing reply gives -1, which fails every lower bound used below.
    engine.Sync();
    const int64_t start = NowMs();
    engine.Send("e2e4\n");
    if (!engine.ReadUntil("move ") || !engine.ReadUntil("\n")) return -1;
    return NowMs() - start;
}

TEST_F(Protocol, ZeroClockStopsAfterTheFirstIterations) {
    const std::string before = engine.Output();
    ASSERT_GE(ReplyTime(engine, "time 0\n"), 0);
    // The output only grows, so cutting off its earlier length leaves just what this search added.
    const std::vector<int> depths = ThinkingDepths(engine.Output().substr(before.size()));
    for (int depth : depths) EXPECT_LE(depth, 4);
}

// The search ends by itself only after two thirds of its budget, so the reply
// never comes sooner.
TEST_F(Protocol, TimeGivesTheClockInCentiseconds) {
    // Two thirds of 1500 ms give the bound of 1000.
    EXPECT_GE(ReplyTime(engine, "time 6000\n"), 1000);  // 60000 / 40 = 1500 ms
}

TEST_F(Protocol, LevelIncrementAddsFourFifths) {
    // The clock is set to 0, so the budget comes from the increment alone: four fifths of 1000 ms
    // are 800, and two thirds of that are 533.
    EXPECT_GE(ReplyTime(engine, "level 0 0 1\ntime 0\n"), 533);  // 800 ms
}

TEST_F(Protocol, LevelIncrementMayHaveAFraction) {
    EXPECT_GE(ReplyTime(engine, "level 0 0:30 0.5\ntime 0\n"), 266);  // 400 ms
}

TEST_F(Protocol, LevelMovesPerControlSetTheShare) {
    // 4100 centiseconds are 41000 ms, shared over one more than the 40 moves of the control. Two
    // thirds of the resulting 1000 ms are 666.
    EXPECT_GE(ReplyTime(engine, "level 40 5 0\ntime 4100\n"), 666);  // 41000 / 41 = 1000 ms
}

// A move count beyond any game is taken as the largest one; the budget's sum
// must not overflow.
TEST_F(Protocol, LevelWithTheLargestMoveCountStillMoves) {
    // The bound of 0 asks only that a move arrives, since ReplyTime returns -1 without one.
    EXPECT_GE(ReplyTime(engine, "nopost\nlevel 2147483647 5 0\ntime 6000\n"), 0);
}

TEST_F(Protocol, StSetsTheClockNotTheTimePerMove) {
    const int64_t elapsed = ReplyTime(engine, "st 10\n");  // 10000 / 40 = 250 ms
    // 166 is two thirds of 250 ms. The upper bound, 6666, is two thirds of the ten seconds that a
    // time per move would allow.
    EXPECT_GE(elapsed, 166);
    EXPECT_LT(elapsed, 6666) << "ten seconds per move would take longer";
}

TEST_F(Protocol, LongLineBeginningWithAMoveIsAMove) {
    // The line is 5000 characters long, like LongWord, but starts with a legal move.
    engine.Send("sd 2\ne2e4" + std::string(4996, 'x') + "\n");
    EXPECT_TRUE(IsCoordinateText(NextMove()));
    // Sends no further line and collects what is left, so a second move made from the tail of the
    // long line would show up here.
    const std::string rest = Reply("");
    EXPECT_TRUE(MoveLines(rest).empty()) << rest;
}

}  // namespace
