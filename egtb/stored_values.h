#pragma once
// Stored values turned into value codes: 0 a draw, positive a win and
// negative a loss for the side to move, NoValue (0x7fff) when there is none.

#include <cstdint>

int32_t ProbeValue(int32_t id, int32_t side, uint32_t index);

// The value code of a one-byte table's stored byte (-128 to 127).
constexpr int32_t OneByteValue(int32_t stored) {
    if (stored == 0) return 0;
    if (stored == 127) return 0x7fff;
    if (stored == -128) return 32640;
    if (stored == -127) return -32640;
    return stored > 0 ? stored + 32640 : stored - 32640;
}
