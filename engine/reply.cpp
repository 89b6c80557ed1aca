#include "engine/reply.h"

#include <cstdarg>
#include <cstdio>

void WriteReply(const char* format, ...) {
    // Room for the longest reply: the illegal-move line with a whole input
    // line of 4095 characters.
    char text[8192];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::fputs(text, stdout);
    std::fflush(stdout);
}
