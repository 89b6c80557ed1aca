// The block cache and the stored values: hits and misses, least recently
// used replacement, files that fail during probes, and the value codes.

#include <gtest/gtest.h>

#include <filesystem>

#include "datacomp_writer.h"
#include "egtb/block_cache.h"
#include "egtb/stored_values.h"
#include "table_files.h"

namespace {

using BlockCache = TablebaseTest;

// Index of kqk in tablebaseDescriptors. Its side 0 has 25629 one-byte values, indices 0 to 25628:
// three full blocks of 8192 and a last one of 1053.
constexpr int32_t Kqk = 5;

// The cast makes the byte signed before decoding, as the codes for negative values need: 0xFF must
// arrive as -1, not 255.
int32_t ExpectedValue(uint32_t index) { return OneByteValue(static_cast<int8_t>(RuleByte(index))); }

// Indices 10 and 8191 are both in block 0, so the second probe is a hit. Index 25628 is in block 3
// (25628 / 8192) and costs the second read.
TEST_F(BlockCache, ValuesOfOneBlockCostOneRead) {
    WritePlainTable(directory.Name(), "kqk", 0);
    Register(directory.Name());
    const uint64_t before = TablebaseBlockReads();
    EXPECT_EQ(ProbeValue(Kqk, 0, 10), ExpectedValue(10));
    EXPECT_EQ(ProbeValue(Kqk, 0, 8191), ExpectedValue(8191));
    EXPECT_EQ(TablebaseBlockReads() - before, 1u);
    // The short last block.
    EXPECT_EQ(ProbeValue(Kqk, 0, 25628), ExpectedValue(25628));
    EXPECT_EQ(TablebaseBlockReads() - before, 2u);
}

TEST_F(BlockCache, ReplacesTheLeastRecentlyUsedBlock) {
    WritePlainTable(directory.Name(), "kqk", 1);
    Register(directory.Name(), 3);
    ASSERT_EQ(TablebaseCacheSlotCount(), 3u);
    // Returns how many blocks one probe had to read: 0 for a hit, 1 for a miss. The value is
    // checked each time too, so a slot that kept old bytes would show.
    const auto read = [](uint32_t block) {
        const uint64_t before = TablebaseBlockReads();
        EXPECT_EQ(ProbeValue(Kqk, 1, block * 8192 + 5), ExpectedValue(block * 8192 + 5));
        return TablebaseBlockReads() - before;
    };
    EXPECT_EQ(read(1) + read(2) + read(3), 3u);
    EXPECT_EQ(read(1), 0u);
    EXPECT_EQ(read(0), 1u);   // evicts block 2, not block 1
    EXPECT_EQ(read(1), 0u);
    // After the hits on 1 and 3, block 0 is the oldest of the three, which is why block 2 takes
    // its slot and the last probe must read it again.
    EXPECT_EQ(read(3), 0u);
    EXPECT_EQ(read(2), 1u);   // evicts block 0
    EXPECT_EQ(read(0), 1u);
}

TEST_F(BlockCache, ManyTablesShareOneCache) {
    // Blocks of several table sides in the same buckets of a small cache.
    const char* names[] = {"kqk", "krk", "kbk", "knk", "kpk"};
    for (const char* name : names) {
        WritePlainTable(directory.Name(), name, 0);
        WritePlainTable(directory.Name(), name, 1);
    }
    // Five slots serve ten table sides, so blocks keep being replaced and read again during the
    // rounds.
    Register(directory.Name(), 5);
    for (int32_t round = 0; round < 3; ++round) {
        for (int32_t id = 1; id <= 5; ++id) {
            for (int32_t side = 0; side < 2; ++side) {
                const uint32_t size = tablebaseDescriptors[id].size[side];
                // A step of 4099 is just over half a block, so the probes walk through a side's
                // blocks in turn; each round starts one index further on.
                for (uint32_t index = static_cast<uint32_t>(round); index < size; index += 4099) {
                    ASSERT_EQ(ProbeValue(id, side, index), ExpectedValue(index)) << id << " " << side << " " << index;
                }
            }
        }
    }
}

// Having no cache is not a fault of the table: the probe gives NoValue before the file is even
// opened, and the side stays registered.
TEST_F(BlockCache, WithoutSlotsNothingIsRead) {
    WritePlainTable(directory.Name(), "kqk", 0);
    Register(directory.Name(), 0);
    const uint64_t before = TablebaseBlockReads();
    EXPECT_EQ(ProbeValue(Kqk, 0, 10), NoValue);
    EXPECT_EQ(TablebaseBlockReads(), before);
    EXPECT_EQ(tablebaseDescriptors[Kqk].file[0], nullptr);
    EXPECT_TRUE(IsTableRegistered(Kqk, 0));
}

TEST_F(BlockCache, DeletedFileDisablesOnlyItsSide) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqk", 1);
    WritePlainTable(directory.Name(), "krk", 0);
    Register(directory.Name());
    EXPECT_EQ(ProbeValue(4, 0, 3), ExpectedValue(3));  // krk open
    std::filesystem::remove(File("kqk.nbw"));
    // The file is opened only at the first probe, so its removal after Register shows here. The
    // side is then dropped, and the next probe gives NoValue as well.
    EXPECT_EQ(ProbeValue(Kqk, 0, 3), NoValue);
    EXPECT_FALSE(IsTableRegistered(Kqk, 0));
    EXPECT_EQ(ProbeValue(Kqk, 0, 3), NoValue);
    EXPECT_EQ(ProbeValue(Kqk, 1, 3), ExpectedValue(3));
    // The failed open closed every file; krk opens again on its next miss.
    EXPECT_EQ(ProbeValue(4, 0, 9000), ExpectedValue(9000));
}

TEST_F(BlockCache, ShrunkenFileDisablesItsSide) {
    WritePlainTable(directory.Name(), "kqk", 0);
    Register(directory.Name());
    // Block 3 starts at byte 24576, past the new end at 20000, so its read fails.
    std::filesystem::resize_file(File("kqk.nbw"), 20000);
    EXPECT_EQ(ProbeValue(Kqk, 0, 25000), NoValue);
    EXPECT_FALSE(IsTableRegistered(Kqk, 0));
}

// A bad index is the caller's error and says nothing about the file, so unlike a failed read it
// must leave the side registered. 25628 is the last valid index.
TEST_F(BlockCache, IndexPastTheTableHasNoValueAndDisablesNothing) {
    WritePlainTable(directory.Name(), "kqk", 0);
    Register(directory.Name());
    EXPECT_EQ(ProbeValue(Kqk, 0, 25629), NoValue);
    EXPECT_EQ(ProbeValue(Kqk, 0, 0xFFFFFFFFu), NoValue);
    EXPECT_TRUE(IsTableRegistered(Kqk, 0));
    EXPECT_EQ(ProbeValue(Kqk, 0, 25628), ExpectedValue(25628));
}

TEST(StoredValues, OneByteCodes) {
    struct Case {
        int32_t stored;
        int32_t value;
    };
    // Codes 1 to 126 give 32640 + n, and -1 to -126 give -32640 + n, so 126 becomes 32766. The
    // ends do not follow this: -127 is -32640, -128 is 32640, and 127 means no value.
    const Case cases[] = {{0, 0},         {1, 32641},   {126, 32766},  {127, NoValue},
                          {-1, -32641},   {-126, -32766}, {-127, -32640}, {-128, 32640}};
    for (const Case& c : cases) EXPECT_EQ(OneByteValue(c.stored), c.value) << c.stored;
}

TEST_F(BlockCache, StoredBytesGiveTheirValueCodes) {
    // The last four bytes are -1, -126, -127 and -128 when signed. As 8192 is a multiple of 8,
    // index 8192 + i holds bytes[i].
    const uint8_t bytes[] = {0, 1, 126, 127, 0xFF, 0x82, 0x81, 0x80};
    WritePlainTable(directory.Name(), "kqk", 0, [&](uint32_t index) { return bytes[index % 8]; });
    Register(directory.Name());
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ProbeValue(Kqk, 0, 8192 + i), OneByteValue(static_cast<int8_t>(bytes[i]))) << i;
    }
    EXPECT_EQ(ProbeValue(Kqk, 0, 3), NoValue);  // 127: no value, the side stays
    EXPECT_TRUE(IsTableRegistered(Kqk, 0));
}

// For side 1 these two indices have a fixed answer that overrides the file and costs no block
// read. Byte 5 in the files would decode to 32645, so a value taken from disk cannot pass for the
// fixed one. Side 0 at the same index, and the next index of side 1, are read normally.
TEST_F(BlockCache, FixedLossesOfPawnsAgainstPawn) {
    const int32_t kppkp = 36;
    const uint32_t fixed = 71071628;
    // Both sides hold byte 5 at that index.
    WriteSparseFile(File("kppkp.nbw"), 84219361, {{fixed, {5}}});
    WriteSparseFile(File("kppkp.nbb"), 89391280, {{fixed, {5}}, {56802428, {5}}});
    Register(directory.Name());
    const uint64_t before = TablebaseBlockReads();
    EXPECT_EQ(ProbeValue(kppkp, 1, fixed), -32639);
    EXPECT_EQ(ProbeValue(kppkp, 1, 56802428), -32639);
    EXPECT_EQ(TablebaseBlockReads(), before);
    EXPECT_EQ(ProbeValue(kppkp, 0, fixed), 5 + 32640);
    EXPECT_EQ(ProbeValue(kppkp, 1, fixed + 1), 0);
}

// Two-byte values are little-endian, signed and returned without the one-byte offset: 0x34 0xFF is
// 0xFF34, or -204, and 0x10 0x27 is 0x2710, or 10000. The entry's offset is 2 * 2500000000 =
// 5000000000, so it must be computed in 64 bits; in 32 it would wrap.
TEST_F(BlockCache, TwoByteValuesBeyondFourGigabytes) {
    const int32_t id = TableId("krnknn");
    const uint32_t index = 2500000000u;  // its bytes lie beyond 2^32
    WriteSparseFile(File("krnknn.nbw"), 2 * uint64_t{2723107830},
                    {{2 * uint64_t{index}, {0x34, 0xFF, 0x10, 0x27, 0xFF, 0x7F}}});
    Register(directory.Name());
    EXPECT_EQ(ProbeValue(id, 0, index), -204);
    EXPECT_EQ(ProbeValue(id, 0, index + 1), 10000);
    EXPECT_EQ(ProbeValue(id, 0, index + 2), NoValue);  // a stored 0x7fff
    EXPECT_EQ(ProbeValue(id, 0, index + 3), 0);
    EXPECT_EQ(ProbeValue(id, 0, 2723107829u), 0);
}

// Bytes that the writer codes rather than keeps raw.
uint8_t CompressibleByte(uint32_t index) {
    // Runs of 37 equal bytes rising in steps of 13, with an outlier at every thousandth index:
    // index 37 gives 13, index 1000 gives 200.
    return static_cast<uint8_t>(((index / 37) % 9) * 13 + (index % 1000 == 0 ? 200 : 0));
}

TEST_F(BlockCache, CompressedTableReadsAsThePlainOne) {
    const std::vector<WrittenBlock> blocks = SplitAndCompress(TableBytes("kqk", 0, CompressibleByte));
    // Without these two checks the blocks might be stored raw, and the test would pass without
    // decoding anything.
    ASSERT_LT(blocks[0].stored.size(), 8192u);
    ASSERT_LT(blocks[3].stored.size(), blocks[3].length);
    WriteFileBytes(File("kqk.nbw.emd"), AssembleDatacomp(blocks).bytes);
    Register(directory.Name(), 2);
    // In an order that makes the two slots take turns.
    for (uint32_t step = 0; step < 25629; ++step) {
        // 8191 and 25629 have no common factor, so each index comes up exactly once: 0, 8191,
        // 16382, 24573, 7135 and so on.
        const uint32_t index = (step * 8191) % 25629;
        ASSERT_EQ(ProbeValue(Kqk, 0, index), OneByteValue(static_cast<int8_t>(CompressibleByte(index)))) << index;
    }
}

TEST_F(BlockCache, BrokenCompressedBlockDisablesOnlyThatSide) {
    std::vector<WrittenBlock> blocks = SplitAndCompress(TableBytes("kqk", 0));
    ASSERT_EQ(blocks.size(), 4u);
    // Block 1 becomes a stream that ends before its block is full.
    blocks[1].stored.assign(20, 0);
    WriteFileBytes(File("kqk.nbw.emd"), AssembleDatacomp(blocks).bytes);
    WritePlainTable(directory.Name(), "kqk", 1);
    WritePlainTable(directory.Name(), "krk", 0);
    Register(directory.Name());
    // Block 0 is intact and gets cached, so the damage shows only when a probe reaches block 1.
    EXPECT_EQ(ProbeValue(Kqk, 0, 100), ExpectedValue(100));
    EXPECT_EQ(ProbeValue(Kqk, 0, 8192 + 100), NoValue);
    EXPECT_FALSE(IsTableRegistered(Kqk, 0));
    EXPECT_EQ(ProbeValue(Kqk, 0, 100), NoValue);  // even the block in the cache
    EXPECT_EQ(ProbeValue(Kqk, 1, 8192 + 100), ExpectedValue(8192 + 100));
    EXPECT_EQ(ProbeValue(4, 0, 100), ExpectedValue(100));
}

TEST_F(BlockCache, TruncatedCompressedFileDisablesItsSideAtTheMissingBlock) {
    DatacompFile made = WriteDatacomp(TableBytes("kqk", 0));
    // Keeps blocks 0 to 2 whole and a single byte of block 3. The file still registers, and the
    // side works until that block is needed.
    made.bytes.resize(made.blockStarts[3] + 1);
    WriteFileBytes(File("kqk.nbw.emd"), made.bytes);
    Register(directory.Name());
    EXPECT_EQ(ProbeValue(Kqk, 0, 2 * 8192), ExpectedValue(2 * 8192));
    EXPECT_EQ(ProbeValue(Kqk, 0, 3 * 8192), NoValue);
    EXPECT_FALSE(IsTableRegistered(Kqk, 0));
}

}  // namespace
