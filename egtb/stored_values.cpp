#include "egtb/stored_values.h"

#include "egtb/block_cache.h"
#include "egtb/tablebase_descriptor.h"

namespace {

constexpr int32_t KppkpId = 36;

// Positions of kppkp with Black to move whose stored byte does not hold
// their value; they are answered without a read.
constexpr uint32_t KppkpFixedIndices[] = {56802428, 56811076, 56849992, 56858640,
                                          59592489, 67775659, 71071628};
constexpr int32_t KppkpFixedValue = -32639;

}  // namespace

int32_t ProbeValue(int32_t id, int32_t side, uint32_t index) {
    if (id < 1 || id > TablebaseCount || side < 0 || side > 1) return NoValue;
    const TablebaseDescriptor& table = tablebaseDescriptors[id];
    const int32_t fileSide = FileSide(table, side);
    if (TablebaseCacheSlotCount() == 0 || table.path[fileSide] == nullptr) return NoValue;
    // An index past the table (from a position the tables do not hold) has
    // no value; reading for it would disable a sound table.
    if (index >= table.size[fileSide]) return NoValue;

    if ((table.flags & TwoByteValues) != 0) {
        const uint32_t block = index >> 12;
        const uint32_t offset = 2 * (index & 4095);
        const int32_t low = ReadCachedByte(id, fileSide, block, offset);
        if (low == NoValue) return NoValue;
        const int32_t high = ReadCachedByte(id, fileSide, block, offset + 1);
        if (high == NoValue) return NoValue;
        return static_cast<int16_t>(static_cast<uint16_t>((high & 0xff) << 8 | (low & 0xff)));
    }

    if (id == KppkpId && side == 1) {
        for (uint32_t fixed : KppkpFixedIndices) {
            if (index == fixed) return KppkpFixedValue;
        }
    }
    const int32_t stored = ReadCachedByte(id, fileSide, index >> 13, index & 8191);
    if (stored == NoValue) return NoValue;
    return OneByteValue(stored);
}
