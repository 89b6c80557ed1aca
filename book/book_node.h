#pragma once
// One node of the book file: a position's book moves, each with a weight for
// either side to move and the file offset of the node after the move. The
// file is little-endian whatever the host; nodes are encoded and decoded
// byte by byte.

#include <cstdint>

#include "board/types.h"

constexpr int32_t BookEntryCount = 8;
constexpr int32_t BookEntrySize = 12;
// The count byte, then the entries.
constexpr int32_t BookNodeSize = 1 + BookEntryCount * BookEntrySize;
// Offset of the root node; an entry's child is -1 when there is none.
constexpr int32_t BookRoot = 0;
constexpr int32_t NoChild = -1;
// Scores are raised only below this and lowered only above BookScoreFloor.
constexpr int32_t BookScoreCeiling = 250;
constexpr int32_t BookScoreFloor = 5;

struct BookEntry {
    MoveCode move = NoMove;     // 255 in an unused entry
    int32_t child = NoChild;    // absolute file offset of the next node
    uint8_t whiteScore = 0;     // weight when White is to move
    uint8_t blackScore = 0;     // weight when Black is to move
};

struct BookNode {
    uint8_t count = 0;          // used entries, the first `count` ones
    BookEntry entries[BookEntryCount];
};

// Writes the entry's 12 bytes in the file's layout, padding as zeros.
void EncodeBookEntry(const BookEntry& entry, uint8_t* bytes);
// Reads an entry from its 12 bytes; the padding is ignored.
BookEntry DecodeBookEntry(const uint8_t* bytes);
