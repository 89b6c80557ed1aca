// A book that survives a kill or a full disk at any moment: the writes of a
// learning session and of a short "mkbook" are recorded, and every prefix of
// them, the last write cut at every byte, is laid on a copy of the starting
// book, which must still open and check without errors. Then a full disk and
// the 32-bit offset limit, which must leave the book as valid as before.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "book_files.h"
#include "sample_games.h"

namespace {

struct BookWrite {
    int32_t offset;
    std::vector<uint8_t> bytes;
};

class WriteRecorder : public BookWriteSeam {
public:
    int32_t Admit(int32_t offset, const uint8_t* bytes, int32_t size) override {
        writes.push_back({offset, std::vector<uint8_t>(bytes, bytes + size)});
        return size;
    }
    std::vector<BookWrite> writes;
};

// A disk, or a file-size limit, that takes the file up to a size and no
// further: a write across it comes up short.
class FullDisk : public BookWriteSeam {
public:
    explicit FullDisk(int32_t room) : room(room) {}
    int32_t Admit(int32_t offset, const uint8_t*, int32_t size) override {
        if (offset + size <= room) return size;
        return offset < room ? room - offset : 0;
    }

private:
    int32_t room;
};

// The first length bytes of a write, as a kill during it would leave them.
void Apply(std::vector<uint8_t>& file, const BookWrite& write, size_t length) {
    const size_t offset = static_cast<size_t>(write.offset);
    ASSERT_LE(offset, file.size()) << "a write past the end of the file";
    if (file.size() < offset + length) file.resize(offset + length);
    std::copy(write.bytes.begin(), write.bytes.begin() + static_cast<std::ptrdiff_t>(length),
              file.begin() + static_cast<std::ptrdiff_t>(offset));
}

class BookCrash : public BookTest {
protected:
    std::string Build(const std::string& pgnText, int32_t depth) {
        const std::string pgn = directory.File("games.pgn");
        const std::string built = directory.File("built.bin");
        WriteText(pgn, pgnText);
        Printed([&] { book.Make(pgn.c_str(), built.c_str(), depth); });
        book.Close();
        return built;
    }

    // Opens the bytes as a book of its own and checks it: the check's
    // output, or why it could not be checked.
    std::string OpenAndCheck(const std::vector<uint8_t>& bytes) {
        const std::string copy = directory.File("copy.bin");
        WriteBytes(copy, bytes);
        Book reader;
        if (reader.Open(copy.c_str()) != 0) return "not opened";
        return Printed([&] { reader.Check(); });
    }

    static bool CheckedClean(const std::string& checked) {
        return checked.find("errors=0 of lines=") != std::string::npos && checked.find("Broken") == std::string::npos;
    }

    // Lays every prefix of the writes on the starting bytes, the last write
    // cut at every byte. Returns the number of prefixes that did not open;
    // every prefix that opened must check clean. The whole sequence must
    // give the file as the session left it.
    int ReplayEveryPrefix(const std::vector<uint8_t>& start, const std::vector<BookWrite>& writes,
                          const std::vector<uint8_t>& finalBytes) {
        int notOpened = 0;
        std::vector<uint8_t> whole = start;
        auto check = [&](const std::vector<uint8_t>& bytes, size_t write, size_t length) {
            const std::string checked = OpenAndCheck(bytes);
            if (checked == "not opened") {
                ++notOpened;
                return;
            }
            EXPECT_TRUE(CheckedClean(checked)) << "after " << write << " whole writes and " << length
                                               << " bytes of the next:\n" << checked;
        };
        check(whole, 0, 0);
        for (size_t i = 0; i < writes.size(); ++i) {
            for (size_t length = 1; length <= writes[i].bytes.size(); ++length) {
                std::vector<uint8_t> cut = whole;
                Apply(cut, writes[i], length);
                check(cut, i, length);
                if (testing::Test::HasFailure()) return notOpened;
            }
            Apply(whole, writes[i], writes[i].bytes.size());
        }
        EXPECT_EQ(whole, finalBytes) << "a write went past the seam";
        return notOpened;
    }
};

TEST_F(BookCrash, LearningSurvivesAKillAtAnyByte) {
    const std::string path = Build(SampleGames, 6);
    const std::vector<uint8_t> start = ReadBytes(path);
    ASSERT_EQ(book.Open(path.c_str()), 0);

    // A line of the book grown deeper (an entry gains its child), a new
    // first move (the root gains an entry), a new reply one node down, and
    // a game that only moves the scores along its path.
    WriteRecorder recorder;
    book.SetWriteSeam(&recorder);
    for (const char* game : {"e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7", "Nf3 d5 g3 Nf6", "e4 c5 Nf3 d6",
                             "d4 d5 c4 e6"}) {
        const std::vector<UndoRecord> record = GameRecord(game);
        ASSERT_EQ(book.Learn(record.data(), static_cast<int32_t>(record.size()), 1), 0) << game;
    }
    book.SetWriteSeam(nullptr);
    const std::vector<uint8_t> learnt = ReadBytes(path);
    book.Close();
    ASSERT_GT(learnt.size(), start.size());

    EXPECT_EQ(ReplayEveryPrefix(start, recorder.writes, learnt), 0);
    const std::string checked = OpenAndCheck(learnt);
    EXPECT_NE(checked.find("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 \n"), std::string::npos) << checked;
    EXPECT_NE(checked.find("g1f3 d7d5 g2g3 g8f6 \n"), std::string::npos) << checked;
}

TEST_F(BookCrash, MkbookSurvivesAKillAtAnyByteOnceItsRootIsWritten) {
    const std::string pgn = directory.File("games.pgn");
    const std::string path = directory.File("new.bin");
    WriteText(pgn, SampleGames);
    WriteBytes(path, RawBook({{{SanMove("a3", 0), -1, 0, 0}}}));
    WriteRecorder recorder;
    book.SetWriteSeam(&recorder);
    Printed([&] { book.Make(pgn.c_str(), path.c_str(), 6); });
    book.SetWriteSeam(nullptr);
    book.Close();

    // "mkbook" empties the file it is told to write: the start is an empty
    // file, and only a kill before the root's 97 bytes are whole leaves a
    // file that does not open.
    ASSERT_FALSE(recorder.writes.empty());
    ASSERT_EQ(recorder.writes[0].offset, 0);
    ASSERT_EQ(recorder.writes[0].bytes.size(), RawNodeSize);
    EXPECT_EQ(ReplayEveryPrefix({}, recorder.writes, ReadBytes(path)), static_cast<int>(RawNodeSize));
}

TEST_F(BookCrash, FullDiskKeepsWhatWasLearntAndTheNextAppendGoesOnFromTheLastWholeNode) {
    const std::string path = Build(SampleGames, 6);
    const std::vector<uint8_t> start = ReadBytes(path);
    const int32_t size = static_cast<int32_t>(start.size());
    ASSERT_EQ(book.Open(path.c_str()), 0);

    // Room for one more node and 40 bytes: the line's sixth move gains its
    // child, the seventh move's child is cut short.
    const std::vector<UndoRecord> game = GameRecord("e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7");
    FullDisk disk(size + static_cast<int32_t>(RawNodeSize) + 40);
    book.SetWriteSeam(&disk);
    int32_t learnt = 0;
    EXPECT_EQ(Printed([&] { learnt = book.Learn(game.data(), static_cast<int32_t>(game.size()), 1); }),
              "Can't write in book file\n");
    EXPECT_EQ(learnt, -1);
    std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), start.size() + RawNodeSize + 40);
    // Everything before the failed write stays: Ba4 in the new node is not
    // visible, the scores along the path are raised.
    std::string checked = OpenAndCheck(bytes);
    EXPECT_TRUE(CheckedClean(checked)) << checked;
    EXPECT_EQ(DecodeRawNode(bytes, start.size()).count, 0);
    EXPECT_EQ(DecodeRawNode(bytes, 0).entries[0].whiteScore, DecodeRawNode(start, 0).entries[0].whiteScore + 3);

    // Room again: the same session goes on behind the last whole node, over
    // the partial one.
    book.SetWriteSeam(nullptr);
    EXPECT_EQ(Printed([&] { learnt = book.Learn(game.data(), static_cast<int32_t>(game.size()), 1); }), "");
    EXPECT_EQ(learnt, 0);
    bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), start.size() + 4 * RawNodeSize);
    checked = OpenAndCheck(bytes);
    EXPECT_TRUE(CheckedClean(checked)) << checked;
    EXPECT_NE(checked.find("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 \n"), std::string::npos) << checked;

    // A book left with a partial node opens in a later run, and its first
    // append goes over the partial node as well.
    book.Close();
    std::vector<uint8_t> torn = start;
    torn.insert(torn.end(), 50, 0xee);
    WriteBytes(path, torn);
    ASSERT_EQ(book.Open(path.c_str()), 0);
    ASSERT_EQ(book.Learn(game.data(), static_cast<int32_t>(game.size()), 1), 0);
    bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), start.size() + 4 * RawNodeSize);
    EXPECT_TRUE(CheckedClean(OpenAndCheck(bytes)));
}

#ifndef _WIN32
TEST_F(BookCrash, WriteRefusedAtTheOffsetLimitChangesNothing) {
    // A book as large as 32-bit offsets reach, sparse but for its root: no
    // further node fits. (Windows fills such a file with zeros.)
    const std::string path = directory.File("huge.bin");
    WriteBytes(path, RawBook({{{SanMove("e4", 0), -1, 0, 0}}}));
    const uintmax_t size = (static_cast<uintmax_t>(INT32_MAX) / RawNodeSize) * RawNodeSize;
    std::error_code error;
    std::filesystem::resize_file(path, size, error);
    if (error) GTEST_SKIP() << "no file of 2 GB here: " << error.message();
    ASSERT_EQ(book.Open(path.c_str()), 0);
    auto root = [&] {
        std::vector<uint8_t> bytes(RawNodeSize);
        FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
        return bytes;
    };
    const std::vector<uint8_t> before = root();

    // e4 would need a child, a new d4 too: both refused, nothing written.
    for (const char* game : {"e4 e5", "d4 d5"}) {
        const std::vector<UndoRecord> record = GameRecord(game);
        int32_t learnt = 0;
        EXPECT_EQ(Printed([&] { learnt = book.Learn(record.data(), 2, 1); }), "Can't write in book file\n") << game;
        EXPECT_EQ(learnt, -1);
        EXPECT_EQ(root(), before) << game;
    }
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(Printed([] { book.Check(); }), "e2e4 \nerrors=0 of lines=1\n");

    // A move without a child still fits in the root.
    const std::vector<UndoRecord> record = GameRecord("d4");
    EXPECT_EQ(book.Learn(record.data(), 1, 1), 0);
    EXPECT_EQ(DecodeRawNode(root(), 0).count, 2);
}
#endif

}  // namespace
