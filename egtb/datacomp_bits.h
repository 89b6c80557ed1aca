#pragma once
// Most-significant-bit-first reader over a byte range of compressed data.
// Bytes past the range read as zeros, so decoding never looks outside it;
// the consumed count tells afterwards whether a stream ran past its end.

#include <cstdint>

class DatacompBitReader {
public:
    void Start(const uint8_t* bytes, uint32_t byteCount) {
        data = bytes;
        size = byteCount;
        nextByte = 0;
        window = 0;
        windowBits = 0;
        consumed = 0;
    }

    // The next n bits (n at most 32) without using them.
    uint32_t Peek(int32_t n) {
        if (n == 0) return 0;
        if (windowBits < n) Fill();
        return static_cast<uint32_t>((window >> (windowBits - n)) & ((uint64_t{1} << n) - 1));
    }

    void Skip(int32_t n) {
        if (windowBits < n) Fill();
        windowBits -= n;
        consumed += static_cast<uint64_t>(n);
    }

    uint32_t Read(int32_t n) {
        const uint32_t value = Peek(n);
        Skip(n);
        return value;
    }

    // Moves on to the next whole byte.
    void AlignToByte() { Skip(windowBits & 7); }

    // Whether more bits were used than the range holds.
    bool Overrun() const { return consumed > static_cast<uint64_t>(size) * 8; }

private:
    // Tops the window up to at least 57 bits, one byte at a time.
    void Fill() {
        while (windowBits <= 56) {
            uint64_t byte = 0;
            if (nextByte < size) byte = data[nextByte++];
            window = (window << 8) | byte;
            windowBits += 8;
        }
    }

    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t nextByte = 0;
    uint64_t window = 0;
    int32_t windowBits = 0;
    uint64_t consumed = 0;
};
