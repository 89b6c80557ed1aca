/*
 * Turns the code-length lists of the compressed format into the tables that DecodeSymbol walks.
 * ReadCodeLengths expands a list from the bit stream; for a long list it first calls itself for a
 * short inner list and has BuildDecodeTable make the two auxiliary codes from it. BuildDecodeTable
 * accepts only lengths that form a complete code. Both return 0 or an error code, and after an
 * error their output may be half written. Bits past the end read as zeros, so the caller must
 * check Overrun afterwards.
 */
#include "egtb/datacomp_codes.h"

#include "egtb/datacomp_error.h"

namespace {

// The number behind a line is the finished code: 449 * 256 + 6 = 114950.
constexpr int32_t LengthRunPastEnd = DatacompError(449, DatacompBrokenData);        // 114950
constexpr int32_t AuxRunPastEnd = DatacompError(495, DatacompBrokenData);           // 126726
constexpr int32_t LengthTooLong = DatacompError(332, DatacompBrokenData);           // 84998
constexpr int32_t SingleCodeNotOneBit = DatacompError(345, DatacompBrokenData);     // 88326
constexpr int32_t CodeOversubscribed = DatacompError(361, DatacompBrokenData);      // 92422
constexpr int32_t CodeIncomplete = DatacompError(365, DatacompBrokenData);          // 93446
constexpr int32_t CodeTreeInconsistent = DatacompError(366, DatacompBrokenData);
constexpr int32_t AuxSymbolMissing = DatacompError(496, DatacompBrokenData);

// Marks a table entry that no code has reached yet.
constexpr int16_t Unset = INT16_MIN;

// Also the size of the inner list, which therefore takes the plain branch and ends the recursion
// after one level.
constexpr int32_t ShortListLimit = 128;

}  // namespace

int32_t ReadCodeLengths(DatacompBitReader& bits, uint32_t* lengths, int32_t count) {
    // A leading 1 bit stands for a list of zeros only.
    if (bits.Read(1) == 1) {
        for (int32_t i = 0; i < count; ++i) lengths[i] = 0;
        return 0;
    }
    int32_t filled = 0;
    if (count <= ShortListLimit) {
        const int32_t width = static_cast<int32_t>(bits.Read(5));
        while (filled < count) {
            const uint32_t length = bits.Read(width);
            lengths[filled++] = length;
            // A zero is followed by a 4-bit count of further zeros: 0 and then 5 gives six zeros
            // in all. Lengths are not range-checked here; BuildDecodeTable does that.
            if (length == 0) {
                const int32_t zeros = static_cast<int32_t>(bits.Read(4));
                if (zeros > count - filled) return LengthRunPastEnd;
                for (int32_t i = 0; i < zeros; ++i) lengths[filled++] = 0;
            }
        }
        return 0;
    }

    // Lengths 0-63 of the inner list are the code of the lengths and runs,
    // 64-127 the code of the run counts.
    uint32_t auxLengths[ShortListLimit];
    int32_t error = ReadCodeLengths(bits, auxLengths, ShortListLimit);
    if (error != 0) return error;
    int16_t lengthCode[DatacompAuxTableSize];
    int16_t runCode[DatacompAuxTableSize];
    error = BuildDecodeTable(lengthCode, auxLengths, DatacompAuxSymbols, DatacompAuxDirectBits);
    if (error != 0) return error;
    error = BuildDecodeTable(runCode, auxLengths + DatacompAuxSymbols, DatacompAuxSymbols,
                             DatacompAuxDirectBits);
    if (error != 0) return error;

    while (filled < count) {
        const int32_t symbol = DecodeSymbol(lengthCode, DatacompAuxDirectBits, bits);
        if (symbol < 0) return AuxSymbolMissing;
        // Symbols 0-31 are a single length; 32-63 repeat the length symbol - 32. Symbol 37 with
        // run symbol 3 writes five lengths of 5.
        if (symbol < 32) {
            lengths[filled++] = static_cast<uint32_t>(symbol);
            continue;
        }
        const int32_t runSymbol = DecodeSymbol(runCode, DatacompAuxDirectBits, bits);
        if (runSymbol < 0) return AuxSymbolMissing;
        uint64_t run = 0;
        if (runSymbol < 32) {
            run = static_cast<uint64_t>(runSymbol) + 2;
        } else {
            const int32_t extraBits = runSymbol - 32;
            // The ranges join without gaps: run symbol 31 gives 33, 32 gives 34, 33 gives 35-36
            // and 34 gives 37-40. Symbol 63 exceeds 2^31, hence the 64-bit run and the check
            // before anything is written.
            run = 33 + (uint64_t{1} << extraBits) + bits.Read(extraBits);
        }
        if (run > static_cast<uint64_t>(count - filled)) return AuxRunPastEnd;
        for (uint64_t i = 0; i < run; ++i) lengths[filled++] = static_cast<uint32_t>(symbol - 32);
    }
    return 0;
}

int32_t BuildDecodeTable(int16_t* table, const uint32_t* lengths, int32_t count, int32_t directBits) {
    const int32_t directSize = 1 << directBits;
    const int32_t tableSize = DecodeTableSize(directBits, count);
    int32_t lengthCounts[DatacompMaxCodeLength + 1] = {};
    int32_t coded = 0;
    int32_t onlySymbol = 0;
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] > static_cast<uint32_t>(DatacompMaxCodeLength)) return LengthTooLong;
        if (lengths[symbol] != 0) {
            ++lengthCounts[lengths[symbol]];
            ++coded;
            onlySymbol = symbol;
        }
    }
    if (coded == 0) {
        // Every lookup gives symbol 0 without using a bit.
        for (int32_t i = 0; i < directSize; ++i) table[i] = 0;
        return 0;
    }
    // A lone code would fail the completeness test below, so it is handled first. Its entries
    // carry length 0: the symbol is decoded without using a bit.
    if (coded == 1) {
        if (lengths[onlySymbol] != 1) return SingleCodeNotOneBit;
        for (int32_t i = 0; i < directSize; ++i) table[i] = static_cast<int16_t>(onlySymbol * 32);
        return 0;
    }

    // The code must be complete: every bit string decodes to a symbol.
    int32_t sum = 0;
    // Works from the longest codes up: two nodes of one length merge into one of the next shorter
    // length, so an odd number leaves a node without its sibling. Lengths 1, 2, 2 go 2 to 1, then
    // 1 + 1 = 2 to 1, and pass.
    for (int32_t length = DatacompMaxCodeLength; length >= 1; --length) {
        sum += lengthCounts[length];
        if ((sum & 1) != 0) return CodeOversubscribed;
        sum >>= 1;
    }
    if (sum != 1) return CodeIncomplete;

    // Canonical code values, as in DEFLATE.
    uint32_t nextCode[DatacompMaxCodeLength + 1] = {};
    // Lengths 2, 1, 2 give symbol 1 the code 0, symbol 0 the code 10 and symbol 2 the code 11.
    uint32_t code = 0;
    for (int32_t length = 1; length <= DatacompMaxCodeLength; ++length) {
        code = (code + static_cast<uint32_t>(lengthCounts[length - 1])) << 1;
        nextCode[length] = code;
    }

    for (int32_t i = 0; i < tableSize; ++i) table[i] = Unset;
    int32_t nextPair = directSize;
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        const int32_t length = static_cast<int32_t>(lengths[symbol]);
        if (length == 0) continue;
        const uint32_t value = nextCode[length]++;
        if (length <= directBits) {
            const int32_t shift = directBits - length;
            // A short code owns every direct entry that begins with it. With 8 direct bits, code 5
            // of length 6 fills entries 20 to 23. The largest main entry, 1023 * 32 + 13 = 32749,
            // still fits 16 bits.
            const int32_t first = static_cast<int32_t>(value << shift);
            for (int32_t i = 0; i < (1 << shift); ++i) {
                table[first + i] = static_cast<int16_t>(symbol * 32 + length);
            }
            continue;
        }
        // The first directBits bits pick the direct entry and each further bit picks one half of a
        // pair. With 8 direct bits and an empty tree, code 1111111101 starts at entry 255, which
        // gets -256; bit 0 leads to entry 256, which gets -258; bit 1 leads to entry 259, which
        // gets the symbol.
        int32_t slot = static_cast<int32_t>(value >> (length - directBits));
        for (int32_t bit = length - directBits - 1; bit >= 0; --bit) {
            // Unset is negative too, so it must be tested before the entry is taken for a link. An
            // entry of 0 or more is the end of another code.
            if (table[slot] == Unset) {
                if (nextPair + 2 > tableSize) return CodeTreeInconsistent;
                table[slot] = static_cast<int16_t>(-nextPair);
                nextPair += 2;
            } else if (table[slot] >= 0) {
                return CodeTreeInconsistent;
            }
            slot = -table[slot] + static_cast<int32_t>((value >> bit) & 1);
        }
        if (table[slot] != Unset) return CodeTreeInconsistent;
        // Stored without a length, because DecodeSymbol has already used the bits one by one on
        // the way here.
        table[slot] = static_cast<int16_t>(symbol);
    }
    return 0;
}
