#pragma once
// The static description of every tablebase the engine knows, with the
// run-time fields that registration and the block cache fill in.

#include <cstdint>
#include <cstdio>

#include "egtb/index_scheme.h"

struct CacheSlot;
struct DecodeInfo;

// One file, the White-to-move file, serves both sides to move.
constexpr int32_t BothSidesOneFile = 1;
// Every value is two bytes, low byte first.
constexpr int32_t TwoByteValues = 2;

constexpr int32_t TablebaseCount = 178;
constexpr int32_t CacheBucketCount = 32;

struct TablebaseDescriptor {
    int32_t id;
    int32_t flags;
    IndexFunction indexFunction[2];  // White to move, Black to move
    char name[8];
    uint32_t size[2];                // stored values per side to move
    char* path[2];                   // file found for the side; null: not registered or disabled
    FILE* file[2];                   // open file, null while closed
    DecodeInfo* decodeInfo[2];       // compressed files only
    CacheSlot** buckets[2];          // CacheBucketCount heads per registered side
};

// Indexed by id; entry 0 is a placeholder that is never registered.
extern TablebaseDescriptor tablebaseDescriptors[TablebaseCount + 1];

// The side whose file holds a table side's values.
inline int32_t FileSide(const TablebaseDescriptor& table, int32_t side) {
    return (table.flags & BothSidesOneFile) != 0 ? 0 : side;
}

inline uint32_t ValueBytes(const TablebaseDescriptor& table) {
    return (table.flags & TwoByteValues) != 0 ? 2 : 1;
}
