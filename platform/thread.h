#pragma once
// A thread started on an entry function with one pointer argument, which can
// be waited for with a time-out in milliseconds or without one.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

using ThreadEntry = int (*)(void* argument);

constexpr int32_t WaitForever = -1;

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; false when it could not be started or one is still
    // held (wait for it first).
    bool Start(ThreadEntry entry, void* argument);
    // Waits until the thread has ended or timeoutMs has passed (WaitForever
    // for no limit). True when the thread has ended; it is then joined and
    // the handle is free again. True at once when no thread is held.
    bool Wait(int32_t timeoutMs);
    bool IsRunning() const { return worker.joinable(); }

private:
    void Run(ThreadEntry entry, void* argument);

    std::thread worker;
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = true;
};
