// Building books from PGN files, adding games along the tree, and learning
// from finished games, checked on the bytes of the file.

#include <string>

#include "book_files.h"
#include "sample_games.h"

namespace {

const char* const OneWhiteWin =
    "[Event \"Test\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n";
const char* const SameMovesBlackWins =
    "[Event \"Test\"]\n[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 0-1\n";

class BookBuild : public BookTest {
protected:
    // Builds the book from the PGN text; returns what Make printed.
    std::string Make(const std::string& pgnText, int32_t depth, int32_t* result = nullptr) {
        pgnPath = directory.File("games.pgn");
        bookPath = directory.File("games.bin");
        WriteText(pgnPath, pgnText);
        int32_t made = 0;
        const std::string printed = Printed([&] { made = book.Make(pgnPath.c_str(), bookPath.c_str(), depth); });
        if (result != nullptr) *result = made;
        return printed;
    }

    // The file as it is on disk now, read through a stream of its own.
    std::vector<uint8_t> Bytes() const { return ReadBytes(bookPath); }
    RawNode Node(size_t offset) const { return DecodeRawNode(Bytes(), offset); }

    // Adds one game given in SAN to the open book.
    int32_t Add(const std::string& moves, int32_t result, int32_t maxPlies) {
        const std::vector<MoveCode> list = SanList(moves);
        int32_t added = 0;
        lastOutput = Printed([&] { added = book.AddGame(list.data(), result, maxPlies); });
        std::fflush(book.bookFile);
        return added;
    }

    std::string pgnPath;
    std::string bookPath;
    std::string lastOutput;
};

TEST_F(BookBuild, OneGameToDepthFourIsAChainOfFourNodes) {
    int32_t result = -9;
    EXPECT_EQ(Make(OneWhiteWin, 4, &result), "Games processed 0 (errors=0)\nGames processed 1 (errors=0)\n");
    EXPECT_EQ(result, 0);
    const std::vector<uint8_t> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 4 * RawNodeSize);

    const std::vector<MoveCode> line = SanLine("e4 e5 Nf3 Nc6");
    for (size_t ply = 0; ply < 4; ++ply) {
        const RawNode node = DecodeRawNode(bytes, ply * RawNodeSize);
        ASSERT_EQ(node.count, 1) << ply;
        const int32_t child = ply < 3 ? static_cast<int32_t>((ply + 1) * RawNodeSize) : -1;
        EXPECT_EQ(node.entries[0], (RawEntry{line[ply], child, 3, 0})) << ply;
        for (int i = 1; i < 8; ++i) EXPECT_EQ(node.entries[i], RawEntry()) << ply << " " << i;
    }
    // The padding of every entry is written as zeros.
    for (size_t node = 0; node < 4; ++node) {
        for (size_t i = 0; i < 8; ++i) {
            const size_t at = node * RawNodeSize + 1 + 12 * i;
            EXPECT_EQ(bytes[at + 2] | bytes[at + 3] | bytes[at + 10] | bytes[at + 11], 0);
        }
    }
    // The built book is the open book, at its root.
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 1);
    EXPECT_EQ(move, line[0]);
}

TEST_F(BookBuild, ResultsMoveTheScoresOfEveryEntryOnThePath) {
    // Twice the same win: no new nodes; Black's score is not above 5, so it
    // stays 0.
    Make(std::string(OneWhiteWin) + OneWhiteWin, 4);
    ASSERT_EQ(Bytes().size(), 4 * RawNodeSize);
    for (size_t ply = 0; ply < 4; ++ply) {
        EXPECT_EQ(Node(ply * RawNodeSize).entries[0].whiteScore, 6) << ply;
        EXPECT_EQ(Node(ply * RawNodeSize).entries[0].blackScore, 0) << ply;
    }

    // A win for Black after a win for White: White's 3 is not above 5.
    Make(std::string(OneWhiteWin) + SameMovesBlackWins, 4);
    for (size_t ply = 0; ply < 4; ++ply) {
        EXPECT_EQ(Node(ply * RawNodeSize).entries[0].whiteScore, 3) << ply;
        EXPECT_EQ(Node(ply * RawNodeSize).entries[0].blackScore, 3) << ply;
    }
}

struct ScoreCase {
    const char* name;
    int32_t result;
    uint8_t white;
    uint8_t black;
    uint8_t expectedWhite;
    uint8_t expectedBlack;
};

// Test names and failure messages show a case by its name.
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class ScoreLimits : public BookBuild, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreLimits, RaiseBelowTheCeilingLowerAboveTheFloor) {
    const ScoreCase& c = GetParam();
    bookPath = directory.File("scores.bin");
    WriteBytes(bookPath, RawBook({{{SanMove("e4", 0), -1, c.white, c.black}}}));
    ASSERT_EQ(book.Open(bookPath.c_str()), 0);
    EXPECT_EQ(Add("e4", c.result, 24), 0);
    EXPECT_EQ(Node(0).entries[0], (RawEntry{SanMove("e4", 0), -1, c.expectedWhite, c.expectedBlack}));
    EXPECT_EQ(Bytes().size(), RawNodeSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreLimits,
    testing::Values(ScoreCase{"WhiteWinRaisesWhiteLowersBlack", 1, 10, 10, 13, 7},
                    ScoreCase{"BlackWinRaisesBlackLowersWhite", -1, 10, 10, 7, 13},
                    ScoreCase{"DrawRaisesBlackByOneLowersWhiteByOne", 0, 10, 10, 9, 11},
                    ScoreCase{"RaisedOnceMoreJustBelowTheCeiling", 1, 249, 0, 252, 0},
                    ScoreCase{"NotRaisedAtTheCeiling", 1, 250, 0, 250, 0},
                    ScoreCase{"BlackNotRaisedAtTheCeiling", -1, 0, 250, 0, 250},
                    ScoreCase{"DrawNotRaisedAtTheCeiling", 0, 6, 250, 5, 250},
                    ScoreCase{"NotLoweredAtTheFloor", 1, 0, 5, 3, 5},
                    ScoreCase{"LoweredJustAboveTheFloor", -1, 6, 0, 3, 3},
                    ScoreCase{"DrawLowersJustAboveTheFloor", 0, 6, 0, 5, 1},
                    ScoreCase{"OtherResultChangesNothing", 2, 10, 10, 10, 10}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(BookBuild, FullNodeTakesNoNinthMove) {
    // Eight first moves at the root, each with a child; then a ninth.
    const char* const firstMoves[8] = {"e4", "d4", "c4", "Nf3", "g3", "b3", "f4", "Nc3"};
    Make("", 4);
    for (const char* first : firstMoves) ASSERT_EQ(Add(std::string(first) + " e5", 1, 4), 0) << first;
    const std::vector<uint8_t> before = Bytes();
    ASSERT_EQ(DecodeRawNode(before, 0).count, 8);

    EXPECT_EQ(Add("a3 e5", 1, 4), 0);
    EXPECT_EQ(lastOutput, "");
    EXPECT_EQ(Bytes(), before);

    // A full node deeper down: the moves before it keep their new scores.
    const char* const replies[7] = {"d5", "c5", "e6", "c6", "Nf6", "g6", "d6"};
    for (const char* reply : replies) ASSERT_EQ(Add(std::string("e4 ") + reply, -1, 4), 0) << reply;
    const RawNode e4Node = Node(static_cast<size_t>(Node(0).entries[0].child));
    ASSERT_EQ(e4Node.count, 8);
    const uint8_t e4WhiteBefore = Node(0).entries[0].whiteScore;
    const uint8_t e4BlackBefore = Node(0).entries[0].blackScore;
    EXPECT_EQ(Add("e4 b6 Bc4", -1, 4), 0);
    EXPECT_EQ(Node(0).entries[0].blackScore, e4BlackBefore + 3);
    EXPECT_EQ(Node(0).entries[0].whiteScore, e4WhiteBefore > 5 ? e4WhiteBefore - 3 : e4WhiteBefore);
    EXPECT_EQ(Node(static_cast<size_t>(Node(0).entries[0].child)).count, 8);
}

TEST_F(BookBuild, SampleGamesGiveTheirFirstMovesWithTheirWeights) {
    int32_t result = -9;
    EXPECT_EQ(Make(SampleGames, 6, &result),
              "Games processed 0 (errors=0)\nError reading game 3\nGames processed 5 (errors=1)\n");
    EXPECT_EQ(result, 0);
    const RawNode root = Node(0);
    ASSERT_EQ(root.count, 3);
    // e4: a win for White, then a draw; d4: a win for Black; c4: a draw.
    EXPECT_EQ(root.entries[0].move, SanMove("e4", 0));
    EXPECT_EQ(root.entries[0].whiteScore, 3);
    EXPECT_EQ(root.entries[0].blackScore, 1);
    EXPECT_EQ(root.entries[1].move, SanMove("d4", 0));
    EXPECT_EQ(root.entries[1].whiteScore, 0);
    EXPECT_EQ(root.entries[1].blackScore, 3);
    EXPECT_EQ(root.entries[2].move, SanMove("c4", 0));
    EXPECT_EQ(root.entries[2].whiteScore, 0);
    EXPECT_EQ(root.entries[2].blackScore, 1);

    // The root, five nodes for each line of six plies (the sixth move has no
    // child), but the second e4 game shares four of them with the first.
    EXPECT_EQ(Bytes().size(), 17 * RawNodeSize);

    // The book line of the root, White to move: weights 4, 1 and 1.
    EXPECT_EQ(Printed([] { book.PrintMoves(Position(StartFen)); }),
              "   0       0      0        0 (e2e4 66%,d2d4 16%,c2c4 16%)\n");
}

TEST_F(BookBuild, FileWithoutGamesGivesAnEmptyRoot) {
    EXPECT_EQ(Make("", 10), "Games processed 0 (errors=0)\n");
    EXPECT_EQ(Bytes(), RawBook({{}}));
    EXPECT_EQ(Make("no tags, no games\n", 10), "Games processed 0 (errors=0)\n");
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
}

TEST_F(BookBuild, UnreadableGameIsCountedAndSkipped) {
    const std::string games = std::string(OneWhiteWin) + "[Event \"Bad\"]\n\n1. e4 e5 2. Ke3 Nc6 1-0\n" +
                              "[Event \"Third\"]\n\n1. d4 d5 1/2-1/2\n";
    EXPECT_EQ(Make(games, 10), "Games processed 0 (errors=0)\nError reading game 1\nGames processed 3 (errors=1)\n");
    EXPECT_EQ(Node(0).count, 2);
}

TEST_F(BookBuild, ProgressLineEveryTenGames) {
    std::string games;
    for (int i = 0; i < 21; ++i) games += OneWhiteWin;
    EXPECT_EQ(Make(games, 2),
              "Games processed 0 (errors=0)\nGames processed 10 (errors=0)\nGames processed 20 (errors=0)\n"
              "Games processed 21 (errors=0)\n");
    EXPECT_EQ(Node(0).entries[0].whiteScore, 63);
}

TEST_F(BookBuild, MissingPgnFileKeepsTheOpenBook) {
    Make(OneWhiteWin, 4);
    const std::string missing = directory.File("missing.pgn");
    const std::string other = directory.File("other.bin");
    int32_t result = 0;
    EXPECT_EQ(Printed([&] { result = book.Make(missing.c_str(), other.c_str(), 4); }),
              "Can't open pgn file " + missing + "\n");
    EXPECT_EQ(result, -1);
    EXPECT_NE(book.bookFile, nullptr);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 1);
}

TEST_F(BookBuild, PgnFileIsNeverTheBookFileAndTheOpenBookStays) {
    Make(OneWhiteWin, 4);
    const std::vector<uint8_t> built = Bytes();
    const std::string sameFile = directory.File("sub/../games.pgn");
    std::filesystem::create_directory(directory.File("sub"));
    for (const std::string& output : {pgnPath, sameFile}) {
        int32_t result = 0;
        EXPECT_EQ(Printed([&] { result = book.Make(pgnPath.c_str(), output.c_str(), 4); }),
                  "Can't write book file " + output + ": it is the pgn file " + pgnPath + "\n");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ReadBytes(pgnPath).size(), std::string(OneWhiteWin).size());
    }
    EXPECT_EQ(Bytes(), built);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 1);
}

TEST_F(BookBuild, BookFileThatCannotBeCreatedLeavesNoBook) {
    Make(OneWhiteWin, 4);
    const std::string unwritable = directory.File("no-such-directory/book.bin");
    int32_t result = 0;
    EXPECT_EQ(Printed([&] { result = book.Make(pgnPath.c_str(), unwritable.c_str(), 4); }),
              "Can't open book file " + unwritable + "\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(book.bookFile, nullptr);
    EXPECT_EQ(book.inBook, 0);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
}

TEST_F(BookBuild, BookBuiltInTheMiddleOfAGameWaitsForTheNextGame) {
    // The game has played a move since it entered the root: the new root is
    // not its position.
    book.Follow(SanMove("e4", 0));
    Make(OneWhiteWin, 4);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, Black), 0);
    EXPECT_EQ(book.PickMove(move, White), 0);
    book.EnterRoot();
    EXPECT_EQ(book.PickMove(move, White), 1);
    EXPECT_EQ(move, SanMove("e4", 0));
}

TEST_F(BookBuild, LearningAddsTheFirstTwentyFourPliesAndReachesTheFile) {
    Make("", 10);
    const std::vector<UndoRecord> shortGame = GameRecord("e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7");
    EXPECT_EQ(book.Learn(shortGame.data(), static_cast<int32_t>(shortGame.size()), 1), 0);
    // Read by a stream of its own: the writes have reached the file.
    EXPECT_EQ(Bytes().size(), 10 * RawNodeSize);
    EXPECT_EQ(Node(9 * RawNodeSize).entries[0], (RawEntry{shortGame[9].move, -1, 3, 0}));

    Make("", 10);
    const std::vector<UndoRecord> longGame = GameRecord(KnightShuffle(60));
    EXPECT_EQ(book.Learn(longGame.data(), 60, -1), 0);
    EXPECT_EQ(Bytes().size(), 24 * RawNodeSize);
    EXPECT_EQ(Node(23 * RawNodeSize).entries[0], (RawEntry{longGame[23].move, -1, 0, 3}));
}

TEST_F(BookBuild, LearningKeepsTheGamesOwnNode) {
    Make(OneWhiteWin, 4);
    const uint16_t e4 = SanMove("e4", 0);
    book.Follow(e4);
    // A game that went another way is learnt while this one goes on.
    const std::vector<UndoRecord> other = GameRecord("d4 d5 c4");
    EXPECT_EQ(book.Learn(other.data(), 3, 0), 0);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, Black), 1);
    EXPECT_EQ(move, SanMove("e4 e5", 1));
    EXPECT_EQ(Node(0).count, 2);
}

TEST_F(BookBuild, TwoEnginesLearningInTurnIntoOneBookKeepEachOthersLines) {
    // The two-engine run: a book of 1.e4 e5 and 1.d4 d5, open in two
    // engines from the start, each learning in turn into lines the other one
    // grew too.
    Make("[Event \"1\"]\n\n1. e4 e5 1-0\n\n[Event \"2\"]\n\n1. d4 d5 1-0\n", 2);
    book.Close();
    Book first;
    Book second;
    ASSERT_EQ(first.Open(bookPath.c_str()), 0);
    ASSERT_EQ(second.Open(bookPath.c_str()), 0);
    const struct {
        Book* engine;
        const char* game;
    } turns[] = {
        {&first, "e4 e5 Nf3 Nc6"}, {&second, "d4 d5 c4 e6"}, {&first, "d4 d5 c4 c6"},
        {&second, "e4 e5 Nf3 d6"}, {&first, "e4 c5 Nf3"},
    };
    for (const auto& turn : turns) {
        const std::vector<UndoRecord> record = GameRecord(turn.game);
        const std::string printed =
            Printed([&] { EXPECT_EQ(turn.engine->Learn(record.data(), static_cast<int32_t>(record.size()), 1), 0); });
        EXPECT_EQ(printed, "") << turn.game;
    }
    // Every whole node is in the tree: nothing was written over.
    EXPECT_EQ(Bytes().size() % RawNodeSize, 0u);
    for (Book* engine : {&first, &second}) {
        const std::string checked = Printed([&] { engine->Check(); });
        EXPECT_EQ(checked,
                  "e2e4 e7e5 g1f3 b8c6 \ne2e4 e7e5 g1f3 d7d6 \ne2e4 c7c5 g1f3 \n"
                  "d2d4 d7d5 c2c4 e7e6 \nd2d4 d7d5 c2c4 c7c6 \nerrors=0 of lines=5\n");
    }
    // Each engine plays the other's moves from the book.
    first.EnterRoot();
    first.Follow(SanMove("e4", 0));
    first.Follow(SanMove("e4 e5", 1));
    first.Follow(SanMove("e4 e5 Nf3", 2));
    EXPECT_EQ(first.node.count, 2);
}

TEST_F(BookBuild, LearningWithoutABookDoesNothing) {
    const std::vector<UndoRecord> game = GameRecord("e4 e5");
    EXPECT_EQ(book.Learn(game.data(), 2, 1), 0);
    EXPECT_EQ(book.Learn(game.data(), 0, 1), 0);
}

TEST_F(BookBuild, DamagedNodeOnThePathIsReported) {
    // A damaged node on the path: the walk stops with the read message.
    bookPath = directory.File("damaged.bin");
    std::vector<uint8_t> bytes = RawBook({{{SanMove("e4", 0), 97, 0, 0}}});
    const std::vector<uint8_t> damaged = EncodeRawNode({}, 200);
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    WriteBytes(bookPath, bytes);
    ASSERT_EQ(book.Open(bookPath.c_str()), 0);
    EXPECT_EQ(Add("e4 e5", 1, 24), -1);
    EXPECT_EQ(lastOutput, "Can't read from book file\n");
}

}  // namespace
