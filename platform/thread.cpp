#include "platform/thread.h"

#include <chrono>
#include <system_error>

Thread::~Thread() {
    // A thread still running at the end of the process is abandoned with it.
    if (worker.joinable()) worker.detach();
}

bool Thread::Start(ThreadEntry entry, void* argument) {
    if (worker.joinable()) return false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = false;
    }
    try {
        worker = std::thread(&Thread::Run, this, entry, argument);
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        return false;
    }
    return true;
}

void Thread::Run(ThreadEntry entry, void* argument) {
    entry(argument);
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    ended.notify_all();
}

bool Thread::Wait(int32_t timeoutMs) {
    if (!worker.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (timeoutMs < 0) {
            ended.wait(lock, [this] { return finished; });
        } else if (!ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return finished; })) {
            return false;
        }
    }
    worker.join();
    return true;
}
