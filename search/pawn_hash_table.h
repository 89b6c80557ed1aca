#pragma once
// The pawn hash table: one entry per index of the pawn key, always replaced
// on a miss.

#include <cstdint>

#include "search/hash_table.h"
#include "search/pawn_hash_entry.h"

class PawnHashTable {
public:
    // Allocates sizeMegabytes MB of entries, prints the entry count and clears
    // them; on a failed allocation prints nothing and leaves entries null.
    explicit PawnHashTable(int32_t sizeMegabytes);
    ~PawnHashTable();
    PawnHashTable(const PawnHashTable&) = delete;
    PawnHashTable& operator=(const PawnHashTable&) = delete;

    bool Allocated() const { return entries != nullptr; }
    void Clear();

    PawnHashEntry* Entry(uint32_t pawnCode) { return &entries[HashIndex(pawnCode, entryCount, indexMask)]; }

    PawnHashEntry* entries = nullptr;
    uint32_t entryCount = 0;
    uint32_t indexMask = 0;
};

extern PawnHashTable* pawnHashTable;
