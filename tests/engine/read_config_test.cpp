// The configuration file: keys, conversions and ranges, skipped lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "engine/in_out.h"

namespace {

// Each test writes a small configuration text to a temporary file, lets InOut::ReadConfig parse
// it, and compares the resulting fields and the printed output with expected values. The fixture's
// path, settings and captured output are shared by the steps of one test, so several reads in a
// test build on each other.
class ReadConfigTest : public testing::Test {
protected:
    // Reads the text as a configuration file into fresh default settings.
    void Read(const std::string& text) {
        {
            // The inner block closes the stream, which flushes the text to disk before ReadConfig
            // opens the file.
            std::ofstream file(path);
            file << text;
        }
        testing::internal::CaptureStdout();
        settings.ReadConfig(path.c_str());
        printed = testing::internal::GetCapturedStdout();
        std::remove(path.c_str());
    }

    // Test processes may run at the same time: each file has a name of its own.
    std::string path = testing::TempDir() + "kestrada-config-" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(std::random_device()()) + ".ini";
    InOut settings;
    std::string printed;
};

TEST_F(ReadConfigTest, MissingFileKeepsTheDefaults) {
    testing::internal::CaptureStdout();
    settings.ReadConfig((testing::TempDir() + "no-such-file.ini").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No configuration file!\n");
    EXPECT_EQ(settings.hashSize, 32);
    EXPECT_EQ(settings.pawnHashSize, 2);
    EXPECT_EQ(settings.egtbCacheSize, 8u);
    EXPECT_EQ(settings.bookLearning, 1);
    EXPECT_EQ(settings.minOut, 4);
    EXPECT_STREQ(settings.bookPath, "");
    EXPECT_STREQ(settings.egtbPath, "");
}

// A negative value ends at the upper bound, not the lower: -5 read as unsigned is huge, so the
// hash size becomes 256, while 0 becomes 4. Pawn sizes stay within 1 to 4 likewise.
TEST_F(ReadConfigTest, TableSizesAreClampedAsUnsignedNumbers) {
    const struct {
        const char* text;
        int32_t hash;
        int32_t pawnHash;
    } cases[] = {
        {"HASH_SIZE 1000\n", 256, 2}, {"HASH_SIZE 0\n", 4, 2},    {"HASH_SIZE -5\n", 256, 2},
        {"HASH_SIZE 64\n", 64, 2},    {"PAWN_HASH_SIZE 0\n", 32, 1}, {"PAWN_HASH_SIZE 9\n", 32, 4},
        {"PAWN_HASH_SIZE -1\n", 32, 4}, {"PAWN_HASH_SIZE 3\n", 32, 3},
        {"HASH_SIZE 64\nHASH_SIZE 16\n", 16, 2},
    };
    for (const auto& c : cases) {
        // A new object per row keeps the column a row does not set at its default, 32 or 2.
        InOut fresh;
        {
            std::ofstream file(path);
            file << c.text;
        }
        fresh.ReadConfig(path.c_str());
        EXPECT_EQ(fresh.hashSize, c.hash) << c.text;
        EXPECT_EQ(fresh.pawnHashSize, c.pawnHash) << c.text;
    }
    std::remove(path.c_str());
}

TEST_F(ReadConfigTest, SkippedLines) {
    // Any HASH_SIZE line wrongly accepted here would turn 32 into 64.
    Read("# HASH_SIZE 64\n#HASH_SIZE 64\nhash_size 64\nHASH_SIZE\n\n   \nDEBUG 1\nUNKNOWN 5\n");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(settings.hashSize, 32);
}

TEST_F(ReadConfigTest, OtherKeys) {
    Read("BOOK_PATH books/main.bin extra\nEGTB_PATH /tb/a;/tb/b\nEGTB_CACHE_SIZE 16\nMINOUT 2\n"
         "BOOKLEARNING 2\n");
    EXPECT_STREQ(settings.bookPath, "books/main.bin");
    EXPECT_STREQ(settings.egtbPath, "/tb/a;/tb/b");
    EXPECT_EQ(settings.egtbCacheSize, 16u);
    EXPECT_EQ(settings.minOut, 2);
    EXPECT_EQ(settings.bookLearning, 0);

    // The settings carry over from the first read, so the kept values are 2 and 16, not the
    // defaults 4 and 8.
    Read("BOOKLEARNING 1\nMINOUT many\nEGTB_CACHE_SIZE lots\n");
    EXPECT_EQ(settings.bookLearning, 1);
    EXPECT_EQ(settings.minOut, 2) << "not a number: kept";
    EXPECT_EQ(settings.egtbCacheSize, 16u);

    Read("BOOKLEARNING yes\n");
    EXPECT_EQ(settings.bookLearning, 0);
}

}  // namespace
