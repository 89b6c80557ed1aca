/*
 * Turns raw bytes into a complete compressed file in memory, or builds one from hand-made blocks.
 * Data is cut into blocks, each block becomes literals and matches in one fixed code, and the
 * header is put in front with its length and checksum filled in last. The header carries the
 * lengths of that same code, so WriterCodeLengths feeds both the symbols and the list that
 * describes them. All bit fields go through BitWriter, and a coded block has to be ended with
 * Finish before its bytes are used.
 */
#include "datacomp_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "egtb/datacomp_reader.h"

// Bits of value above `bits` are dropped, and a count of 0 writes nothing. Put(5, 3) on an empty
// writer gives the byte 0xA0.
void BitWriter::Put(uint64_t value, int32_t bits) {
    for (int32_t i = bits - 1; i >= 0; --i) {
        if (bitCount % 8 == 0) bytes.push_back(0);
        if (((value >> i) & 1) != 0) bytes.back() |= static_cast<uint8_t>(0x80 >> (bitCount % 8));
        ++bitCount;
    }
}

void BitWriter::PadToByte() {
    while (bitCount % 8 != 0) Put(0, 1);
}

// The code must stay complete. In units of 2^-10 the eight chain symbols take 2 together, the six
// 9-bit ones 12 and the other 1010 one each: 1024 in all.
const std::array<uint32_t, 1024>& WriterCodeLengths() {
    static const std::array<uint32_t, 1024> lengths = [] {
        std::array<uint32_t, 1024> l{};
        l.fill(10);
        for (int32_t s = 0; s < 6; ++s) l[s] = 9;
        const uint32_t chain[8] = {10, 11, 12, 13, 14, 15, 16, 16};
        for (int32_t i = 0; i < 8; ++i) l[248 + i] = chain[i];
        return l;
    }();
    return lengths;
}

std::vector<uint32_t> CanonicalCodes(const std::vector<uint32_t>& lengths) {
    uint32_t counts[33] = {};
    for (uint32_t l : lengths) {
        if (l != 0) ++counts[l];
    }
    uint32_t next[33] = {};
    uint32_t code = 0;
    for (int32_t l = 1; l <= 32; ++l) {
        // First code of each length. For {1, 2, 2}, next[1] is 0 and next[2] is (0 + 1) << 1 = 2,
        // giving 0, 10, 11. Lengths may not exceed 32.
        code = (code + counts[l - 1]) << 1;
        next[l] = code;
    }
    std::vector<uint32_t> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
    }
    return codes;
}

namespace {

const std::vector<uint32_t>& MainCodes() {
    static const std::vector<uint32_t> codes =
        CanonicalCodes(std::vector<uint32_t>(WriterCodeLengths().begin(), WriterCodeLengths().end()));
    return codes;
}

void PutSymbol(BitWriter& bits, int32_t symbol) {
    bits.Put(MainCodes()[symbol], static_cast<int32_t>(WriterCodeLengths()[symbol]));
}

void PutBigEndian(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value >> 24);
    out[at + 1] = static_cast<uint8_t>(value >> 16);
    out[at + 2] = static_cast<uint8_t>(value >> 8);
    out[at + 3] = static_cast<uint8_t>(value);
}

// The code-length list of the block code: the two auxiliary codes have 64
// symbols of 6 bits each (a symbol's code is its number), the main list is
// written as literals and runs of both run-count forms.
void PutCodeLengths(BitWriter& bits, bool overrun) {
    bits.Put(0, 1);       // not all zero
    bits.Put(0, 1);       // inner list: not all zero
    bits.Put(3, 5);       // field width
    // 64 codes of 6 bits fill the code space exactly, in both halves.
    for (int32_t i = 0; i < 128; ++i) bits.Put(6, 3);
    const auto& lengths = WriterCodeLengths();
    std::vector<std::pair<uint32_t, size_t>> runs;  // length, count
    for (size_t i = 0; i < lengths.size();) {
        size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
        runs.push_back({lengths[i], run});
        i += run;
    }
    // The last run is the 768 match symbols of length 10; it becomes 770.
    if (overrun) runs.back().second += 2;
    for (const auto& [length, run] : runs) {
        if (run == 1) {
            bits.Put(length, 6);
            continue;
        }
        // Values below 32 are single lengths, so adding 32 marks a run.
        bits.Put(32 + length, 6);
        if (run <= 33) {
            bits.Put(run - 2, 6);
        } else {
            // Finds k with 2^k <= run - 33 < 2^(k+1). A run of 243 leaves 210, so k = 7 and the
            // extra bits hold 210 - 128 = 82.
            int32_t k = 0;
            while ((uint64_t{2} << k) <= run - 33) ++k;
            bits.Put(32 + static_cast<uint32_t>(k), 6);
            bits.Put(run - 33 - (uint64_t{1} << k), k);
        }
    }
}

}  // namespace

void BlockEncoder::Literal(uint8_t byte) { PutSymbol(bits, byte); }

void BlockEncoder::MatchCode(int32_t distanceIndex, int32_t lengthCode, uint32_t extra) {
    // Literals are symbols 0 to 255; 24 distances of 32 length codes fill 256 to 1023.
    PutSymbol(bits, 256 + distanceIndex * 32 + lengthCode);
    if (lengthCode >= 15) bits.Put(extra, lengthCode - 14);
}

void BlockEncoder::Match(int32_t distanceIndex, uint32_t length) {
    if (length <= 15) {
        MatchCode(distanceIndex, static_cast<int32_t>(length) - 1, 0);
        return;
    }
    // Length 27 gives k = 3, so code 17 with extra 27 - 14 - 8 = 5.
    int32_t k = 1;
    while ((uint32_t{2} << k) + 14 <= length) ++k;
    MatchCode(distanceIndex, 14 + k, length - 14 - (uint32_t{1} << k));
}

std::vector<uint8_t> BlockEncoder::Finish() {
    bits.PadToByte();
    return bits.Bytes();
}

std::vector<uint8_t> CompressBlock(const uint8_t* data, uint32_t length) {
    BlockEncoder encoder;
    uint32_t position = 0;
    while (position < length) {
        uint32_t bestLength = 0;
        int32_t bestIndex = 0;
        // Distances ascend, so the first one reaching before the block ends the search, and a tie
        // keeps the shorter. A run may overlap its own source.
        for (int32_t d = 0; d < 24; ++d) {
            const uint32_t distance = static_cast<uint32_t>(WriterDistances[d]);
            if (distance > position) break;
            uint32_t run = 0;
            while (position + run < length && data[position + run] == data[position + run - distance]) ++run;
            if (run > bestLength) {
                bestLength = run;
                bestIndex = d;
            }
        }
        if (bestLength >= 3) {
            encoder.Match(bestIndex, bestLength);
            position += bestLength;
        } else {
            encoder.Literal(data[position++]);
        }
    }
    return encoder.Finish();
}

std::vector<WrittenBlock> SplitAndCompress(const std::vector<uint8_t>& data) {
    std::vector<WrittenBlock> blocks;
    for (size_t start = 0; start < data.size(); start += 8192) {
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(8192, data.size() - start));
        std::vector<uint8_t> coded = CompressBlock(data.data() + start, length);
        // The file has no flag for raw blocks, only the sizes, so a stream of equal length must be
        // replaced too.
        if (coded.size() >= length) coded.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                                                 data.begin() + static_cast<std::ptrdiff_t>(start + length));
        blocks.push_back({coded, length});
    }
    return blocks;
}

DatacompFile AssembleDatacomp(const std::vector<WrittenBlock>& blocks, const DatacompOptions& options) {
    const uint32_t n = static_cast<uint32_t>(blocks.size());
    const uint32_t blockSize = uint32_t{1} << options.blockBits;
    std::vector<uint8_t> header(80 + 8 * static_cast<size_t>(n), 0);
    std::memcpy(header.data(), DatacompBanner, 64);
    header[70] = static_cast<uint8_t>(options.blockBits);
    header[71] = 24;
    PutBigEndian(header, 72, n);
    header[76] = 0x00;
    header[77] = 0x40;
    header[78] = 0x01;
    header[79] = 0xF5;

    BitWriter fields;
    // A full block does not fit its field: 8192 needs 14 bits, so it is written as 0.
    const auto field = [&](uint32_t length) { fields.Put(length == blockSize ? 0 : length, static_cast<int32_t>(options.blockBits)); };
    for (const WrittenBlock& block : blocks) field(static_cast<uint32_t>(block.stored.size()));
    // Only the last block's uncompressed length is stored, so the others must be full.
    field(n == 0 ? 0 : blocks.back().length);
    for (int32_t d : WriterDistances) fields.Put(static_cast<uint32_t>(d), static_cast<int32_t>(options.blockBits));
    fields.PadToByte();
    PutCodeLengths(fields, options.overrunLengthList);
    fields.PadToByte();
    header.insert(header.end(), fields.Bytes().begin(), fields.Bytes().end());

    DatacompFile file;
    file.headerLength = static_cast<uint32_t>(header.size() + 4);
    header.resize(file.headerLength);
    PutBigEndian(header, 64, file.headerLength);
    FixChecksum(header, file.headerLength);
    file.bytes = header;
    for (const WrittenBlock& block : blocks) {
        file.blockStarts.push_back(file.bytes.size());
        file.bytes.insert(file.bytes.end(), block.stored.begin(), block.stored.end());
    }
    return file;
}

DatacompFile WriteDatacomp(const std::vector<uint8_t>& data) { return AssembleDatacomp(SplitAndCompress(data)); }

void FixChecksum(std::vector<uint8_t>& file, uint32_t headerLength) {
    // The checksum covers everything before its own four bytes, so it must follow any other header
    // change.
    PutBigEndian(file, headerLength - 4, DatacompCrc32(file.data(), headerLength - 4));
}

void WriteFileBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        std::perror(name.c_str());
        std::abort();
    }
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
