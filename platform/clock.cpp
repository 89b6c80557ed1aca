#include "platform/clock.h"

#include <chrono>

namespace {
// Initialised during static initialisation, so the clock starts with the process.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
}

int32_t ElapsedMs() {
    auto elapsed = std::chrono::steady_clock::now() - processStart;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
