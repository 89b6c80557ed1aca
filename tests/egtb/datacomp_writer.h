#pragma once
// A small writer of the compressed tablebase format, for the tests only: it
// follows the format of the engine's reader field by field, so that files
// made here exercise stored blocks, coded blocks, literal and match codes,
// codes longer than the direct lookup and every kind of code-length run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Most-significant-bit-first writer.
class BitWriter {
public:
    void Put(uint64_t value, int32_t bits);
    void PadToByte();
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    uint64_t BitCount() const { return bitCount; }

private:
    std::vector<uint8_t> bytes;
    uint64_t bitCount = 0;
};

// The block code the writer uses: 1024 code lengths, complete, with codes
// of 9 to 16 bits (bytes 252 to 255 take codes longer than 13 bits).
const std::array<uint32_t, 1024>& WriterCodeLengths();
// Canonical code values of a list of lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<uint32_t>& lengths);

constexpr std::array<int32_t, 24> WriterDistances = {1,   2,   3,   4,   5,   6,   7,    8,
                                                     12,  16,  24,  32,  48,  64,  96,   128,
                                                     192, 256, 384, 512, 768, 1024, 2048, 4096};

// Writes the symbols of the writer's block code.
class BlockEncoder {
public:
    void Literal(uint8_t byte);
    // A match of `length` bytes with distance WriterDistances[distanceIndex].
    void Match(int32_t distanceIndex, uint32_t length);
    // A match symbol with an explicit length code and extra bits.
    void MatchCode(int32_t distanceIndex, int32_t lengthCode, uint32_t extra);
    std::vector<uint8_t> Finish();

private:
    BitWriter bits;
};

// Greedy compression of one block with the writer's code and distances.
std::vector<uint8_t> CompressBlock(const uint8_t* data, uint32_t length);

struct WrittenBlock {
    std::vector<uint8_t> stored;  // as in the file: raw bytes or a code stream
    uint32_t length;              // uncompressed length
};

struct DatacompFile {
    std::vector<uint8_t> bytes;
    uint32_t headerLength = 0;
    std::vector<uint64_t> blockStarts;
};

struct DatacompOptions {
    uint32_t blockBits = 13;
    // The last run of the code-length list made two longer than the list.
    bool overrunLengthList = false;
};

// Splits data into blocks of 2^13 bytes, codes each one and keeps a block
// raw when coding does not make it shorter.
std::vector<WrittenBlock> SplitAndCompress(const std::vector<uint8_t>& data);
DatacompFile AssembleDatacomp(const std::vector<WrittenBlock>& blocks, const DatacompOptions& options = {});
DatacompFile WriteDatacomp(const std::vector<uint8_t>& data);

// Recomputes the header checksum after a test changed header bytes.
void FixChecksum(std::vector<uint8_t>& file, uint32_t headerLength);

void WriteFileBytes(const std::string& name, const std::vector<uint8_t>& bytes);
