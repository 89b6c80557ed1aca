#include "platform/stop_flag.h"
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

// A thread that runs until the test opens its gate.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int32_t> entered{0};
    std::atomic<int32_t> left{0};
};

int WaitAtGate(void* argument) {
    auto* gate = static_cast<Gate*>(argument);
    gate->entered.fetch_add(1);
    while (!gate->open.load()) std::this_thread::yield();
    gate->left.fetch_add(1);
    return 0;
}

// A search-like worker: counts until its stop flag is set.
struct Worker {
    StopFlag stop;
    int64_t steps = 0;  // read only after the join
};

int CountUntilStopped(void* argument) {
    auto* worker = static_cast<Worker*>(argument);
    while (!worker->stop.IsSet()) ++worker->steps;
    return 0;
}

int Increment(void* argument) {
    ++*static_cast<int32_t*>(argument);
    return 0;
}

TEST(ThreadTest, WaitTimesOutWhileRunningAndSucceedsAfterTheEnd) {
    Gate gate;
    Thread thread;
    ASSERT_TRUE(thread.Start(WaitAtGate, &gate));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.Wait(0));
    EXPECT_FALSE(thread.Wait(20));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(gate.left.load(), 0);

    gate.open.store(true);
    EXPECT_TRUE(thread.Wait(60000));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(gate.entered.load(), 1);
    EXPECT_EQ(gate.left.load(), 1);
    // Nothing is held any more: a second wait returns at once.
    EXPECT_TRUE(thread.Wait(0));
    EXPECT_TRUE(thread.Wait(WaitForever));
}

TEST(ThreadTest, WaitForeverReturnsWhenTheThreadEnds) {
    Gate gate;
    Thread thread;
    ASSERT_TRUE(thread.Start(WaitAtGate, &gate));
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.open.store(true);
    });
    EXPECT_TRUE(thread.Wait(WaitForever));
    EXPECT_EQ(gate.left.load(), 1);
    opener.join();
}

TEST(ThreadTest, WaitWithoutAThreadSucceedsAtOnce) {
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.Wait(0));
    EXPECT_TRUE(thread.Wait(WaitForever));
}

TEST(ThreadTest, StartRefusedWhileAThreadIsHeld) {
    Gate gate;
    Thread thread;
    ASSERT_TRUE(thread.Start(WaitAtGate, &gate));
    EXPECT_FALSE(thread.Start(WaitAtGate, &gate));
    gate.open.store(true);
    ASSERT_TRUE(thread.Wait(WaitForever));
    EXPECT_EQ(gate.entered.load(), 1);
    // Ended but not yet joined still counts as held.
    gate.open.store(true);
    ASSERT_TRUE(thread.Start(WaitAtGate, &gate));
    while (gate.left.load() < 2) std::this_thread::yield();
    EXPECT_FALSE(thread.Start(WaitAtGate, &gate));
    EXPECT_TRUE(thread.Wait(WaitForever));
    EXPECT_EQ(gate.entered.load(), 2);
}

TEST(ThreadTest, RestartAfterJoinRunsTheNewEntry) {
    Thread thread;
    int32_t counter = 0;
    for (int32_t run = 1; run <= 3; ++run) {
        ASSERT_TRUE(thread.Start(Increment, &counter));
        ASSERT_TRUE(thread.Wait(WaitForever));
        // The join hands the thread's writes over: no atomic needed.
        EXPECT_EQ(counter, run);
    }
}

// What the game does for analysis and pondering, many times in a row:
// start a polling worker, set its flag, wait for it with and without a
// time-out, start again at once.
TEST(ThreadTest, ManyRapidStartStopCyclesWithAStopFlag) {
    Thread thread;
    Worker worker;
    for (int32_t cycle = 0; cycle < 2000; ++cycle) {
        worker.stop.Clear();
        worker.steps = 0;
        ASSERT_TRUE(thread.Start(CountUntilStopped, &worker)) << "cycle " << cycle;
        if (cycle % 3 == 1) std::this_thread::yield();
        worker.stop.Set();
        bool ended = cycle % 2 == 0 ? thread.Wait(WaitForever) : thread.Wait(60000);
        ASSERT_TRUE(ended) << "cycle " << cycle;
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_GE(worker.steps, 0);
    }
}

TEST(ThreadTest, StartRefusesAMissingEntry) {
    Thread thread;
    EXPECT_FALSE(thread.Start(nullptr, nullptr));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.Wait(0));
}

int SetFlagAndReturn(void* argument) {
    static_cast<StopFlag*>(argument)->Set();
    return 0;
}

// The search sets the flag itself when the root has one legal move; the
// main thread must see that write.
TEST(StopFlagTest, WriteOfTheOtherThreadIsSeen) {
    StopFlag flag;
    EXPECT_FALSE(flag.IsSet());
    Thread thread;
    ASSERT_TRUE(thread.Start(SetFlagAndReturn, &flag));
    while (!flag.IsSet()) std::this_thread::yield();
    EXPECT_TRUE(thread.Wait(WaitForever));
    EXPECT_TRUE(flag.IsSet());
    flag.Clear();
    EXPECT_FALSE(flag.IsSet());
    flag.Set();
    flag.Set();
    EXPECT_TRUE(flag.IsSet());
}

// The holder of a running thread may be destroyed (abandoned at the end of
// the process); the thread then finishes on its own without touching it.
TEST(ThreadTest, DestroyingTheHolderOfARunningThreadIsSafe) {
    Gate gate;
    {
        Thread thread;
        ASSERT_TRUE(thread.Start(WaitAtGate, &gate));
        while (gate.entered.load() == 0) std::this_thread::yield();
    }
    gate.open.store(true);
    while (gate.left.load() == 0) std::this_thread::yield();
    // Give the detached thread time to report its end to the shared state.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace
