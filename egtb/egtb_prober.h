#pragma once
// The search's face of the tablebases: created once at start-up with the
// tablebase path and the cache size, it answers with the exact score of a
// position of few men, or with nothing.

#include <cstdint>

#include "board/position.h"

class EgtbProber {
public:
    EgtbProber(const char* pathList, uint32_t cacheSizeMb);
    ~EgtbProber();
    EgtbProber(const EgtbProber&) = delete;
    EgtbProber& operator=(const EgtbProber&) = delete;

    // 1 with the score (side to move's view, on the search's mate scale)
    // written through `score`; 0 when the tables give none.
    int32_t Probe(const Position& position, int32_t* score) const;

    int32_t maxMen;
    uint8_t* cache;
};

// Null when no tablebase path is configured: the search then never probes.
extern EgtbProber* egtbProber;

// The search score of a value code (not NoValue).
constexpr int32_t TablebaseScore(int32_t value) {
    if (value > 0) return 2 * value + 34465;
    if (value < 0) return 2 * value - 34467;
    return 0;
}
