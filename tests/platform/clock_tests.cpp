#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

TEST(ClockTest, ElapsedMsIsMonotonicAndAdvances) {
    int32_t first = ElapsedMs();
    EXPECT_GE(first, 0);
    int32_t previous = first;
    for (int32_t i = 0; i < 100000; ++i) {
        int32_t now = ElapsedMs();
        ASSERT_GE(now, previous);
        previous = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int32_t later = ElapsedMs();
    // Generous bounds: it advanced by at least the sleep, and by nothing
    // absurd.
    EXPECT_GE(later - first, 50);
    EXPECT_LT(later - first, 600000);
}

// The clock counts from the start of the process, not from its first use:
// after a sleep, even the first reading of a test covers the sleep.
TEST(ClockTest, CountsFromTheProcessStartNotFromTheFirstCall) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(ElapsedMs(), 300);
}

}  // namespace
