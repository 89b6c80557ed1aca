#include "platform/same_file.h"

#include <filesystem>
#include <system_error>

bool IsSameFile(const char* first, const char* second) {
    // Compares the files' identities (device and inode, or the volume and
    // file index on Windows), not their names.
    std::error_code error;
    const bool same = std::filesystem::equivalent(first, second, error);
    return !error && same;
}
