/*
 * Opens block-compressed files and expands their blocks one at a time. OpenCompressedFile checks
 * the header and turns it into a DecodeInfo with block offsets, match distances and the decode
 * table, which the block functions only read. The progress of a block lives in a DecodeState. For
 * each block the order is PrepareDecodeState for the output buffer, ReadCompressedBlock for the
 * stored bytes, then DecodeBlock. Failures come back as error codes, and each check has its own
 * number.
 */
#include "egtb/datacomp_reader.h"

#include <cstring>
#include <new>

#include "egtb/datacomp_error.h"
#include "egtb/table_file.h"

// Only 32 bytes are spelled out; the rest are zeros and are compared as well.
const uint8_t DatacompBanner[64] = {
    'D', 'A', 'T', 'A', 'C', 'O', 'M', 'P', ' ', 'b', 'l', 'o', 'c', 'k', ' ', 'f',
    'i', 'l', 'e', ',', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '1', '\r', '\n', 0x1a,
};

namespace {

constexpr int32_t ShortPrefix = DatacompError(681, DatacompReadError);           // 174338
constexpr int32_t BannerDiffers = DatacompError(684, DatacompReadError);         // 175106
constexpr int32_t BadBlockBitsOrHeader = DatacompError(693, DatacompBrokenData); // 177414
constexpr int32_t BadDistanceCount = DatacompError(696, DatacompBrokenData);     // 178182
constexpr int32_t BadConstant = DatacompError(699, DatacompBrokenData);          // 178950
constexpr int32_t NoBlocks = DatacompError(700, DatacompBrokenData);
constexpr int32_t HeaderNoMemory = DatacompError(702, DatacompMemoryError);      // 179717
constexpr int32_t LengthUnknown = DatacompError(703, DatacompReadError);
constexpr int32_t HeaderPastFileEnd = DatacompError(704, DatacompBrokenData);
constexpr int32_t ShortHeader = DatacompError(707, DatacompMemoryError);         // 180997
constexpr int32_t BadChecksum = DatacompError(714, DatacompBrokenData);          // 182790
constexpr int32_t InfoNoMemory = DatacompError(722, DatacompMemoryError);        // 184837
constexpr int32_t FieldsPastHeader = DatacompError(724, DatacompBrokenData);
constexpr int32_t BadCodeLengths = DatacompError(771, DatacompBrokenData);       // 197382
constexpr int32_t BadDecodeTable = DatacompError(778, DatacompBrokenData);       // 199174
constexpr int32_t StateNoMemory = DatacompError(828, DatacompMemoryError);       // 211973
constexpr int32_t BlockOutOfRange = DatacompError(848, DatacompBadArgument);     // 217095
constexpr int32_t BlockTooLarge = DatacompError(849, DatacompBadArgument);
constexpr int32_t SeekFailed = DatacompError(857, DatacompReadError);            // 219394
constexpr int32_t ShortBlock = DatacompError(859, DatacompReadError);            // 219906
constexpr int32_t OutputTooSmall = DatacompError(870, DatacompBadArgument);
constexpr int32_t MatchBeforeStart = DatacompError(880, DatacompBrokenData);
constexpr int32_t StreamPastEnd = DatacompError(881, DatacompBrokenData);
constexpr int32_t NoSuchSymbol = DatacompError(882, DatacompBrokenData);

constexpr uint8_t HeaderConstant[4] = {0x00, 0x40, 0x01, 0xF5};

// The common CRC-32 table built the other way round: a clear low bit is the
// one that takes the polynomial.
struct CrcTable {
    uint32_t entries[256];
};

constexpr CrcTable BuildCrcTable() {
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int32_t step = 0; step < 8; ++step) c = (c & 1) != 0 ? c >> 1 : (c >> 1) ^ 0xEDB88320u;
        table.entries[i] = c;
    }
    return table;
}

constexpr CrcTable Crc = BuildCrcTable();
// Entry 255 has a set low bit at each of its eight steps, so it is only shifted and ends at 0. A
// table built the usual way round would fail here.
static_assert(Crc.entries[255] == 0);

// Gives the same value on any host byte order. The casts come before the shifts so that a top byte
// of 0x80 or more does not reach the sign bit of an int.
uint32_t BigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Owns the header copy while the header is checked.
struct HeaderBuffer {
    // Frees the copy on every way out of OpenCompressedFile; deleting null before the allocation
    // does nothing.
    ~HeaderBuffer() { delete[] bytes; }
    uint8_t* bytes = nullptr;
};

// The length of a block; a field of 0 stands for the block size.
uint32_t FieldLength(uint32_t field, uint32_t blockSize) { return field == 0 ? blockSize : field; }

}  // namespace

// Starts from 0 and does not invert the result, so an empty range gives 0.
uint32_t DatacompCrc32(const uint8_t* bytes, size_t count) {
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i) crc = (crc >> 8) ^ Crc.entries[(crc ^ bytes[i]) & 0xff];
    return crc;
}

// The file must stand at its start, since the prefix is read from the current position. `*info`
// stays null unless everything succeeds; on success the caller owns it and releases it with
// FreeDecodeInfo. The file is left open.
int32_t OpenCompressedFile(DecodeInfo** info, FILE* file) {
    *info = nullptr;
    uint8_t prefix[DatacompHeaderPrefix];
    if (std::fread(prefix, 1, sizeof prefix, file) != sizeof prefix) return ShortPrefix;
    if (std::memcmp(prefix, DatacompBanner, sizeof DatacompBanner) != 0) return BannerDiffers;

    // Numbers in the header are big-endian. Bytes 68 and 69 are not looked at here, but the
    // checksum covers them.
    const uint32_t headerLength = BigEndian32(prefix + 64);
    const uint32_t blockBits = prefix[70];
    // The lower limit on headerLength keeps the subtractions below from wrapping.
    if (blockBits > 16 || headerLength < DatacompHeaderPrefix + 4) return BadBlockBitsOrHeader;
    if (prefix[71] != DatacompDistanceCount) return BadDistanceCount;
    const uint32_t blockCount = BigEndian32(prefix + 72);
    if (std::memcmp(prefix + 76, HeaderConstant, sizeof HeaderConstant) != 0) return BadConstant;
    if (blockCount == 0) return NoBlocks;

    // The header's own numbers decide how much is allocated and read, so
    // they are held against the file and against each other first.
    uint64_t fileLength = 0;
    if (!TableFileLength(file, &fileLength) || !SeekTableFile(file, DatacompHeaderPrefix)) {
        return LengthUnknown;
    }
    if (headerLength > fileLength) return HeaderPastFileEnd;
    // Eight bytes per block lie between the prefix and the bit fields; they are skipped and count
    // only for the checksum. The sums are done in 64 bits so that a huge block count cannot wrap.
    const uint64_t fieldsStart = DatacompHeaderPrefix + 8 * static_cast<uint64_t>(blockCount);
    const uint64_t fieldBits = (static_cast<uint64_t>(blockCount) + 1 + DatacompDistanceCount) * blockBits;
    const uint64_t checksumStart = headerLength - 4;
    // Ties the block count to the header length, which is itself no more than the file's. The
    // offset array allocated below therefore cannot grow far beyond the file's own size.
    if (fieldsStart + (fieldBits + 7) / 8 > checksumStart) return FieldsPastHeader;

    HeaderBuffer header;
    header.bytes = new (std::nothrow) uint8_t[headerLength];
    if (header.bytes == nullptr) return HeaderNoMemory;
    // The checksum runs from the first byte, so the prefix goes back in front of the rest. The
    // file already stands behind the prefix after the seek above.
    std::memcpy(header.bytes, prefix, sizeof prefix);
    const size_t rest = headerLength - DatacompHeaderPrefix;
    if (std::fread(header.bytes + DatacompHeaderPrefix, 1, rest, file) != rest) return ShortHeader;
    if (DatacompCrc32(header.bytes, static_cast<size_t>(checksumStart)) !=
        BigEndian32(header.bytes + checksumStart)) {
        return BadChecksum;
    }

    DecodeInfo* made = new (std::nothrow) DecodeInfo;
    if (made == nullptr) return InfoNoMemory;
    // One entry more than there are blocks: the last holds the end of the final block, so a stored
    // length is always the difference of two neighbours.
    made->blockOffsets = new (std::nothrow) uint64_t[static_cast<size_t>(blockCount) + 1];
    if (made->blockOffsets == nullptr) {
        delete made;
        return InfoNoMemory;
    }
    made->blockSize = uint32_t{1} << blockBits;
    made->blockCount = blockCount;

    DatacompBitReader bits;
    bits.Start(header.bytes + fieldsStart, static_cast<uint32_t>(checksumStart - fieldsStart));
    // Stored lengths first go into the offsets, then become a running sum.
    for (uint32_t i = 0; i < blockCount; ++i) {
        // A field of blockBits bits reaches only blockSize - 1, which is why a full block is
        // written as 0. With 13 bits, 8192 becomes 0.
        made->blockOffsets[i] = FieldLength(bits.Read(static_cast<int32_t>(blockBits)), made->blockSize);
    }
    // This is the unpacked length of the last block, which may be shorter than the others; its
    // stored length is among the fields above.
    made->lastBlockLength = FieldLength(bits.Read(static_cast<int32_t>(blockBits)), made->blockSize);
    for (int32_t i = 0; i < DatacompDistanceCount; ++i) {
        // A distance of 0 is let through here and rejected by DecodeBlock when a match uses it.
        made->distances[i] = static_cast<int32_t>(bits.Read(static_cast<int32_t>(blockBits)));
    }
    bits.AlignToByte();

    uint32_t lengths[DatacompMainSymbols];
    int32_t error = ReadCodeLengths(bits, lengths, DatacompMainSymbols);
    // A list cut off by the end of the header can still look well formed, because the missing bits
    // read as zeros; only the overrun check shows it. The finer codes of ReadCodeLengths and
    // BuildDecodeTable are replaced by one code each.
    if (error != 0 || bits.Overrun()) error = BadCodeLengths;
    if (error == 0 && BuildDecodeTable(made->decodeTable, lengths, DatacompMainSymbols,
                                       DatacompMainDirectBits) != 0) {
        error = BadDecodeTable;
    }
    if (error != 0) {
        FreeDecodeInfo(made);
        return error;
    }

    // The first block follows the header directly. With a header of 1000 bytes and stored lengths
    // 300, 8192 and 500, the offsets become 1000, 1300, 9492 and 9992. Each length has to be read
    // before its offset overwrites it.
    uint64_t position = headerLength;
    for (uint32_t i = 0; i < blockCount; ++i) {
        const uint64_t stored = made->blockOffsets[i];
        made->blockOffsets[i] = position;
        position += stored;
    }
    made->blockOffsets[blockCount] = position;
    *info = made;
    return 0;
}

void FreeDecodeInfo(DecodeInfo* info) {
    if (info == nullptr) return;
    delete[] info->blockOffsets;
    delete info;
}

// The new state has no output buffer, and ReadCompressedBlock refuses it until PrepareDecodeState
// supplies one.
int32_t AllocDecodeState(DecodeState** state) {
    *state = new (std::nothrow) DecodeState;
    if (*state == nullptr) return StateNoMemory;
    std::memset((*state)->input, 0, sizeof (*state)->input);
    PrepareDecodeState(*state, nullptr, 0);
    (*state)->expectedLength = 0;
    (*state)->storedLength = 0;
    (*state)->block = 0;
    return 0;
}

// The state only borrows the buffer. Resetting the position matters because DecodeBlock continues
// from it and checks match distances against it.
void PrepareDecodeState(DecodeState* state, uint8_t* output, uint32_t capacity) {
    state->output = output;
    state->outputCapacity = capacity;
    state->outputPosition = 0;
}

int32_t ReadCompressedBlock(DecodeState* state, const DecodeInfo* info, FILE* file, uint32_t block) {
    if (block >= info->blockCount) return BlockOutOfRange;
    const uint32_t expected = block == info->blockCount - 1 ? info->lastBlockLength : info->blockSize;
    const uint64_t stored = info->blockOffsets[block + 1] - info->blockOffsets[block];
    // Only files of 8192-byte blocks are registered; anything larger would
    // not fit the buffers.
    if (stored > DatacompMaxBlockSize || expected > DatacompMaxBlockSize ||
        state->output == nullptr || state->outputCapacity < expected + DatacompOutputSpare) {
        return BlockTooLarge;
    }
    state->block = block;
    state->expectedLength = expected;
    state->storedLength = static_cast<uint32_t>(stored);
    if (!SeekTableFile(file, info->blockOffsets[block])) return SeekFailed;
    if (std::fread(state->input, 1, state->storedLength, file) != state->storedLength) return ShortBlock;
    // Equal lengths mark a block stored without compression. It is copied as it is, and the
    // position at its end makes a following DecodeBlock return at once.
    if (state->storedLength == expected) {
        std::memcpy(state->output, state->input, expected);
        state->outputPosition = expected;
        return 0;
    }
    state->outputPosition = 0;
    // The reader is limited to this block's stored bytes, so Overrun tells whether the codes ran
    // past them.
    state->bits.Start(state->input, state->storedLength);
    return 0;
}

// Continues at the saved position, which is updated only on success. `length` should be the end of
// the block, because a long match is cut there and its remainder is not kept. The loop ends even
// for a code that uses no bits, since each symbol adds at least one byte.
int32_t DecodeBlock(DecodeState* state, const DecodeInfo* info, uint32_t length) {
    if (state->output == nullptr || length > DatacompMaxBlockSize ||
        state->outputCapacity < length + DatacompOutputSpare) {
        return OutputTooSmall;
    }
    uint8_t* const output = state->output;
    uint32_t position = state->outputPosition;
    DatacompBitReader& bits = state->bits;
    while (position < length) {
        const int32_t symbol = DecodeSymbol(info->decodeTable, DatacompMainDirectBits, bits);
        if (symbol < 0) return NoSuchSymbol;
        if (symbol < 256) {
            output[position++] = static_cast<uint8_t>(symbol);
        } else {
            // The symbol above 255 packs two numbers: the upper part picks the distance and the
            // low five bits the length code. Symbol 300 gives 44, so distances[1] and length code
            // 12, a match of 13 bytes. Symbol 1023 reaches distances[23].
            const uint32_t distance = static_cast<uint32_t>(info->distances[(symbol - 256) >> 5]);
            const int32_t lengthCode = (symbol - 256) & 31;
            uint32_t matchLength = 0;
            if (lengthCode < 15) {
                matchLength = static_cast<uint32_t>(lengthCode) + 1;
            } else {
                // Code 15 covers lengths 16-17 with one extra bit and code 16 covers 18-21 with
                // two, following on from the 15 of code 14.
                const int32_t extraBits = lengthCode - 14;
                matchLength = (uint32_t{1} << extraBits) + bits.Read(extraBits) + 14;
            }
            // The source must lie in output already written for this block; blocks do not refer to
            // each other.
            if (distance == 0 || distance > position) return MatchBeforeStart;
            // A long match stops at the block's end; a short one is written
            // whole into the spare bytes.
            if (matchLength > 16 && matchLength > length - position) matchLength = length - position;
            const uint8_t* from = output + position - distance;
            // Copied byte by byte in ascending order because source and target may overlap:
            // distance 1 with length 5 repeats the last byte five times, which memcpy does not
            // guarantee.
            for (uint32_t i = 0; i < matchLength; ++i) output[position + i] = from[i];
            position += matchLength;
        }
        // Checked after every symbol, since zeros read past the end could go on decoding to
        // plausible symbols until the block is full.
        if (bits.Overrun()) return StreamPastEnd;
    }
    state->outputPosition = position;
    return 0;
}
