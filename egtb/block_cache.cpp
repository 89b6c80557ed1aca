/*
 * Serves single bytes of table files from a fixed pool of block slots laid out in memory the
 * caller provides. ReadCachedByte looks a block up through its table side's bucket chain; on a
 * miss it takes a free slot or evicts the oldest one, fills it from a plain or compressed file and
 * links it in. Between calls a slot is either on the free list or on both the LRU list and one
 * bucket chain. The lists are plain shared globals without locking, so calls must not overlap.
 * InitTablebaseCache has to run first: with no slots, reads give NoValue.
 */
#include "egtb/block_cache.h"

#include <cstdio>

#include "egtb/datacomp_reader.h"
#include "egtb/registration.h"
#include "egtb/table_file.h"
#include "egtb/tablebase_descriptor.h"

namespace {

CacheSlot* slots = nullptr;
uint8_t* dataAreas = nullptr;
uint32_t slotCount = 0;
CacheSlot* newest = nullptr;  // head of the LRU list
CacheSlot* oldest = nullptr;  // tail of the LRU list
CacheSlot* freeSlots = nullptr;
uint64_t blockReads = 0;

// Returned by reference so that callers can replace the head. The bucket follows from the slot's
// id, side and block, so these must not change while the slot is linked. With 32 buckets, block 70
// belongs to bucket 6.
CacheSlot*& BucketHead(const CacheSlot& slot) {
    return tablebaseDescriptors[slot.id].buckets[slot.side][slot.block % CacheBucketCount];
}

// A missing neighbour means the slot is at that end of the list, so the end pointer moves instead.
// The slot must be linked: one with no neighbours is taken for the only element, and both ends
// become null.
void UnlinkFromLru(CacheSlot* slot) {
    if (slot->newer != nullptr) slot->newer->older = slot->older; else newest = slot->older;
    if (slot->older != nullptr) slot->older->newer = slot->newer; else oldest = slot->newer;
    slot->older = slot->newer = nullptr;
}

void PushNewest(CacheSlot* slot) {
    slot->newer = nullptr;
    slot->older = newest;
    if (newest != nullptr) newest->newer = slot; else oldest = slot;
    newest = slot;
}

void UnlinkFromBucket(CacheSlot* slot) {
    if (slot->bucketPrev != nullptr) slot->bucketPrev->bucketNext = slot->bucketNext;
    else BucketHead(*slot) = slot->bucketNext;
    if (slot->bucketNext != nullptr) slot->bucketNext->bucketPrev = slot->bucketPrev;
    slot->bucketNext = slot->bucketPrev = nullptr;
}

void PushBucketFront(CacheSlot* slot) {
    CacheSlot*& head = BucketHead(*slot);
    slot->bucketPrev = nullptr;
    slot->bucketNext = head;
    if (head != nullptr) head->bucketPrev = slot;
    head = slot;
}

// The free list is singly linked through `older`, and the slot freed last is reused first.
void PushFree(CacheSlot* slot) {
    slot->newer = nullptr;
    slot->older = freeSlots;
    freeSlots = slot;
}

// Opens the side's file when it is not open; on failure all table files are
// closed (too many may be open) and the open is tried once more.
FILE* OpenedFile(TablebaseDescriptor& table, int32_t side) {
    if (table.file[side] != nullptr) return table.file[side];
    FILE* file = OpenTableFile(table.path[side]);
    if (file == nullptr) {
        CloseTablebaseFiles();
        file = OpenTableFile(table.path[side]);
    }
    table.file[side] = file;
    return file;
}

// For a table of 10000 bytes, block 0 needs 8192 bytes, block 1 needs the remaining 1808 and block
// 2 is refused.
bool FillPlainBlock(const TablebaseDescriptor& table, int32_t side, FILE* file, uint32_t block, uint8_t* data) {
    const uint64_t start = static_cast<uint64_t>(block) * CacheBlockSize;
    const uint64_t tableBytes = static_cast<uint64_t>(table.size[side]) * ValueBytes(table);
    if (start >= tableBytes) return false;
    // The last block is short; anything less than the table's own bytes
    // means the file shrank since registration.
    const uint64_t wanted = tableBytes - start < CacheBlockSize ? tableBytes - start : CacheBlockSize;
    if (!SeekTableFile(file, start)) return false;
    const size_t got = std::fread(data, 1, CacheBlockSize, file);
    return std::ferror(file) == 0 && got >= wanted;
}

// Decodes straight into the slot, whose spare bytes take what a short match writes past the
// block's end. A block stored uncompressed is complete after the read, and DecodeBlock then has
// nothing left to do.
bool FillCompressedBlock(const TablebaseDescriptor& table, int32_t side, FILE* file, uint32_t block,
                         uint8_t* data) {
    const DecodeInfo* info = table.decodeInfo[side];
    if (decodeState == nullptr) return false;
    PrepareDecodeState(decodeState, data, CacheSlotDataSize);
    if (ReadCompressedBlock(decodeState, info, file, block) != 0) return false;
    return DecodeBlock(decodeState, info, decodeState->expectedLength) == 0;
}

}  // namespace

void InitTablebaseCache(void* memory, size_t bytes) {
    // Needed here as well, because the reset below returns at once when there are no slots.
    CloseTablebaseFiles();
    newest = oldest = nullptr;
    freeSlots = nullptr;
    // All slot records come first, then all data areas. With 56-byte records a slot costs 8284
    // bytes, so 1 MiB gives 126 slots.
    const size_t perSlot = sizeof(CacheSlot) + CacheSlotDataSize;
    const size_t count = memory == nullptr ? 0 : bytes / perSlot;
    slotCount = count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
    slots = static_cast<CacheSlot*>(memory);
    dataAreas = static_cast<uint8_t*>(memory) + static_cast<size_t>(slotCount) * sizeof(CacheSlot);
    ResetTablebaseCache();
}

void ResetTablebaseCache() {
    if (slotCount == 0) return;
    CloseTablebaseFiles();
    freeSlots = nullptr;
    // Counts down so that slot 0 ends up on top of the free list and slots are handed out in
    // ascending order.
    for (uint32_t i = slotCount; i-- > 0;) {
        CacheSlot& slot = slots[i];
        slot.id = 0;
        slot.side = 0;
        slot.block = 0;
        slot.bucketNext = slot.bucketPrev = nullptr;
        slot.data = dataAreas + static_cast<size_t>(i) * CacheSlotDataSize;
        PushFree(&slot);
    }
    for (int32_t id = 1; id <= TablebaseCount; ++id) {
        for (CacheSlot** buckets : tablebaseDescriptors[id].buckets) {
            if (buckets == nullptr) continue;
            // The old heads point to slots that are now free; left in place, they would lead
            // lookups to them.
            for (int32_t b = 0; b < CacheBucketCount; ++b) buckets[b] = nullptr;
        }
    }
    newest = oldest = nullptr;
}

uint32_t TablebaseCacheSlotCount() { return slotCount; }

uint64_t TablebaseBlockReads() { return blockReads; }

int32_t ReadCachedByte(int32_t id, int32_t side, uint32_t block, uint32_t offset) {
    if (id < 1 || id > TablebaseCount || side < 0 || side > 1 || offset >= CacheBlockSize) return NoValue;
    TablebaseDescriptor& table = tablebaseDescriptors[id];
    if (table.path[side] == nullptr || table.buckets[side] == nullptr || slotCount == 0) return NoValue;

    CacheSlot* slot = table.buckets[side][block % CacheBucketCount];
    while (slot != nullptr && slot->block != block) slot = slot->bucketNext;
    if (slot != nullptr) {
        if (slot != newest) {
            UnlinkFromLru(slot);
            PushNewest(slot);
        }
        if (slot->bucketPrev != nullptr) {
            UnlinkFromBucket(slot);
            PushBucketFront(slot);
        }
        // The signed cast turns 0xFF into -1, and no byte value can equal NoValue.
        return static_cast<int8_t>(slot->data[offset]);
    }

    if (freeSlots != nullptr) {
        slot = freeSlots;
        freeSlots = slot->older;
    } else {
        // With no free slot, every slot is on the LRU list, so `oldest` is not null. Both unlinks
        // come before the new id, side and block are stored, since the old bucket is found from
        // the old values.
        slot = oldest;
        UnlinkFromLru(slot);
        UnlinkFromBucket(slot);
    }
    slot->id = id;
    slot->side = side;
    slot->block = block;
    slot->older = slot->newer = nullptr;

    FILE* file = OpenedFile(table, side);
    bool filled = false;
    if (file != nullptr) {
        filled = table.decodeInfo[side] == nullptr ? FillPlainBlock(table, side, file, block, slot->data)
                                                    : FillCompressedBlock(table, side, file, block, slot->data);
    }
    if (!filled) {
        DisableTableSide(id, side);
        // The slot is on no list at this point, so it goes back to the free list or it would be
        // lost. Linking only after a successful fill keeps partly read blocks out of lookups.
        PushFree(slot);
        return NoValue;
    }
    ++blockReads;
    PushNewest(slot);
    PushBucketFront(slot);
    return static_cast<int8_t>(slot->data[offset]);
}
