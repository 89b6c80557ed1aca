#pragma once
// The transposition table: one 16-byte entry per index, no buckets, no second
// probe. An entry remembers the bound, score, depth and best move of a search
// result under the full 64-bit position key.

#include <cstdint>

#include "board/types.h"

// Bound kinds of a stored score; 0 marks an empty entry.
constexpr uint32_t LowerBound = 1;  // the true score is at least the stored one
constexpr uint32_t UpperBound = 2;  // the true score is at most the stored one
constexpr uint32_t ExactBound = 3;

// The age field keeps the root ply with its three low bits cleared, so the
// searches of one block of eight game plies see each other's entries.
constexpr uint32_t HashAgeMask = 0x3f8;
constexpr int32_t MaxHashDepth = 63;

struct HashEntry {
    uint32_t keyLow;   // low half of Position::code
    uint32_t keyHigh;  // high half of Position::code
    // Bits 0-2 bound, 3-9 age, 10-15 depth, 16-31 best move (NoMove = none).
    uint32_t info;
    int32_t score;     // from the stored position's side to move

    uint32_t Bound() const { return info & 7; }
    uint32_t Age() const { return info & HashAgeMask; }
    int32_t Depth() const { return static_cast<int32_t>((info >> 10) & 63); }
    MoveCode Move() const { return static_cast<MoveCode>(info >> 16); }
};

static_assert(sizeof(HashEntry) == 16, "a transposition entry is 16 bytes in every build");

// Entry count of a table of sizeMegabytes MB of 16-byte entries. The settings
// keep the byte size within 32 bits; a size outside 1 to 4095 MB would wrap
// the count (to 0 at 4096 MB), so it is clamped.
inline uint32_t HashEntryCount(int32_t sizeMegabytes) {
    if (sizeMegabytes < 1) sizeMegabytes = 1;
    if (sizeMegabytes > 4095) sizeMegabytes = 4095;
    return (static_cast<uint32_t>(sizeMegabytes) << 20) >> 4;
}

// Index of a key half in a table of count entries: a mask when the count is a
// power of two (as every default size is), the modulo otherwise.
inline uint32_t HashIndex(uint32_t key, uint32_t count, uint32_t mask) {
    return mask != 0 ? (key & mask) : (key % count);
}

// Mask that replaces the modulo by count, or 0 when count is no power of two.
inline uint32_t HashIndexMask(uint32_t count) {
    return (count != 0 && (count & (count - 1)) == 0) ? count - 1 : 0;
}

class HashTable {
public:
    // Allocates sizeMegabytes MB of entries, prints the entry count and clears
    // them. When the allocation fails no line is printed and entries stays
    // null: the caller must then end the process (see Allocated).
    explicit HashTable(int32_t sizeMegabytes);
    ~HashTable();
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    bool Allocated() const { return entries != nullptr; }
    void Clear();

    // Writes a result. Another key in the slot is always overwritten; the same
    // key only by a result of at least its stored depth. The age takes no part
    // in the decision.
    void Store(uint32_t keyLow, uint32_t keyHigh, int32_t depth, int32_t score,
               MoveCode move, uint8_t bound, int32_t rootPly);
    // The entry of the key when it holds that key stored in the age block of
    // rootPly; null otherwise. Depth and bound are the caller's concern.
    HashEntry* Probe(uint32_t keyLow, uint32_t keyHigh, int32_t rootPly);
    HashEntry* Probe(uint64_t key, int32_t rootPly) {
        return Probe(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), rootPly);
    }

    HashEntry* Entry(uint32_t keyLow) { return &entries[HashIndex(keyLow, entryCount, indexMask)]; }

    HashEntry* entries = nullptr;
    uint32_t entryCount = 0;
    uint32_t indexMask = 0;
};

extern HashTable* hashTable;
