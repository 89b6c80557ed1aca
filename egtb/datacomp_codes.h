#pragma once
// The prefix codes of the compressed format: code-length lists, canonical
// decode tables and symbol decoding.

#include <cstdint>

#include "egtb/datacomp_bits.h"

// Decode table layout: 2^directBits direct entries (symbol * 32 + code
// length for codes that fit, -j for the pair j, j + 1 of the tree area that
// continues a longer code), followed by the tree area (-j' or a symbol).
constexpr int32_t DatacompMaxCodeLength = 31;
constexpr int32_t DatacompMainSymbols = 1024;
constexpr int32_t DatacompMainDirectBits = 13;
constexpr int32_t DatacompAuxSymbols = 64;
constexpr int32_t DatacompAuxDirectBits = 8;
constexpr int32_t DecodeTableSize(int32_t directBits, int32_t symbols) {
    return (1 << directBits) + 2 * symbols;
}
constexpr int32_t DatacompMainTableSize = DecodeTableSize(DatacompMainDirectBits, DatacompMainSymbols);
constexpr int32_t DatacompAuxTableSize = DecodeTableSize(DatacompAuxDirectBits, DatacompAuxSymbols);

// Reads `count` code lengths. Lists of up to 128 lengths are plain fields;
// longer lists are coded with two auxiliary codes read first.
int32_t ReadCodeLengths(DatacompBitReader& bits, uint32_t* lengths, int32_t count);

// Builds the decode table of the canonical code of `count` symbols; the
// table holds DecodeTableSize(directBits, count) entries.
int32_t BuildDecodeTable(int16_t* table, const uint32_t* lengths, int32_t count, int32_t directBits);

// The next symbol, or -1 when the table holds no code for the bits (never
// for a table built from a valid list).
inline int32_t DecodeSymbol(const int16_t* table, int32_t directBits, DatacompBitReader& bits) {
    int32_t entry = table[bits.Peek(directBits)];
    if (entry >= 0) {
        bits.Skip(entry & 31);
        return entry >> 5;
    }
    bits.Skip(directBits);
    for (int32_t step = 0; step < DatacompMaxCodeLength && entry < 0; ++step) {
        if (entry == INT16_MIN) return -1;
        entry = table[-entry + static_cast<int32_t>(bits.Read(1))];
    }
    return entry >= 0 ? entry : -1;
}
