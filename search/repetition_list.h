#pragma once
// Position keys along the game and the searched line, back to the last
// irreversible move, for repetition counts.

#include <cstdint>

class RepetitionList {
public:
    static constexpr int32_t Capacity = 256;

    RepetitionList();

    // Appends a key (given as its two 32-bit halves) with its mark: the
    // MakeMoveFlags & 0xd of the move that led to it; nonzero stops counts.
    void Push(uint32_t keyLow, uint32_t keyHigh, uint16_t mark);
    void Pop();
    // Pop that never goes below an empty list (taking back a game move).
    void TakeBack();

    // How often the key occurs from the newest entry back to the newest
    // marked entry, both included.
    int32_t Occurrences(uint32_t keyLow, uint32_t keyHigh) const;
    // 2 when the key occurs among the entries before the newest one (back to
    // the newest marked one), else 1.
    int32_t OccurrencesUpToTwo(uint32_t keyLow, uint32_t keyHigh) const;

    uint64_t keys[Capacity];
    uint16_t irreversible[Capacity];
    // Counts pushes even beyond the capacity so that every push keeps its
    // pop; only the first Capacity entries are stored and compared.
    int32_t length;

private:
    int32_t StoredLength() const;
};
