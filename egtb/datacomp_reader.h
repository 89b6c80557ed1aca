#pragma once
// Reader of DATACOMP-compressed tablebase files: the header region is read
// and checked once per file, then single blocks are read and decoded into
// cache slots on demand. Functions return 0 or an error code
// (egtb/datacomp_error.h).

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "egtb/datacomp_bits.h"
#include "egtb/datacomp_codes.h"

// The first 64 bytes of every compressed file.
extern const uint8_t DatacompBanner[64];

constexpr uint32_t DatacompHeaderPrefix = 80;
constexpr int32_t DatacompDistanceCount = 24;
constexpr uint32_t DatacompMaxBlockSize = 8192;
// A short match may run this far past a block's end; every output area
// holds that many bytes more than the block.
constexpr uint32_t DatacompOutputSpare = 36;
constexpr uint32_t DatacompOutputSize = DatacompMaxBlockSize + DatacompOutputSpare;

struct DecodeInfo {
    int16_t decodeTable[DatacompMainTableSize];
    int32_t distances[DatacompDistanceCount];
    uint64_t* blockOffsets;  // blockCount + 1 entries: block starts, then the end
    uint32_t blockSize;
    uint32_t lastBlockLength;
    uint32_t blockCount;
};

struct DecodeState {
    // Stored bytes of the block being decoded; the bit reader never reads
    // past storedLength, the rest is slack.
    uint8_t input[DatacompMaxBlockSize + 8];
    uint8_t* output;
    uint32_t outputCapacity;
    uint32_t outputPosition;
    uint32_t expectedLength;
    uint32_t storedLength;
    uint32_t block;
    DatacompBitReader bits;
};

uint32_t DatacompCrc32(const uint8_t* bytes, size_t count);

// Reads and checks the header region of a file positioned at its start.
int32_t OpenCompressedFile(DecodeInfo** info, FILE* file);
void FreeDecodeInfo(DecodeInfo* info);

int32_t AllocDecodeState(DecodeState** state);

// Sets the area the next block is decoded into; it must hold
// DatacompOutputSize bytes.
void PrepareDecodeState(DecodeState* state, uint8_t* output, uint32_t capacity);

// Reads the stored bytes of one block; a block stored uncompressed is
// complete afterwards.
int32_t ReadCompressedBlock(DecodeState* state, const DecodeInfo* info, FILE* file, uint32_t block);

// Decodes the block read last until the output holds `length` bytes.
int32_t DecodeBlock(DecodeState* state, const DecodeInfo* info, uint32_t length);
