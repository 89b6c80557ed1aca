#pragma once
// Binary reading of tablebase files with 64-bit positions: the largest
// tables are longer than 4 GiB, beyond what plain fseek/ftell reach on
// 32-bit builds.

#include <cstdint>
#include <cstdio>

// Opens a file for binary reading; null when it cannot be opened.
FILE* OpenTableFile(const char* name);

// Seeks to an absolute position; false on failure.
bool SeekTableFile(FILE* file, uint64_t position);

// The file's length in bytes, leaving the position at the end of the file;
// false when seeking or telling fails.
bool TableFileLength(FILE* file, uint64_t* length);
