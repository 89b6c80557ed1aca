#pragma once
// Protocol output goes out one whole line (or block of lines) per write: the
// text is formatted first and written with a single call, so a thinking line
// of a running search thread never lands inside a reply, nor the other way
// round.

#if defined(__GNUC__)
#define KESTRADA_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define KESTRADA_PRINTF_FORMAT
#endif

void WriteReply(const char* format, ...) KESTRADA_PRINTF_FORMAT;
