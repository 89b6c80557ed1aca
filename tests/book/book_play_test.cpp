// Book play on hand-made book files: the weighted choice, the book line,
// following the game down the tree, and damaged files that must end book play
// rather than reach the board.

#include <cstdlib>
#include <string>

#include "book_files.h"

namespace {

const char* const BookLinePrefix = "   0       0      0        0 (";

class BookPlay : public BookTest {
protected:
    // Writes the nodes as a book file and opens it.
    void OpenBook(const std::vector<std::vector<RawEntry>>& nodes) {
        path = directory.File("play.bin");
        WriteBytes(path, RawBook(nodes));
        ASSERT_EQ(book.Open(path.c_str()), 0);
    }

    std::string BookLine(const Position& position) {
        return Printed([&] { book.PrintMoves(position); });
    }

    std::string path;
};

uint16_t E4() { return SanMove("e4", 0); }
uint16_t D4() { return SanMove("d4", 0); }
uint16_t C4() { return SanMove("c4", 0); }
uint16_t E5() { return SanMove("e4 e5", 1); }
uint16_t C5() { return SanMove("e4 c5", 1); }

TEST_F(BookPlay, EqualScoresGiveEqualChances) {
    OpenBook({{{E4(), -1, 0, 0}, {D4(), -1, 0, 0}, {C4(), -1, 0, 0}}});
    EXPECT_EQ(BookLine(Position(StartFen)), std::string(BookLinePrefix) + "e2e4 33%,d2d4 33%,c2c4 33%)\n");
}

TEST_F(BookPlay, WeightIsTheScoreOfTheSideToMovePlusOne) {
    OpenBook({{{E4(), 97, 9, 200}, {D4(), 194, 0, 100}}, {}, {}});
    EXPECT_EQ(BookLine(Position(StartFen)), std::string(BookLinePrefix) + "e2e4 90%,d2d4 9%)\n");

    // Drawn 10 times in 11; picking changes nothing while the moves have children.
    std::srand(12345);
    int firstCount = 0;
    constexpr int Draws = 11000;
    for (int i = 0; i < Draws; ++i) {
        MoveCode move = NoMove;
        ASSERT_EQ(book.PickMove(move, White), 1);
        ASSERT_TRUE(move == E4() || move == D4()) << move;
        if (move == E4()) ++firstCount;
    }
    EXPECT_NEAR(firstCount, 10000, 300);
    EXPECT_EQ(book.inBook, 1);
}

TEST_F(BookPlay, MoveWithoutChildEndsBookPlay) {
    // Any negative child is none: a child offset written only in part (low
    // bytes first) is still negative.
    for (const int32_t none : {-1, -97, static_cast<int32_t>(0xffff0061u), INT32_MIN}) {
        OpenBook({{{E4(), none, 0, 0}}});
        MoveCode move = NoMove;
        EXPECT_EQ(book.PickMove(move, White), 1) << none;
        EXPECT_EQ(move, E4());
        EXPECT_EQ(book.inBook, 0) << none;
        EXPECT_EQ(BookLine(Position(StartFen)), "");
        book.Follow(E4());
        EXPECT_EQ(book.inBook, 0);
        EXPECT_EQ(book.PickMove(move, Black), 0);
    }
}

TEST_F(BookPlay, PartialNodeAtTheEndIsNotRead) {
    // What an append cut short leaves: the whole nodes before it are the book.
    std::vector<uint8_t> bytes = RawBook({{{E4(), 97, 0, 0}}, {{E5(), -1, 0, 0}}});
    const std::vector<uint8_t> torn = EncodeRawNode({{C5(), -1, 0, 0}});
    bytes.insert(bytes.end(), torn.begin(), torn.begin() + 50);
    path = directory.File("torn.bin");
    WriteBytes(path, bytes);
    ASSERT_EQ(book.Open(path.c_str()), 0);
    book.Follow(E4());
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, Black), 1);
    EXPECT_EQ(move, E5());
}

TEST_F(BookPlay, FollowsTheGameDownTheTreeAndLeavesOnAnUnknownMove) {
    // Root: e4 -> node 97 (e5 -> node 194, c5 without child); node 194 empty.
    OpenBook({{{E4(), 97, 0, 0}}, {{E5(), 194, 0, 0}, {C5(), -1, 0, 5}}, {}});
    book.Follow(E4());
    ASSERT_EQ(book.inBook, 1);
    Position afterE4(StartFen);
    UndoRecord record;
    record.move = E4();
    afterE4.MakeMove(record);
    EXPECT_EQ(BookLine(afterE4), std::string(BookLinePrefix) + "e7e5 14%,c7c5 85%)\n");

    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, Black), 1);
    EXPECT_TRUE(move == E5() || move == C5());

    // The opponent plays a move the node does not hold.
    const uint16_t e6 = SanMove("e4 e6", 1);
    book.Follow(e6);
    EXPECT_EQ(book.inBook, 0);
    EXPECT_EQ(book.PickMove(move, White), 0);

    // A new game starts at the root again.
    book.EnterRoot();
    EXPECT_EQ(book.PickMove(move, White), 1);
    EXPECT_EQ(move, E4());
}

TEST_F(BookPlay, EmptyRootOffersNothingAndPrintsEmptyParentheses) {
    OpenBook({{}});
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
    EXPECT_EQ(BookLine(Position(StartFen)), std::string(BookLinePrefix) + ")\n");
}

TEST_F(BookPlay, WithoutABookEverythingIsANoOp) {
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
    EXPECT_EQ(move, NoMove);
    EXPECT_EQ(BookLine(Position(StartFen)), "");
    book.Follow(E4());
    book.EnterRoot();
    EXPECT_EQ(book.inBook, 0);
    EXPECT_EQ(book.Open(directory.File("missing.bin").c_str()), -1);
    EXPECT_EQ(book.bookFile, nullptr);
}

TEST_F(BookPlay, LeavingAndAskingForTheWrongSideOfferNothing) {
    OpenBook({{{E4(), 97, 0, 0}}, {}});
    MoveCode move = NoMove;
    // The root is the start position: White is to move there.
    EXPECT_EQ(book.PickMove(move, Black), 0);
    book.Leave();
    EXPECT_EQ(book.PickMove(move, White), 0);
    EXPECT_EQ(BookLine(Position(StartFen)), "");
}

TEST_F(BookPlay, MovesThatCannotBePlayedWhereTheBookStandsAreNeverOffered) {
    // Black's e5 at the root, a White slot sent off the board, a square
    // beyond the board, and a castling move through pieces; then one real move.
    const uint16_t offBoard = static_cast<uint16_t>(0x4000 | 8);
    OpenBook({{{E5(), -1, 50, 50}, {0xffff, -1, 50, 50}, {offBoard, -1, 50, 50}, {0x0040, -1, 50, 50}, {D4(), -1, 0, 0}}});
    EXPECT_EQ(BookLine(Position(StartFen)), std::string(BookLinePrefix) + "d2d4 100%)\n");
    for (int i = 0; i < 50; ++i) {
        book.EnterRoot();
        MoveCode move = NoMove;
        ASSERT_EQ(book.PickMove(move, White), 1);
        ASSERT_EQ(move, D4());
    }
}

TEST_F(BookPlay, NodeOfNothingPlayableEndsBookPlay) {
    OpenBook({{{E5(), 97, 0, 0}}, {}});
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
    EXPECT_EQ(book.inBook, 0);
}

TEST_F(BookPlay, DamagedChildNodeEndsBookPlay) {
    // The child's count byte says 9 entries.
    std::vector<uint8_t> bytes = RawBook({{{E4(), 97, 0, 0}}});
    const std::vector<uint8_t> damaged = EncodeRawNode({{E5(), -1, 0, 0}}, 9);
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    path = directory.File("damaged.bin");
    WriteBytes(path, bytes);
    ASSERT_EQ(book.Open(path.c_str()), 0);
    book.Follow(E4());
    EXPECT_EQ(book.inBook, 0);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, Black), 0);
}

struct DamagedBook {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Test names and failure messages show a case by its name.
void PrintTo(const DamagedBook& c, std::ostream* os) { *os << c.name; }

class DamagedRoot : public BookTest, public testing::WithParamInterface<DamagedBook> {};

// A file that is no book this engine could have written is not opened at all.
TEST_P(DamagedRoot, IsNotOpened) {
    const std::string path = directory.File("damaged.bin");
    WriteBytes(path, GetParam().bytes);
    ASSERT_EQ(book.Open(path.c_str()), -1);
    EXPECT_EQ(book.bookFile, nullptr);
    MoveCode move = NoMove;
    EXPECT_EQ(book.PickMove(move, White), 0);
}

// Any move code: these files are refused before a move is looked at.
constexpr uint16_t AnyMove = 0x1c0c;

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRoot,
    testing::Values(DamagedBook{"Empty", {}},
                    DamagedBook{"ShortOfANode", Truncated(RawBook({{}}), 96)},
                    DamagedBook{"ChildInAPartialNode", Truncated(RawBook({{{AnyMove, 97, 0, 0}}, {}}), 150)},
                    DamagedBook{"CountAboveEight", EncodeRawNode({}, 9)},
                    DamagedBook{"CountOfAllBits", EncodeRawNode({}, 255)},
                    DamagedBook{"ChildBeyondTheFile", RawBook({{{AnyMove, 97, 0, 0}}})},
                    DamagedBook{"ChildInsideANode", RawBook({{{AnyMove, 98, 0, 0}}, {}, {}})},
                    DamagedBook{"ChildIsTheRootItself", RawBook({{{AnyMove, 0, 0, 0}}, {}})}),
    [](const testing::TestParamInfo<DamagedBook>& info) { return std::string(info.param.name); });

}  // namespace
