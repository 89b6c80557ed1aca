// Large-file positions on 32-bit Linux: off_t and fopen become 64-bit.
#define _FILE_OFFSET_BITS 64

#include "egtb/table_file.h"

#if defined(_WIN32)
#define SeekFile64 _fseeki64
#define TellFile64 _ftelli64
#else
#define SeekFile64 fseeko
#define TellFile64 ftello
#endif

FILE* OpenTableFile(const char* name) { return std::fopen(name, "rb"); }

bool SeekTableFile(FILE* file, uint64_t position) {
    // The seek call takes a signed offset, so a position above INT64_MAX could turn negative in
    // the cast; it is refused before the file is touched.
    if (position > static_cast<uint64_t>(INT64_MAX)) return false;
    return SeekFile64(file, static_cast<int64_t>(position), SEEK_SET) == 0;
}

bool TableFileLength(FILE* file, uint64_t* length) {
    if (SeekFile64(file, 0, SEEK_END) != 0) return false;
    const int64_t end = TellFile64(file);
    // A failed tell gives -1, which the unsigned cast would turn into an enormous length.
    if (end < 0) return false;
    *length = static_cast<uint64_t>(end);
    return true;
}
