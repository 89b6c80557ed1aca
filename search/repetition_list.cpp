#include "search/repetition_list.h"

namespace {

uint64_t JoinKey(uint32_t keyLow, uint32_t keyHigh) {
    return (static_cast<uint64_t>(keyHigh) << 32) | keyLow;
}

}  // namespace

RepetitionList::RepetitionList() : keys(), irreversible(), length(0) {}

int32_t RepetitionList::StoredLength() const {
    return length < 0 ? 0 : (length > Capacity ? Capacity : length);
}

void RepetitionList::Push(uint32_t keyLow, uint32_t keyHigh, uint16_t mark) {
    // A list past its capacity (a game far beyond the fifty-move draw) keeps
    // counting so that the matching pop removes nothing that was stored.
    if (length >= 0 && length < Capacity) {
        keys[length] = JoinKey(keyLow, keyHigh);
        irreversible[length] = mark;
    }
    ++length;
}

void RepetitionList::Pop() {
    --length;
}

void RepetitionList::TakeBack() {
    length = length > 0 ? length - 1 : 0;
}

int32_t RepetitionList::Occurrences(uint32_t keyLow, uint32_t keyHigh) const {
    const uint64_t key = JoinKey(keyLow, keyHigh);
    int32_t count = 0;
    for (int32_t i = StoredLength() - 1; i >= 0; --i) {
        if (keys[i] == key) ++count;
        if (irreversible[i] != 0) break;
    }
    return count;
}

int32_t RepetitionList::OccurrencesUpToTwo(uint32_t keyLow, uint32_t keyHigh) const {
    const uint64_t key = JoinKey(keyLow, keyHigh);
    // The newest entry is the position itself; past the capacity it was
    // never stored, and every stored entry is older than it.
    const int32_t newest = length - 1;
    const int32_t first = newest - 1 < Capacity - 1 ? newest - 1 : Capacity - 1;
    for (int32_t i = first; i >= 0; --i) {
        if (keys[i] == key) return 2;
        if (irreversible[i] != 0) return 1;
    }
    return 1;
}
