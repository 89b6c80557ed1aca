// Code-length lists, canonical decode tables and symbol decoding of the
// compressed format.

#include <gtest/gtest.h>

#include <vector>

#include "datacomp_writer.h"
#include "egtb/datacomp_codes.h"
#include "egtb/datacomp_error.h"

namespace {

struct TableCase {
    const char* name;
    std::vector<uint32_t> lengths;
    int32_t error;
};

// Test names and failure messages show a case by its name.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class DecodeTableErrors : public testing::TestWithParam<TableCase> {};

TEST_P(DecodeTableErrors, RejectsCodesThatAreNotComplete) {
    std::vector<int16_t> table(DatacompAuxTableSize);
    EXPECT_EQ(BuildDecodeTable(table.data(), GetParam().lengths.data(),
                               static_cast<int32_t>(GetParam().lengths.size()), DatacompAuxDirectBits),
              GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTableErrors,
    testing::Values(TableCase{"Oversubscribed", {1, 1, 1}, 92422},
                    TableCase{"Incomplete", {2, 2, 2, 2, 2, 2, 2, 2}, 93446},
                    TableCase{"OddCountAtALength", {1, 2}, 92422},
                    TableCase{"SingleCodeOfTwoBits", {0, 2, 0}, 88326},
                    TableCase{"LengthAbove31", {1, 32}, 84998},
                    TableCase{"Complete", {1, 2, 3, 3}, 0}),
    [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

// Decodes the symbols of `count` codes from the given bits.
std::vector<int32_t> DecodeAll(const std::vector<uint32_t>& lengths, int32_t directBits, const BitWriter& stream,
                               int32_t count, uint64_t* bitsUsed = nullptr) {
    std::vector<int16_t> table(DecodeTableSize(directBits, static_cast<int32_t>(lengths.size())));
    EXPECT_EQ(BuildDecodeTable(table.data(), lengths.data(), static_cast<int32_t>(lengths.size()), directBits), 0);
    DatacompBitReader reader;
    reader.Start(stream.Bytes().data(), static_cast<uint32_t>(stream.Bytes().size()));
    std::vector<int32_t> symbols;
    for (int32_t i = 0; i < count; ++i) symbols.push_back(DecodeSymbol(table.data(), directBits, reader));
    if (bitsUsed != nullptr) {
        // The reader's count of used bits, through what it still has.
        *bitsUsed = 0;
        while (!reader.Overrun()) {
            reader.Skip(1);
            ++*bitsUsed;
        }
        *bitsUsed = stream.Bytes().size() * 8 + 1 - *bitsUsed;
    }
    return symbols;
}

TEST(DecodeTable, CanonicalCodesAreReadMostSignificantBitFirst) {
    // Lengths {1, 2, 2}: codes 0, 10, 11.
    BitWriter stream;
    stream.Put(0b11, 2);
    stream.Put(0b0, 1);
    stream.Put(0b10, 2);
    stream.Put(0b0, 1);
    uint64_t used = 0;
    EXPECT_EQ(DecodeAll({1, 2, 2}, DatacompAuxDirectBits, stream, 4, &used), (std::vector<int32_t>{2, 0, 1, 0}));
    EXPECT_EQ(used, 6u);
}

TEST(DecodeTable, CodesLongerThanTheDirectBitsGoThroughTheTree) {
    // With 3 direct bits, codes of 4 to 6 bits continue in the tree area.
    const std::vector<uint32_t> lengths = {1, 2, 3, 4, 5, 6, 6};
    const std::vector<uint32_t> codes = CanonicalCodes(lengths);
    BitWriter stream;
    const std::vector<int32_t> order = {6, 5, 4, 3, 2, 1, 0, 6, 0};
    for (int32_t s : order) stream.Put(codes[s], static_cast<int32_t>(lengths[s]));
    uint64_t used = 0;
    EXPECT_EQ(DecodeAll(lengths, 3, stream, static_cast<int32_t>(order.size()), &used), order);
    EXPECT_EQ(used, 6u + 6 + 5 + 4 + 3 + 2 + 1 + 6 + 1);
}

TEST(DecodeTable, DegenerateCodesUseNoBits) {
    BitWriter stream;
    stream.Put(0xff, 8);
    uint64_t used = 0;
    // No code at all: always symbol 0.
    EXPECT_EQ(DecodeAll({0, 0, 0}, DatacompAuxDirectBits, stream, 3, &used), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(used, 0u);
    // One code of one bit: that symbol, without reading it.
    EXPECT_EQ(DecodeAll({0, 0, 1}, DatacompAuxDirectBits, stream, 2, &used), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(used, 0u);
}

std::vector<uint32_t> ReadLengths(const BitWriter& stream, int32_t count, int32_t* error) {
    std::vector<uint32_t> lengths(count, 99);
    DatacompBitReader reader;
    reader.Start(stream.Bytes().data(), static_cast<uint32_t>(stream.Bytes().size()));
    *error = ReadCodeLengths(reader, lengths.data(), count);
    return lengths;
}

TEST(CodeLengths, LeadingOneBitMeansAllZero) {
    BitWriter stream;
    stream.Put(1, 1);
    int32_t error = -1;
    EXPECT_EQ(ReadLengths(stream, 300, &error), std::vector<uint32_t>(300, 0));
    EXPECT_EQ(error, 0);
}

TEST(CodeLengths, ShortListHasFieldsAndZeroRuns) {
    BitWriter stream;
    stream.Put(0, 1);
    stream.Put(4, 5);   // width
    stream.Put(3, 4);
    stream.Put(0, 4);   // a zero ...
    stream.Put(2, 4);   // ... and two more
    stream.Put(15, 4);
    stream.Put(0, 4);
    stream.Put(0, 4);   // a zero alone
    int32_t error = -1;
    EXPECT_EQ(ReadLengths(stream, 6, &error), (std::vector<uint32_t>{3, 0, 0, 0, 15, 0}));
    EXPECT_EQ(error, 0);

    BitWriter tooLong;
    tooLong.Put(0, 1);
    tooLong.Put(4, 5);
    tooLong.Put(0, 4);
    tooLong.Put(5, 4);  // five more zeros in a list of four
    ReadLengths(tooLong, 4, &error);
    EXPECT_EQ(error, 114950);
}

// The long form: an inner list whose two halves are 6-bit codes in which a
// symbol's code is its number, then symbols of the first code and run
// counts of the second.
BitWriter LongListPrefix() {
    BitWriter stream;
    stream.Put(0, 1);
    stream.Put(0, 1);
    stream.Put(3, 5);
    for (int32_t i = 0; i < 128; ++i) stream.Put(6, 3);
    return stream;
}

TEST(CodeLengths, LongListRunCounts) {
    BitWriter stream = LongListPrefix();
    stream.Put(7, 6);                                     // one length 7
    stream.Put(32 + 5, 6), stream.Put(0, 6);              // f = 0: run of 2
    stream.Put(32 + 6, 6), stream.Put(31, 6);             // f = 31: 33
    stream.Put(32 + 7, 6), stream.Put(32, 6);             // f = 32: 34
    stream.Put(32 + 8, 6), stream.Put(33, 6), stream.Put(1, 1);  // f = 33, extra 1: 36
    stream.Put(32 + 0, 6), stream.Put(37, 6), stream.Put(30, 5); // 33 + 32 + 30 = 95
    int32_t error = -1;
    const std::vector<uint32_t> lengths = ReadLengths(stream, 201, &error);
    ASSERT_EQ(error, 0);
    std::vector<uint32_t> expected = {7};
    expected.insert(expected.end(), 2, 5);
    expected.insert(expected.end(), 33, 6);
    expected.insert(expected.end(), 34, 7);
    expected.insert(expected.end(), 36, 8);
    expected.insert(expected.end(), 95, 0);
    EXPECT_EQ(lengths, expected);

    BitWriter overrun = LongListPrefix();
    overrun.Put(32 + 4, 6), overrun.Put(31, 6);  // 33 lengths in a list of 129 ...
    overrun.Put(32 + 4, 6), overrun.Put(32 + 6, 6), overrun.Put(0, 6);  // ... then 97 more
    ReadLengths(overrun, 129, &error);
    EXPECT_EQ(error, 126726);
}

TEST(CodeLengths, InnerListErrorsArePassedOn) {
    BitWriter stream;
    stream.Put(0, 1);
    stream.Put(0, 1);
    stream.Put(5, 5);
    for (int32_t i = 0; i < 128; ++i) stream.Put(1, 5);  // 64 codes of one bit
    int32_t error = -1;
    ReadLengths(stream, 1024, &error);
    EXPECT_EQ(error, 93446);
}

}  // namespace
