/*
 * Runs one function at a time on a worker thread and lets the owner wait for its end. Run marks
 * the shared State finished under its mutex, and Wait watches that mark before joining. Start
 * refuses a new run until Wait has joined the last one, even if that one has already ended.
 */
#include "platform/thread.h"

#include <chrono>
#include <system_error>

Thread::~Thread() {
    // Destroying a joinable std::thread would terminate the process. The detached run keeps its
    // State alive through its own shared pointer.
    if (worker.joinable()) worker.detach();
}

bool Thread::Start(ThreadEntry entry, void* argument) {
    if (worker.joinable() || entry == nullptr) return false;
    // A fresh state per run: a detached or abandoned earlier run can never
    // report its end into this one.
    auto fresh = std::make_shared<State>();
    fresh->finished = false;
    try {
        worker = std::thread(&Thread::Run, fresh, entry, argument);
    } catch (const std::system_error&) {
        return false;
    }
    state = std::move(fresh);
    return true;
}

void Thread::Run(std::shared_ptr<State> state, ThreadEntry entry, void* argument) {
    entry(argument);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->finished = true;
    state->ended.notify_all();
}

bool Thread::Wait(int32_t timeoutMs) {
    if (!worker.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        auto hasEnded = [this] { return state->finished; };
        if (timeoutMs < 0) {
            state->ended.wait(lock, hasEnded);
        } else if (!state->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), hasEnded)) {
            // On a timeout the worker runs on and stays joinable, so Wait can be called again.
            return false;
        }
    }
    worker.join();
    return true;
}
