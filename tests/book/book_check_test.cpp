// "chkbook": every line of the book replayed and printed, impossible moves and
// a damaged tree counted as errors.

#include <string>

#include "book_files.h"
#include "sample_games.h"

namespace {

class BookCheck : public BookTest {
protected:
    std::string Check(int32_t* result = nullptr) {
        int32_t checked = 0;
        const std::string printed = Printed([&] { checked = book.Check(); });
        if (result != nullptr) *result = checked;
        return printed;
    }

    void OpenBook(const std::vector<uint8_t>& bytes) {
        const std::string path = directory.File("check.bin");
        WriteBytes(path, bytes);
        ASSERT_EQ(book.Open(path.c_str()), 0);
    }
};

TEST_F(BookCheck, BookBuiltFromLegalGamesHasNoErrors) {
    const std::string pgn = directory.File("games.pgn");
    const std::string built = directory.File("games.bin");
    WriteText(pgn, SampleGames);
    Printed([&] { book.Make(pgn.c_str(), built.c_str(), 6); });
    int32_t result = -9;
    EXPECT_EQ(Check(&result),
              "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 \n"
              "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 \n"
              "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 \n"
              "c2c4 e7e5 b1c3 g8f6 g2g3 d7d5 \n"
              "errors=0 of lines=4\n");
    EXPECT_EQ(result, 0);
}

TEST_F(BookCheck, WithoutABookSaysSo) {
    int32_t result = 0;
    EXPECT_EQ(Check(&result), "Book not open!\n");
    EXPECT_EQ(result, -1);
}

TEST_F(BookCheck, ImpossibleMovesAreErrors) {
    // After 1. e4 f5 2. Qh5+ Black's a6 is a pawn move that leaves the king in
    // check; Black's e5 as White's first move is no move at all.
    Position position(StartFen);
    const std::vector<MoveCode> line = SanLine("e4 f5 Qh5+");
    for (MoveCode move : line) {
        UndoRecord record;
        record.move = move;
        position.MakeMove(record);
    }
    MoveCode a6 = NoMove;
    position.ParseCoordMove("a7a6", a6);
    ASSERT_TRUE(position.IsMoveValid(a6));

    OpenBook(RawBook({{{SanMove("e4", 0), 97, 0, 0}, {SanMove("e4 e5", 1), -1, 0, 0}},
                      {{line[1], 194, 0, 0}},
                      {{line[2], 291, 0, 0}},
                      {{a6, -1, 0, 0}, {SanMove("e4 f5 Qh5+ g6", 3), -1, 0, 0}}}));
    EXPECT_EQ(Check(),
              "e2e4 f7f5 d1h5 a7a6 \n"
              "e2e4 f7f5 d1h5 g7g6 \n"
              "\n"
              "errors=2 of lines=3\n");
}

TEST_F(BookCheck, DamagedTreeIsReportedNotWalkedForever) {
    // Two entries leading to the same node: a tree reaches each node once.
    OpenBook(RawBook({{{SanMove("e4", 0), 97, 0, 0}, {SanMove("d4", 0), 97, 0, 0}},
                      {{SanMove("e4 e5", 1), -1, 0, 0}}}));
    EXPECT_EQ(Check(), "e2e4 e7e5 \nBroken book node at offset 97\nerrors=1 of lines=1\n");

    // A node with more entries than a node holds.
    std::vector<uint8_t> bytes = RawBook({{{SanMove("e4", 0), 97, 0, 0}, {SanMove("d4", 0), -1, 0, 0}}});
    const std::vector<uint8_t> damaged = EncodeRawNode({}, 9);
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    OpenBook(bytes);
    EXPECT_EQ(Check(), "Broken book node at offset 97\nd2d4 \nerrors=1 of lines=1\n");
}

// A chain of nodes holding one line of knight moves to and fro.
std::vector<uint8_t> KnightChain(int plies) {
    std::vector<MoveCode> line = SanLine(KnightShuffle(plies + 1));
    line.resize(static_cast<size_t>(plies));
    std::vector<std::vector<RawEntry>> nodes;
    for (size_t ply = 0; ply < line.size(); ++ply) {
        const int32_t child = ply + 1 < line.size() ? static_cast<int32_t>((ply + 1) * RawNodeSize) : -1;
        nodes.push_back({{line[ply], child, 0, 0}});
    }
    return RawBook(nodes);
}

TEST_F(BookCheck, LongestLinesAreChecked) {
    // 200 plies, longer than a line buffer of 128 moves would hold; then the
    // longest line a book holds, 1024 plies, and one ply more, which no book
    // this engine writes has and which must not run past the line buffer.
    OpenBook(KnightChain(200));
    std::string printed = Check();
    EXPECT_NE(printed.find("errors=0 of lines=1\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.rfind("g1f3 g8f6 ", 0), 0u);

    OpenBook(KnightChain(BookLineLimit));
    printed = Check();
    EXPECT_EQ(printed.size(), BookLineLimit * 5u + 1 + std::string("errors=0 of lines=1\n").size());
    EXPECT_NE(printed.find(" \nerrors=0 of lines=1\n"), std::string::npos) << printed.substr(printed.size() - 80);

    OpenBook(KnightChain(BookLineLimit + 1));
    EXPECT_EQ(Check(), "Book line longer than 1024 plies at offset " + std::to_string(BookLineLimit * RawNodeSize) +
                           "\nerrors=1 of lines=0\n");
}

}  // namespace
