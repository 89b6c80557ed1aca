// The game record and the referee: set-up, the end-of-game tests in their
// order, resignation, undo and the limits of the record.

#include <cstring>

#include "game_fixture.h"

namespace {

// Plays moves as text through Play and checks the returned code together with the state behind it:
// ply, the fifty counter, the repetition list and the scores. The tests pin down the order in
// which a move is judged: legality, then mate or stalemate, then the fifty-move count, then
// repetition, and an early end leaves the later counters untouched. SetUpFen starts a fresh
// record, so a test that plants values in fifty, ply or scores does so after it. Planting them
// reaches limits that would otherwise take very long games.
const char* const BackRankMate = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";

// Knights out and back between pawn moves: no position occurs three times.
const char* const TwentyOnePlies[] = {"d2d3", "d7d6", "g1f3", "b8c6", "f3g1", "c6b8", "e2e3",
                                      "e7e6", "g1f3", "b8c6", "f3g1", "c6b8", "a2a3", "a7a6",
                                      "g1f3", "b8c6", "f3g1", "c6b8", "h2h3", "h7h6", "c2c3"};

TEST_F(GameTest, SetUpFromFenStartsAFreshGame) {
    // Index 500 is far beyond the one ply played here, so it returns to 0 only if the set-up
    // clears more than the plies in use.
    game->scores[500] = -900;
    ASSERT_EQ(Play("e2e4"), GameGoesOn);
    SetUpFen("4k3/8/8/8/8/8/8/4K2R w K - 80 1");
    EXPECT_EQ(game->ply, 0);
    EXPECT_EQ(game->fifty, 0) << "the FEN's half-move clock is not used";
    EXPECT_EQ(game->repetitions.length, 1);
    EXPECT_EQ(game->repetitions.keys[0], game->pos.code);
    EXPECT_NE(game->repetitions.irreversible[0], 0);
    EXPECT_EQ(game->scores[500], 0) << "every score of the old game is gone";
    EXPECT_FALSE(game->BeganAtStart());
    game->SetPosition(nullptr);
    EXPECT_TRUE(game->BeganAtStart());
}

TEST_F(GameTest, UnsafeSetUpIsRefusedAndTheGameKeepsItsPosition) {
    ASSERT_EQ(Play("e2e4"), GameGoesOn);
    const uint64_t key = game->pos.code;
    // The first board has no kings, the second has Black's king attacked along the e-file with
    // White to move, and the third has a pawn on the first rank. SetPosition is called directly
    // because SetUpFen asserts success.
    for (const char* fen : {"8/8/8/8/8/8/8/8 w - - 0 1", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",
                            "4k3/8/8/8/8/8/8/4K2P w - - 0 1", ""}) {
        EXPECT_EQ(game->SetPosition(fen), -1) << fen;
        EXPECT_EQ(game->pos.code, key);
        EXPECT_EQ(game->ply, 1);
    }
}

TEST_F(GameTest, IllegalMovesAreRefusedWithTheBoard) {
    const uint64_t key = game->pos.code;
    // Invalid moves, and one that leaves the mover's king attacked.
    EXPECT_EQ(Play("e2e5"), IllegalMoveCode);
    EXPECT_NE(lastOutput.find(">> moves white"), std::string::npos);
    // The king's target square still holds White's own pawn, since the refused e2e5 changed
    // nothing.
    EXPECT_EQ(Play("e1e2"), IllegalMoveCode);
    SetUpFen("4k3/8/8/8/8/8/4r3/4KB2 w - - 0 1");
    const uint64_t pinnedKey = game->pos.code;
    EXPECT_EQ(Play("f1d3"), IllegalMoveCode) << "the bishop is not pinned, but e2 checks";
    EXPECT_NE(lastOutput.find(">> moves white"), std::string::npos);
    EXPECT_EQ(game->pos.code, pinnedKey);
    EXPECT_EQ(game->ply, 0);
    // The two positions must have different keys, or comparing keys would say little about the
    // board.
    EXPECT_NE(key, pinnedKey);
}

// The code names the side that is mated, not the winner. In the first two positions a rook reaches
// the back rank while the king is shut in by its own three pawns.
TEST_F(GameTest, CheckmateAndStalemateCodes) {
    SetUpFen(BackRankMate);
    EXPECT_EQ(Play("a1a8"), BlackCheckmated);
    SetUpFen("r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1");
    EXPECT_EQ(Play("a8a1"), WhiteCheckmated);
    SetUpFen("7k/8/6K1/5Q2/8/8/8/8 w - - 0 1");
    EXPECT_EQ(Play("f5f7"), Stalemate);
}

TEST_F(GameTest, MateComesBeforeTheFiftyMoveTestAndLeavesTheCountersAlone) {
    SetUpFen(BackRankMate);
    // One more reversible half-move would make 100 and a draw, but the mate is found first, so the
    // counter stays at 99 and the repetition list does not grow. The ply is still counted.
    game->fifty = 99;
    EXPECT_EQ(Play("a1a8"), BlackCheckmated);
    EXPECT_EQ(game->fifty, 99);
    EXPECT_EQ(game->repetitions.length, 1);
    EXPECT_EQ(game->ply, 1);
}

TEST_F(GameTest, HundredthReversibleHalfMoveIsTheFiftyMoveDraw) {
    SetUpFen("k7/8/8/8/8/8/8/K6R w - - 0 1");
    // The counter is in half-moves: h1h2 makes 99 and play goes on, a8b8 makes 100 and draws, h2h3
    // makes 101 and play goes on again. The draw is therefore reported at exactly 100, not from
    // 100 upwards.
    game->fifty = 98;
    EXPECT_EQ(Play("h1h2"), GameGoesOn);
    EXPECT_EQ(Play("a8b8"), FiftyMoveRule);
    EXPECT_EQ(game->repetitions.length, 2) << "the draw ends the tests before the repetition list";
    EXPECT_EQ(Play("h2h3"), GameGoesOn) << "later moves give the draw no more";
    EXPECT_EQ(game->fifty, 101);
}

TEST_F(GameTest, CapturesAndPawnMovesResetTheCounters) {
    SetUpFen("k7/8/8/3p4/8/8/4P3/K2R4 w - - 0 1");
    EXPECT_EQ(Play("d1d2"), GameGoesOn);
    EXPECT_EQ(game->fifty, 1);
    EXPECT_EQ(game->repetitions.length, 2);
    EXPECT_EQ(Play("d5d4"), GameGoesOn);
    EXPECT_EQ(game->fifty, 0);
    // An irreversible move restarts the list with the new position as its sole entry, because no
    // earlier position can occur again.
    EXPECT_EQ(game->repetitions.length, 1);
    EXPECT_EQ(Play("d2d4"), GameGoesOn);  // a capture
    EXPECT_EQ(game->fifty, 0);
    EXPECT_EQ(game->repetitions.length, 1);
    EXPECT_EQ(game->repetitions.keys[0], game->pos.code);
    game->Undo();
    EXPECT_EQ(game->fifty, 0) << "undo after a capture leaves the counter at 0";
    EXPECT_EQ(game->ply, 2);
}

TEST_F(GameTest, ThirdOccurrenceIsTheRepetitionDrawAndTheFourthIsNot) {
    // Three different knight tours, each back to the start position.
    const char* const tours[3][4] = {{"g1f3", "g8f6", "f3g1", "f6g8"},
                                     {"b1c3", "b8c6", "c3b1", "c6b8"},
                                     {"g1h3", "g8h6", "h3g1", "h6g8"}};
    // The set-up is the first occurrence, so the tours end on the second, third and fourth. The
    // squares in between differ from tour to tour, which leaves the start position as the only one
    // that reaches three.
    const int32_t lastCodes[3] = {GameGoesOn, ThreefoldRepetition, GameGoesOn};
    for (int tour = 0; tour < 3; ++tour) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Play(tours[tour][i]), GameGoesOn);
        EXPECT_EQ(Play(tours[tour][3]), lastCodes[tour]) << "start position, occurrence " << tour + 2;
    }
}

TEST_F(GameTest, HistoryIsClearedEveryTwentyPlies) {
    for (int i = 0; i < 19; ++i) ASSERT_EQ(Play(TwentyOnePlies[i]), GameGoesOn) << i;
    // The mark is planted after 19 plies, so the next move, which makes ply 20, is the one that
    // must wipe it.
    game->searchTree.history[White][Knight][F3] = 77;
    ASSERT_EQ(Play(TwentyOnePlies[19]), GameGoesOn);
    EXPECT_EQ(game->ply, 20);
    EXPECT_EQ(game->searchTree.history[White][Knight][F3], 0);
}

TEST_F(GameTest, UndoTakesBackOnePly) {
    const uint64_t start = game->pos.code;
    // At ply 0 Undo must change nothing; the key of the set-up position has to stay in the list.
    game->Undo();  // nothing to take back
    EXPECT_EQ(game->ply, 0);
    EXPECT_EQ(game->repetitions.length, 1);
    ASSERT_EQ(Play("g1f3"), GameGoesOn);
    ASSERT_EQ(Play("g8f6"), GameGoesOn);
    game->Undo();
    game->Undo();
    EXPECT_EQ(game->pos.code, start);
    EXPECT_EQ(game->ply, 0);
    EXPECT_EQ(game->fifty, 0);
    EXPECT_EQ(game->repetitions.length, 1);
}

// Scores at p-2, p-4 ... p-10 (the newest five) and p-12 ... p-20.
void FillScores(Game& game, int32_t p, int32_t newest, int32_t older) {
    // Clearing first leaves the entries at odd distances from p at 0. With p = 22 the newest five
    // are 20, 18, 16, 14 and 12 and the older five are 10 down to 2, so p must be at least 20.
    std::memset(game.scores, 0, sizeof game.scores);
    for (int32_t k = 2; k <= 10; k += 2) game.scores[p - k] = newest;
    for (int32_t k = 12; k <= 20; k += 2) game.scores[p - k] = older;
}

TEST_F(GameTest, ShouldResignWorkedCases) {
    game->ply = 22;
    // In the printed line fs shows the older group and ls the newest. Scores of -450 and -600 are
    // not yet bad enough, while -550 and -700 below are.
    FillScores(*game, 22, -600, -450);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->ShouldResign(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fs=-450 ls=-600\n");

    FillScores(*game, 22, -700, -550);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->ShouldResign(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fs=-550 ls=-700\n");

    // Too early, or not losing badly enough at p - 2: nothing is printed.
    game->ply = 20;
    FillScores(*game, 20, -700, -550);
    // One capture spans both calls that follow, so the empty text at the end shows that neither
    // printed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->ShouldResign(), 0);
    game->ply = 22;
    FillScores(*game, 22, -700, -550);
    game->scores[20] = -500;
    EXPECT_EQ(game->ShouldResign(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GameTest, ResignationOnlyForTheEnginesSideInNormalMode) {
    for (const char* ply : TwentyOnePlies) ASSERT_EQ(Play(ply), GameGoesOn) << ply;
    ASSERT_EQ(game->ply, 21);
    // Filled for ply 22, the ply that c7c6 reaches. Each Undo returns to ply 21 with these scores
    // still in place, so the same move can be tried under different settings.
    FillScores(*game, 22, -700, -550);

    // Black to move after White's move: Black resigns when it is the engine.
    inOut.engineSide = Black;
    EXPECT_EQ(Play("c7c6"), GameGoesOn) << "White is to move, not the engine";
    game->Undo();
    inOut.engineSide = White;
    inOut.mode = ForceMode;
    EXPECT_EQ(Play("c7c6"), GameGoesOn) << "no resignation outside normal mode";
    game->Undo();
    inOut.mode = NormalMode;
    EXPECT_EQ(Play("c7c6"), WhiteResigns);
    EXPECT_NE(lastOutput.find("fs=-550 ls=-700\n"), std::string::npos);

    // Two steps back, to ply 20, so that c2c3 can be played again; it reaches ply 21, and the
    // scores are laid out anew for that ply.
    game->Undo();
    game->Undo();
    FillScores(*game, 21, -700, -550);
    inOut.engineSide = Black;
    EXPECT_EQ(Play("c2c3"), BlackResigns);
}

TEST_F(GameTest, FullRecordRefusesMoves) {
    game->ply = GameRecordSize;
    EXPECT_EQ(Play("e2e4"), IllegalMoveCode);
    EXPECT_NE(lastOutput.find(">> moves white"), std::string::npos);
    testing::internal::CaptureStdout();
    // MakeMove has its own check of the limit, tested here without going through Play.
    EXPECT_EQ(game->MakeMove(Move("e2e4")), IllegalMoveCode);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->ply, GameRecordSize);
    // The ply is put back in range before TearDown calls StopThinking on this game.
    game->ply = 0;
}

TEST_F(GameTest, FullRepetitionListRefusesReversibleMovesOnly) {
    // Only the length is planted. A reversible move would need one more key and is refused before
    // the ply advances.
    game->repetitions.length = RepetitionList::Capacity;
    EXPECT_EQ(Play("g1f3"), IllegalMoveCode);
    EXPECT_EQ(game->ply, 0);
    EXPECT_EQ(Play("e2e4"), GameGoesOn) << "a pawn move restarts the list";
    EXPECT_EQ(game->repetitions.length, 1);
}

// The engine's own move needs a ply of the record (and the scores of this ply
// and the next) and, unless it is irreversible, a key of the repetition list.
TEST_F(GameTest, NoRoomForAMoveAtEitherLimit) {
    // At GameRecordSize - 2 this ply and the next are both below GameRecordSize; at GameRecordSize
    // - 1 the next one no longer is.
    const struct {
        int32_t ply;
        int32_t keys;
        bool room;
    } cases[] = {
        {GameRecordSize - 2, 1, true},  {GameRecordSize - 1, 1, false}, {GameRecordSize, 1, false},
        {0, RepetitionList::Capacity - 1, true}, {0, RepetitionList::Capacity, false},
    };
    for (const auto& c : cases) {
        game->ply = c.ply;
        game->repetitions.length = c.keys;
        // A null result means there is room; anything else is a refusal.
        EXPECT_EQ(game->NoRoomForAMove() == nullptr, c.room) << c.ply << " " << c.keys;
    }
    game->ply = 0;
    game->repetitions.length = 1;
}

// Stalemate and checkmate both give 1, so the caller must look for check to tell them apart. The
// last position is the mate without the h7 pawn, where the king can step to h7 and the answer is
// 0.
TEST_F(GameTest, NoLegalMoveDetection) {
    EXPECT_EQ(game->HasNoLegalMove(), 0);
    SetUpFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(game->HasNoLegalMove(), 1);
    SetUpFen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(game->HasNoLegalMove(), 1);
    SetUpFen("R5k1/5pp1/8/8/8/8/8/6K1 b - - 0 1");
    EXPECT_EQ(game->HasNoLegalMove(), 0);
}

}  // namespace
