/*
 * Creates, wipes and frees the array of cached pawn scores that LookupPawns consults before
 * evaluating.
 */
#include "search/pawn_hash_table.h"

#include <cstdio>
#include <cstring>
#include <new>

PawnHashTable* pawnHashTable = nullptr;

PawnHashTable::PawnHashTable(int32_t sizeMegabytes) {
    const uint32_t count = HashEntryCount(sizeMegabytes);
    entries = new (std::nothrow) PawnHashEntry[count];
    if (entries == nullptr) return;
    entryCount = count;
    indexMask = HashIndexMask(count);
    std::printf("Pawn Hash entries = %d\n", static_cast<int>(entryCount));
    // new leaves the entries uninitialised; once zeroed they match no lookup, because LookupPawns
    // returns early when there are no pawns.
    Clear();
}

PawnHashTable::~PawnHashTable() { delete[] entries; }

void PawnHashTable::Clear() {
    if (entries != nullptr) std::memset(entries, 0, static_cast<size_t>(entryCount) * sizeof(PawnHashEntry));
}
