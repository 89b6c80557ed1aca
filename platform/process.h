#pragma once
// Ends the process at once with an exit code: no destructors run, so a search
// thread that is still working cannot touch objects torn down under it.

#include <cstdint>

[[noreturn]] void EndProcess(int32_t exitCode);
