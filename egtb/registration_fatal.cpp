/*
 * Formats a message to standard output, then ends the process with status 1.
 */
#include "egtb/registration_fatal.h"

#include <cstdarg>
#include <cstdio>

#include "platform/process.h"

void TablebaseFatal(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    EndProcess(1);
}
