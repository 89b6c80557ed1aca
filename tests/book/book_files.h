#pragma once
// Book tests' files: a temporary directory, PGN text written to it, and book
// files read and written byte by byte in the file's own layout, independently
// of the engine's encoder, so that the layout itself is under test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "book/book.h"
#include "tests/san_line.h"

class BookDirectory {
public:
    BookDirectory() {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (;;) {
            path = std::filesystem::temp_directory_path() /
                   ("kestrada-book-" + std::to_string(stamp) + "-" + std::to_string(serial++));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) break;
        }
    }
    ~BookDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BookDirectory(const BookDirectory&) = delete;
    BookDirectory& operator=(const BookDirectory&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

inline void WriteText(const std::string& fileName, const std::string& text) {
    std::ofstream out(fileName, std::ios::binary);
    out << text;
}

inline std::vector<uint8_t> ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    std::ofstream out(fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One entry as the file holds it.
struct RawEntry {
    uint16_t move = 255;
    int32_t child = -1;
    uint8_t whiteScore = 0;
    uint8_t blackScore = 0;
    bool operator==(const RawEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RawEntry& entry) {
    return out << "{move " << entry.move << " child " << entry.child << " white " << int(entry.whiteScore)
               << " black " << int(entry.blackScore) << "}";
}

struct RawNode {
    int count = 0;
    RawEntry entries[8];
};

constexpr size_t RawNodeSize = 97;

inline RawNode DecodeRawNode(const std::vector<uint8_t>& bytes, size_t offset) {
    RawNode node;
    node.count = bytes.at(offset);
    for (size_t i = 0; i < 8; ++i) {
        const size_t at = offset + 1 + 12 * i;
        RawEntry& entry = node.entries[i];
        entry.move = static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
        entry.child = static_cast<int32_t>(static_cast<uint32_t>(bytes.at(at + 4)) |
                                           (static_cast<uint32_t>(bytes.at(at + 5)) << 8) |
                                           (static_cast<uint32_t>(bytes.at(at + 6)) << 16) |
                                           (static_cast<uint32_t>(bytes.at(at + 7)) << 24));
        entry.whiteScore = bytes.at(at + 8);
        entry.blackScore = bytes.at(at + 9);
    }
    return node;
}

// A node of the given used entries; the rest unused (move 255, child -1).
inline std::vector<uint8_t> EncodeRawNode(const std::vector<RawEntry>& used, int count = -1) {
    std::vector<uint8_t> bytes(RawNodeSize, 0);
    bytes[0] = static_cast<uint8_t>(count < 0 ? static_cast<int>(used.size()) : count);
    for (size_t i = 0; i < 8; ++i) {
        const RawEntry entry = i < used.size() ? used[i] : RawEntry();
        const size_t at = 1 + 12 * i;
        const uint32_t child = static_cast<uint32_t>(entry.child);
        bytes[at] = static_cast<uint8_t>(entry.move & 0xff);
        bytes[at + 1] = static_cast<uint8_t>(entry.move >> 8);
        for (int b = 0; b < 4; ++b) bytes[at + 4 + b] = static_cast<uint8_t>(child >> (8 * b));
        bytes[at + 8] = entry.whiteScore;
        bytes[at + 9] = entry.blackScore;
    }
    return bytes;
}

inline std::vector<uint8_t> RawBook(const std::vector<std::vector<RawEntry>>& nodes) {
    std::vector<uint8_t> bytes;
    for (const auto& node : nodes) {
        const std::vector<uint8_t> encoded = EncodeRawNode(node);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes;
}

// The same moves ended by NoMove, as the book's writers take them.
inline std::vector<MoveCode> SanList(const std::string& moves) {
    std::vector<MoveCode> list = SanLine(moves);
    list.push_back(NoMove);
    return list;
}

inline uint16_t SanMove(const std::string& moves, size_t index) { return SanLine(moves).at(index); }

// Knight moves to and fro from the start position, in SAN: plies rounded
// down to whole moves.
inline std::string KnightShuffle(int plies) {
    const char* const cycle[4] = {"Nf3 Nf6", "Ng1 Ng8", "Nc3 Nc6", "Nb1 Nb8"};
    std::string moves;
    for (int i = 0; i < plies / 2; ++i) moves += std::string(cycle[i % 4]) + " ";
    return moves;
}

// The game record of the moves, as the game keeps it.
inline std::vector<UndoRecord> GameRecord(const std::string& moves) {
    std::vector<UndoRecord> record;
    for (MoveCode move : SanLine(moves)) {
        UndoRecord ply;
        ply.move = move;
        record.push_back(ply);
    }
    return record;
}

// Every book test starts without a book and leaves none open.
class BookTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InitBitboardTables(); }
    void SetUp() override {
        book.Close();
        book.EnterRoot();
    }
    void TearDown() override { book.Close(); }

    // Runs an operation with its standard output captured.
    template <typename Operation>
    std::string Printed(Operation operation) {
        testing::internal::CaptureStdout();
        operation();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    BookDirectory directory;
};
