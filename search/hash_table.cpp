/*
 * Keeps search results in one flat array: Store and Probe reach a slot through the low key half,
 * so positions sharing an index compete for it, and both compare the full key.
 */
#include "search/hash_table.h"

#include <cstdio>
#include <cstring>
#include <new>

HashTable* hashTable = nullptr;

HashTable::HashTable(int32_t sizeMegabytes) {
    const uint32_t count = HashEntryCount(sizeMegabytes);
    entries = new (std::nothrow) HashEntry[count];
    if (entries == nullptr) return;
    entryCount = count;
    indexMask = HashIndexMask(count);
    std::printf("Hash entries = %d\n", static_cast<int>(entryCount));
    // new leaves the array uninitialised, and a slot counts as empty only when its info is 0.
    Clear();
}

HashTable::~HashTable() { delete[] entries; }

void HashTable::Clear() {
    if (entries != nullptr) std::memset(entries, 0, static_cast<size_t>(entryCount) * sizeof(HashEntry));
}

void HashTable::Store(uint32_t keyLow, uint32_t keyHigh, int32_t depth, int32_t score,
                      MoveCode move, uint8_t bound, int32_t rootPly) {
    // A deeper limit than 63 (a tool command can hand the search one) must
    // not spill into the move bits, nor a negative one into everything.
    if (depth > MaxHashDepth) depth = MaxHashDepth;
    if (depth < 0) depth = 0;
    // Move 0x1234, depth 5, root ply 21 and bound 3 pack to 0x12341413; ply 21 is kept as 16.
    const uint32_t info = (static_cast<uint32_t>(move) << 16) | (static_cast<uint32_t>(depth) << 10) |
                          (static_cast<uint32_t>(rootPly) & HashAgeMask) | (bound & 7u);
    HashEntry* entry = Entry(keyLow);
    if (entry->info == 0 || entry->keyLow != keyLow || entry->keyHigh != keyHigh) {
        entry->keyLow = keyLow;
        entry->keyHigh = keyHigh;
        entry->info = info;
        entry->score = score;
        return;
    }
    // At equal depth the newer result wins.
    if (depth >= entry->Depth()) {
        entry->info = info;
        entry->score = score;
    }
}

HashEntry* HashTable::Probe(uint32_t keyLow, uint32_t keyHigh, int32_t rootPly) {
    HashEntry* entry = Entry(keyLow);
    // Without the info test, a cleared slot would match key 0 at root plies 0 to 7.
    if (entry->info != 0 && entry->keyLow == keyLow && entry->keyHigh == keyHigh &&
        entry->Age() == (static_cast<uint32_t>(rootPly) & HashAgeMask)) {
        return entry;
    }
    return nullptr;
}
