#pragma once
// The one value that crosses between the main thread and a running search:
// the main thread sets it, the search polls it (and sets it itself when the
// root has a single legal move). A poll is one load.

#include <atomic>
#include <cstdint>

class StopFlag {
public:
    void Set() { value.store(1, std::memory_order_release); }
    void Clear() { value.store(0, std::memory_order_release); }
    bool IsSet() const { return value.load(std::memory_order_acquire) != 0; }

private:
    std::atomic<int32_t> value{0};
};
