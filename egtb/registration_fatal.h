#pragma once
// Registration cannot go on with a file or allocation it cannot accept: it
// prints a line beginning "*** " and ends the process with exit code 1.

[[noreturn]] void TablebaseFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
