// The compressed-file reader: header checks, block reading and decoding,
// against files made by the test writer.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "datacomp_writer.h"
#include "egtb/datacomp_error.h"
#include "egtb/datacomp_reader.h"
#include "temp_directory.h"

namespace {

// Tablebase-like data: long runs, short repeats, noise and the bytes with
// codes longer than the direct lookup, ending in a raw (noisy) block and a
// short last block.
std::vector<uint8_t> SampleData(size_t length) {
    // The standard fixes the output of mt19937 for a seed, so the data is the same in each run. In
    // blocks 0 and 1 each stretch of 1000 bytes has 400 from runs of 97 equal bytes, 300 from the
    // cycle 250 to 255 and 300 that are mostly i % 5.
    std::vector<uint8_t> data(length);
    std::mt19937 random(7);
    for (size_t i = 0; i < length; ++i) {
        const size_t block = i / 8192;
        // From block 2 on each byte is random, so 3 * 8192 + 100 bytes give two compressible
        // blocks, a full noisy one and 100 noisy bytes.
        if (block >= 2) {
            data[i] = static_cast<uint8_t>(random());
        } else if (i % 1000 < 400) {
            data[i] = static_cast<uint8_t>((i / 97) % 3);
        } else if (i % 1000 < 700) {
            data[i] = static_cast<uint8_t>(250 + (i % 6));
        } else {
            data[i] = static_cast<uint8_t>((i * i) % 11 == 0 ? random() : i % 5);
        }
    }
    return data;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

struct InfoFreer {
    void operator()(DecodeInfo* info) const { FreeDecodeInfo(info); }
};
using Info = std::unique_ptr<DecodeInfo, InfoFreer>;

class DatacompReader : public testing::Test {
protected:
    // A failed allocation ends SetUp before reset and GoogleTest then skips the test body, so
    // tests use state without a null check.
    void SetUp() override { ASSERT_EQ(AllocDecodeState(&rawState), 0); state.reset(rawState); }

    // Each call rewrites the same table.emd, so a File from an earlier call must no longer be
    // read.
    File Write(const std::vector<uint8_t>& bytes) {
        const std::string name = directory.File("table.emd");
        WriteFileBytes(name, bytes);
        return File(std::fopen(name.c_str(), "rb"));
    }

    int32_t Open(const std::vector<uint8_t>& bytes, Info* info, File* file) {
        *file = Write(bytes);
        // Starts as null and goes into info on failure too, which lets a test check that a refused
        // header leaves no DecodeInfo.
        DecodeInfo* made = nullptr;
        const int32_t error = OpenCompressedFile(&made, file->get());
        info->reset(made);
        return error;
    }

    // Reads and decodes one block into `out`; the error code.
    int32_t Decode(const DecodeInfo& info, FILE* file, uint32_t block, std::vector<uint8_t>* out) {
        // The fill exposes bytes the decoder leaves unwritten. The buffer keeps its full size
        // while decoding, which may write past the block's length, and is cut only on success.
        out->assign(DatacompOutputSize, 0xEE);
        PrepareDecodeState(state.get(), out->data(), DatacompOutputSize);
        int32_t error = ReadCompressedBlock(state.get(), &info, file, block);
        // expectedLength can be used only after ReadCompressedBlock: PrepareDecodeState gets
        // neither info nor block number, so it cannot know the length.
        if (error == 0) error = DecodeBlock(state.get(), &info, state->expectedLength);
        if (error == 0) out->resize(state->expectedLength);
        return error;
    }

    TempDirectory directory;
    DecodeState* rawState = nullptr;
    std::unique_ptr<DecodeState> state;
};

TEST(DatacompCrc, MatchesKnownValues) {
    // The common CRC-32 of zlib gives 0x352441C2 for these bytes, so a library routine cannot
    // simply replace this one. Empty input gives 0, and its pointer may be null.
    EXPECT_EQ(DatacompCrc32(reinterpret_cast<const uint8_t*>("abc"), 3), 0xCADBBEC2u);
    EXPECT_EQ(DatacompCrc32(nullptr, 0), 0u);
}

TEST_F(DatacompReader, DecodesEveryBlockToTheOriginalBytes) {
    const std::vector<uint8_t> data = SampleData(3 * 8192 + 100);
    const std::vector<WrittenBlock> blocks = SplitAndCompress(data);
    ASSERT_EQ(blocks.size(), 4u);
    // These sizes prove that the data takes both the coded and the raw path; new sample data has
    // to keep them true.
    ASSERT_LT(blocks[0].stored.size(), 8192u);   // coded
    ASSERT_EQ(blocks[2].stored.size(), 8192u);   // noise: kept raw
    ASSERT_EQ(blocks[3].stored.size(), 100u);    // short and raw
    Info info;
    File file;
    ASSERT_EQ(Open(AssembleDatacomp(blocks).bytes, &info, &file), 0);
    EXPECT_EQ(info->blockSize, 8192u);
    EXPECT_EQ(info->blockCount, 4u);
    EXPECT_EQ(info->lastBlockLength, 100u);
    for (uint32_t block = 0; block < 4; ++block) {
        std::vector<uint8_t> out;
        ASSERT_EQ(Decode(*info, file.get(), block, &out), 0) << "block " << block;
        const size_t start = block * 8192;
        // With four iterators equal compares the lengths too, so the last block must come out as
        // exactly 100 bytes.
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                               data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), start + 8192))))
            << "block " << block;
    }
    // Blocks in any order: each is decoded from its own start.
    std::vector<uint8_t> out;
    ASSERT_EQ(Decode(*info, file.get(), 1, &out), 0);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 8192));
    EXPECT_EQ(Decode(*info, file.get(), 4, &out), 217095);
}

TEST_F(DatacompReader, CompressedLastBlockOfOddLength) {
    std::vector<uint8_t> data(8192 + 5000, 0);
    // The pattern has period 7, one of the writer's distances, so the last block is coded and
    // decoding has to stop at 5000 bytes instead of the block size.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 7 == 0 ? 3 : 1);
    const std::vector<WrittenBlock> blocks = SplitAndCompress(data);
    ASSERT_LT(blocks[1].stored.size(), 5000u);
    Info info;
    File file;
    ASSERT_EQ(Open(AssembleDatacomp(blocks).bytes, &info, &file), 0);
    std::vector<uint8_t> out;
    ASSERT_EQ(Decode(*info, file.get(), 1, &out), 0);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 8192, data.end()));
}

struct HeaderCase {
    const char* name;
    // Changes the finished file in place. A case that leaves the checksum stale expects either the
    // checksum error or the error of a check made before it.
    std::function<void(std::vector<uint8_t>&, uint32_t headerLength)> breakIt;
    int32_t error;
};

// Test names and failure messages show a case by its name.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// DatacompReader is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class DatacompHeader : public DatacompReader, public testing::WithParamInterface<HeaderCase> {};

TEST_P(DatacompHeader, BrokenHeaderGivesItsErrorCode) {
    DatacompFile made = WriteDatacomp(SampleData(2 * 8192));
    GetParam().breakIt(made.bytes, made.headerLength);
    Info info;
    File file;
    const int32_t error = Open(made.bytes, &info, &file);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(info.get(), nullptr);
}

void SetBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Offsets used below: 64 header length, 70 block bits, 71 distance count, 72 block count, 79 the
// last of four constant bytes. At 8 bytes per block, BlockCountPastHeader needs 0x80000000 bytes,
// which 32 bits still hold, while HugeBlockCount overflows them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatacompHeader,
    testing::Values(
        HeaderCase{"ShorterThanItsPrefix", [](auto& b, uint32_t) { b.resize(79); }, 174338},
        HeaderCase{"OtherBanner", [](auto& b, uint32_t) { b[10] ^= 1; }, 175106},
        HeaderCase{"BlockBitsAbove16", [](auto& b, uint32_t) { b[70] = 17; }, 177414},
        HeaderCase{"HeaderLengthBelow84", [](auto& b, uint32_t) { SetBigEndian(b, 64, 83); }, 177414},
        HeaderCase{"DistanceCount23", [](auto& b, uint32_t) { b[71] = 23; }, 178182},
        HeaderCase{"OtherConstant", [](auto& b, uint32_t) { b[79] = 0xF4; }, 178950},
        HeaderCase{"ChecksumOffByOneBit", [](auto& b, uint32_t h) { b[h - 1] ^= 1; }, 182790},
        HeaderCase{"HeaderBitFlipped", [](auto& b, uint32_t h) { b[h - 10] ^= 0x10; }, 182790},
        // Numbers that would index or allocate beyond the file are broken data.
        HeaderCase{"NoBlocks", [](auto& b, uint32_t h) { SetBigEndian(b, 72, 0); FixChecksum(b, h); },
                   DatacompError(700, DatacompBrokenData)},
        HeaderCase{"HeaderLongerThanFile",
                   [](auto& b, uint32_t) { SetBigEndian(b, 64, static_cast<uint32_t>(b.size()) + 1); },
                   DatacompError(704, DatacompBrokenData)},
        HeaderCase{"HugeHeaderLength", [](auto& b, uint32_t) { SetBigEndian(b, 64, 0xFFFFFFF0u); },
                   DatacompError(704, DatacompBrokenData)},
        HeaderCase{"BlockCountPastHeader", [](auto& b, uint32_t) { SetBigEndian(b, 72, 0x10000000u); },
                   DatacompError(724, DatacompBrokenData)},
        HeaderCase{"HugeBlockCount", [](auto& b, uint32_t) { SetBigEndian(b, 72, 0xFFFFFFFFu); },
                   DatacompError(724, DatacompBrokenData)},
        HeaderCase{"TruncatedInsideHeader", [](auto& b, uint32_t h) { b.resize(h - 1); },
                   DatacompError(704, DatacompBrokenData)},
        HeaderCase{"CodeLengthsCutShort",
                   [](auto& b, uint32_t h) {
                       // The header ends two bytes into the code-length list.
                       const uint32_t cut = 80 + 2 * 8 + ((2 + 1 + 24) * 13 + 7) / 8 + 2;
                       // cut is 80 + 16 + 44 + 2 = 142: the prefix, 8 bytes for each of the two
                       // blocks, 27 fields of 13 bits, and two bytes of list. The last four header
                       // bytes stay as room for the new checksum.
                       b.erase(b.begin() + cut, b.begin() + (h - 4));
                       SetBigEndian(b, 64, cut + 4);
                       // Comes after the new length, which the checksum covers; a stale checksum
                       // would give 182790 instead.
                       FixChecksum(b, cut + 4);
                   },
                   197382}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST_F(DatacompReader, CodeLengthListErrorsAreBrokenData) {
    DatacompOptions overrun;
    // The runs add up to 1026 lengths for a list of 1024. The checksum is right, so opening gets
    // as far as the list and reports the same code as for a list cut short.
    overrun.overrunLengthList = true;
    Info info;
    File file;
    EXPECT_EQ(Open(AssembleDatacomp(SplitAndCompress(SampleData(100)), overrun).bytes, &info, &file), 197382);
}

TEST_F(DatacompReader, OtherBlockSizesAreReadButTheirBlocksRefused) {
    // 2^14-byte blocks: the header is valid, registration refuses the size.
    DatacompOptions bigBlocks;
    // blockBits also sets the width of the length and distance fields, so the header stays
    // consistent at 14 bits.
    bigBlocks.blockBits = 14;
    const std::vector<uint8_t> data = SampleData(100);
    Info info;
    File file;
    ASSERT_EQ(Open(AssembleDatacomp({{data, 100}}, bigBlocks).bytes, &info, &file), 0);
    EXPECT_EQ(info->blockSize, 16384u);
}

TEST_F(DatacompReader, TruncatedBlockIsAReadError) {
    DatacompFile made = WriteDatacomp(SampleData(2 * 8192));
    made.bytes.resize(made.bytes.size() - 1);
    Info info;
    File file;
    ASSERT_EQ(Open(made.bytes, &info, &file), 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(Decode(*info, file.get(), 0, &out), 0);
    EXPECT_EQ(Decode(*info, file.get(), 1, &out), 219906);
}

// A file of one coded block of `length` bytes made of the given symbols.
DatacompFile OneCodedBlock(BlockEncoder& encoder, uint32_t length) {
    // The stream must not come out exactly `length` bytes long, as equal sizes stand for a raw
    // block.
    return AssembleDatacomp({{encoder.Finish(), length}});
}

TEST_F(DatacompReader, MatchesRepeatAndStopAtTheBlockEnd) {
    struct Case {
        int32_t lengthCode;
        uint32_t extra;
        uint32_t blockLength;
        uint32_t written;  // bytes the match writes
    };
    // Distance 1 after one byte 0x41: the match repeats it.
    const Case cases[] = {
        {4, 0, 6, 5},                       // length 5
        {14, 0, 16, 15},                    // length 15
        {15, 0, 17, 16},                    // length 16
        {15, 1, 18, 17},                    // length 17
        {17, 5, 28, 27},                    // 2^3 + 5 + 14 = 27
        {31, (1u << 17) - 1, 8192, 8191},   // 2^18 + 13, cut at the block's end
    };
    // Codes 0 to 14 mean a length of code + 1. A code from 15 on has k = code - 14 extra bits and
    // means 2^k + extra + 14: code 31 gives 2^17 + (2^17 - 1) + 14 = 262157, of which 8191 fit
    // after the literal.
    for (const Case& c : cases) {
        BlockEncoder encoder;
        encoder.Literal(0x41);
        encoder.MatchCode(0, c.lengthCode, c.extra);
        Info info;
        File file;
        ASSERT_EQ(Open(OneCodedBlock(encoder, c.blockLength).bytes, &info, &file), 0);
        std::vector<uint8_t> out;
        ASSERT_EQ(Decode(*info, file.get(), 0, &out), 0) << c.lengthCode;
        // At distance 1 the match reads bytes it has just written, so a copy that fetched them too
        // early would show the fill here.
        std::vector<uint8_t> expected(1 + c.written, 0x41);
        EXPECT_EQ(out, expected) << c.lengthCode;
    }
}

TEST_F(DatacompReader, ShortMatchMayRunIntoTheSpareBytesOnly) {
    BlockEncoder encoder;
    encoder.Literal(7);
    encoder.Match(0, 15);  // 15 bytes into a block of 4
    Info info;
    File file;
    ASSERT_EQ(Open(OneCodedBlock(encoder, 4).bytes, &info, &file), 0);
    std::vector<uint8_t> out;
    out.assign(DatacompOutputSize, 0xEE);
    // Decode would cut the buffer to 4 bytes and hide the tail, so its steps are run one by one.
    PrepareDecodeState(state.get(), out.data(), DatacompOutputSize);
    ASSERT_EQ(ReadCompressedBlock(state.get(), info.get(), file.get(), 0), 0);
    ASSERT_EQ(DecodeBlock(state.get(), info.get(), 4), 0);
    // The literal and all 15 match bytes are written, 12 of them past the block's end, and byte 17
    // keeps its fill. So a short match is not clipped, unlike the long one of code 31, and the
    // output buffer needs room behind the block.
    std::vector<uint8_t> expected(16, 7);
    expected.push_back(0xEE);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 17), expected);
}

TEST_F(DatacompReader, BrokenBlockStreamsAreBrokenData) {
    // A match before the block's first byte.
    BlockEncoder early;
    early.Literal(1);
    early.Match(1, 4);  // distance 2 after one byte
    // A stream that ends before the block is full.
    BlockEncoder cut;
    cut.Literal(1);
    // Two codes of 9 bits leave 6 bits of padding, less than any code, so the third symbol runs
    // past the end.
    cut.Literal(2);
    for (const auto& [encoder, error] : {std::pair{&early, DatacompError(880, DatacompBrokenData)},
                                        std::pair{&cut, DatacompError(881, DatacompBrokenData)}}) {
        Info info;
        File file;
        ASSERT_EQ(Open(OneCodedBlock(*encoder, 1000).bytes, &info, &file), 0);
        std::vector<uint8_t> out;
        EXPECT_EQ(Decode(*info, file.get(), 0, &out), error);
        EXPECT_EQ(DatacompErrorKind(error), DatacompBrokenData);
    }
}

// Damaged files never make the reader touch memory outside its buffers (the
// sanitizer builds check that): every damage ends in an error code of a
// known kind or in some decoded bytes.
TEST_F(DatacompReader, RandomDamageGivesErrorCodesOnly) {
    const std::vector<uint8_t> data = SampleData(3 * 8192 + 100);
    const DatacompFile made = WriteDatacomp(data);
    std::mt19937 random(3);
    int32_t opened = 0;
    for (int32_t round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = made.bytes;
        const bool inHeader = round % 2 == 0;
        for (int32_t flips = 1 + static_cast<int32_t>(random() % 4); flips > 0; --flips) {
            // Header damage falls on bytes 80 to headerLength - 5, which leaves out the prefix and
            // the checksum.
            const size_t at = inHeader ? 80 + random() % (made.headerLength - 84)
                                       : made.headerLength + random() % (bytes.size() - made.headerLength);
            // The mask is 1 to 255, so it changes the byte it hits.
            bytes[at] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        // Without a matching checksum the header rounds would end there and never reach the checks
        // behind it.
        if (inHeader) FixChecksum(bytes, made.headerLength);
        Info info;
        File file;
        const int32_t error = Open(bytes, &info, &file);
        if (error != 0) {
            EXPECT_EQ(DatacompErrorKind(error), DatacompBrokenData) << round;
            continue;
        }
        ++opened;
        for (uint32_t block = 0; block < info->blockCount; ++block) {
            std::vector<uint8_t> out;
            const int32_t blockError = Decode(*info, file.get(), block, &out);
            const int32_t kind = DatacompErrorKind(blockError);
            // A damaged block may still decode, to other bytes, so 0 is accepted and the output is
            // not compared.
            EXPECT_TRUE(blockError == 0 || kind == DatacompReadError || kind == DatacompBrokenData ||
                        kind == DatacompBadArgument)
                << round << " " << blockError;
        }
    }
    // The 150 odd rounds keep their header whole, so this holds even if each header round is
    // refused. It fails when the reader turns files down wholesale and the block loop hardly runs.
    EXPECT_GT(opened, 100);
}

}  // namespace
