#include "platform/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ReadFile(const std::string& name) {
    std::string text;
    if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
        char buffer[256];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
        std::fclose(file);
    }
    return text;
}

// The process ends at once with the given code, and what was written to a
// buffered stream before still reaches its file.
TEST(EndProcessDeathTest, EndsWithTheCodeAndFlushesBufferedOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the working directory (the build folder under ctest), not in the
    // shared temporary folder, where the tests of another build may run at
    // the same time; the child of the death test must find the same name.
    const std::string name = "kestrada_end_process_test.txt";
    std::remove(name.c_str());
    EXPECT_EXIT(
        {
            std::FILE* file = std::fopen(name.c_str(), "wb");
            if (file == nullptr) std::_Exit(99);
            static char buffer[4096];
            std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
            std::fputs("written before the end\n", file);
            EndProcess(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadFile(name), "written before the end\n");
    std::remove(name.c_str());
}

TEST(EndProcessDeathTest, EndsWithCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndProcess(0), testing::ExitedWithCode(0), "");
}

}  // namespace
