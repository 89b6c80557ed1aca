/*
 * Flushes open output streams first, because _Exit need not do so.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

void EndProcess(int32_t exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
