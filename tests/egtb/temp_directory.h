/*
 * Ties a directory on disk to the lifetime of an object: the constructor creates it, File builds
 * paths inside it without creating anything, and the destructor deletes the tree.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

class TempDirectory {
public:
    TempDirectory() {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (;;) {
            path = std::filesystem::temp_directory_path() /
                   ("kestrada-egtb-" + std::to_string(stamp) + "-" + std::to_string(serial++));
            std::error_code error;
            // False if the name already exists, so the loop goes on with the next serial number
            // and never adopts another run's directory.
            if (std::filesystem::create_directory(path, error)) break;
        }
    }
    ~TempDirectory() {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string Name() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};
