#pragma once
// Whether two paths name one file, however they are spelt: through "./",
// another directory, a symbolic link or a hard link. A tool that reads one
// file and writes another must never empty its own input.

// False when either path names no existing file: a file still to be created
// cannot be the input.
bool IsSameFile(const char* first, const char* second);
