// Start-up: the configuration file and the lines printed before the first
// command, and the end of input.

#include <gtest/gtest.h>

#include <string>

#include "engine_session.h"

namespace {

// The two lines come in this order, the pawn table second, each with its count of entries.
std::string HashLines(int entries, int pawnEntries) {
    return "Hash entries = " + std::to_string(entries) + "\nPawn Hash entries = " +
           std::to_string(pawnEntries) + "\n";
}

// Everything the engine prints before its first reply, then end of input.
std::string StartUpText(const char* iniText, int* exitCode) {
    // A null iniText gives an engine without a configuration file, which is a case of its own and
    // not the same as an empty one.
    EngineSession engine(iniText);
    // Sync has to come before the input is closed, since it sends a command and waits for its
    // reply. WaitExit comes last: it is the end of input that makes the engine leave.
    std::optional<std::string> text = engine.Sync();
    engine.CloseInput();
    *exitCode = engine.WaitExit();
    return text.value_or("<no reply>");
}

TEST(StartUp, WithoutConfigurationFileUsesDefaults) {
    int exitCode = -1;
    EXPECT_EQ(StartUpText(nullptr, &exitCode), "No configuration file!\n" + HashLines(2097152, 131072));
    EXPECT_EQ(exitCode, 0);
}

struct ConfigCase {
    const char* name;
    const char* ini;
    int entries;
    int pawnEntries;
};

// Test names and failure messages show a case by its name.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// The counts are 65536 entries for each unit of the setting: HASH_SIZE 8 gives 8 * 65536 = 524288.
// Values out of range go to the nearest limit: HASH_SIZE 0 gives 262144 (4 units) and 1000 gives
// 16777216 (256 units), while PAWN_HASH_SIZE stays within 1 to 4. A negative number read as
// unsigned is huge, so it ends at the upper limit.
class ConfigurationFile : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigurationFile, SetsTableSizes) {
    int exitCode = -1;
    EXPECT_EQ(StartUpText(GetParam().ini, &exitCode), HashLines(GetParam().entries, GetParam().pawnEntries));
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationFile,
    testing::Values(
        ConfigCase{"HashAboveRange", "HASH_SIZE 1000\n", 16777216, 131072},
        ConfigCase{"HashZero", "HASH_SIZE 0\n", 262144, 131072},
        ConfigCase{"HashNegativeTakenUnsigned", "HASH_SIZE -5\n", 16777216, 131072},
        ConfigCase{"HashInRange", "HASH_SIZE 8\n", 524288, 131072},
        ConfigCase{"PawnHashZero", "PAWN_HASH_SIZE 0\n", 2097152, 65536},
        ConfigCase{"PawnHashAboveRange", "PAWN_HASH_SIZE 9\n", 2097152, 262144},
        ConfigCase{"PawnHashNegativeTakenUnsigned", "PAWN_HASH_SIZE -1\n", 2097152, 262144},
        ConfigCase{"CommentLinesAndUnknownKeys",
                   "# HASH_SIZE 64\n#HASH_SIZE 64\nhash_size 64\nHASH_SIZE\n\nDEBUG 1\nPAWN_HASH_SIZE 1\n",
                   2097152, 65536},
        ConfigCase{"LaterValueCounts", "HASH_SIZE 64\nHASH_SIZE 8 extra words\n", 524288, 131072},
        ConfigCase{"CrLfLines", "HASH_SIZE 8\r\nPAWN_HASH_SIZE 1\r\n", 524288, 65536},
        ConfigCase{"LastLineWithoutNewline", "PAWN_HASH_SIZE 4", 2097152, 262144}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// An unusable book is not fatal: its message follows the table sizes, and the engine still answers
// Sync and exits with 0.
TEST(StartUp, MissingBookFileIsReportedAndTheEngineRuns) {
    int exitCode = -1;
    EXPECT_EQ(StartUpText("BOOK_PATH no-such-book.bin\n", &exitCode),
              HashLines(2097152, 131072) + "Can't open book file no-such-book.bin\n");
    EXPECT_EQ(exitCode, 0);
}

TEST(StartUp, EndOfInputAfterNewExitsWithZero) {
    EngineSession engine;
    engine.Send("new\n");
    engine.CloseInput();
    EXPECT_EQ(engine.WaitExit(), 0);
}

// The input stays open here, so the exit must come from the command itself.
TEST(StartUp, QuitExitsWithZero) {
    EngineSession engine;
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
}

}  // namespace
