#pragma once
// Milliseconds of wall time elapsed since the process started, from a steady
// clock (never CPU time, never affected by changes of the system time).

#include <cstdint>

int32_t ElapsedMs();
