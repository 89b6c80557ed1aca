#pragma once
// A thread started on an entry function with one pointer argument, which can
// be waited for with a time-out in milliseconds or without one.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

using ThreadEntry = int (*)(void* argument);

// Any negative time-out waits without limit; this is the one to use.
constexpr int32_t WaitForever = -1;

class Thread {
public:
    Thread() = default;
    // A thread still running is abandoned (detached); it may go on safely,
    // since the state it reports its end to is shared with it.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread; false when it could not be started or one is still
    // held (wait for it first).
    bool Start(ThreadEntry entry, void* argument);
    // Waits until the thread has ended or timeoutMs has passed (WaitForever
    // for no limit). True when the thread has ended; it is then joined and
    // the handle is free again. True at once when no thread is held.
    // Only the thread that started it waits for it.
    bool Wait(int32_t timeoutMs);
    // True from a successful Start until the Wait that joins it (also while
    // a thread that has returned is not yet joined).
    bool IsRunning() const { return worker.joinable(); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = true;
    };
    static void Run(std::shared_ptr<State> state, ThreadEntry entry, void* argument);

    std::shared_ptr<State> state;
    std::thread worker;
};
