#include "platform/clock.h"

#include <chrono>

namespace {
// The first call fixes the start; the initialiser below makes that call
// during static initialisation, so the clock starts with the process even
// when another file's static initialiser reads it earlier.
std::chrono::steady_clock::time_point ProcessStart() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
const std::chrono::steady_clock::time_point startAtInitialisation = ProcessStart();
}

int32_t ElapsedMs() {
    auto elapsed = std::chrono::steady_clock::now() - ProcessStart();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
