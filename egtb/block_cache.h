#pragma once
// One cache of 8192-byte blocks shared by every table side, laid out once in
// the prober's memory: least recently used blocks are replaced, and each
// table side finds its blocks through 32 buckets.

#include <cstddef>
#include <cstdint>

struct CacheSlot {
    int32_t id;
    int32_t side;            // the file's side: 0 for tables with one file
    uint32_t block;
    CacheSlot* older;        // towards the least recently used end; next free slot
    CacheSlot* newer;
    CacheSlot* bucketNext;
    CacheSlot* bucketPrev;
    uint8_t* data;           // CacheSlotDataSize bytes
};

constexpr uint32_t CacheBlockSize = 8192;
// The block and the bytes a short match of the decompressor may write past
// a block's end.
constexpr uint32_t CacheSlotDataSize = 8228;
constexpr int32_t NoValue = 0x7fff;

// Lays the cache out in `bytes` bytes of memory.
void InitTablebaseCache(void* memory, size_t bytes);
// Empties the cache: every slot free, every bucket empty, all files closed.
void ResetTablebaseCache();
uint32_t TablebaseCacheSlotCount();
// Blocks read from files since start-up (misses that were filled).
uint64_t TablebaseBlockReads();

// The byte at `offset` of a block of a table file (side: the file's side),
// -128 to 127, or NoValue when the block cannot be read; a failure disables
// the table side.
int32_t ReadCachedByte(int32_t id, int32_t side, uint32_t block, uint32_t offset);
