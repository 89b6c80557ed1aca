// Tablebases from the outside: the start-up lines of the prober and a
// search that takes its scores from a table file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine_session.h"

namespace {

// A directory of king-and-queen-against-king files in which every position
// is a win for the side with the queen.
class TableDirectory {
public:
    TableDirectory() {
        path = std::filesystem::temp_directory_path() /
               ("kestrada-e2e-egtb-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
        Write("kqk.nbw", 25629, 100);          // White to move wins
        Write("kqk.nbb", 28644, 0x100 - 100);  // Black to move loses
    }
    ~TableDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string Name() const { return path.string(); }

private:
    void Write(const char* name, size_t size, int byte) {
        std::ofstream file(path / name, std::ios::binary);
        const std::vector<char> bytes(size, static_cast<char>(byte));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path path;
};

const char* const HashLines = "Hash entries = 2097152\nPawn Hash entries = 131072\n";

TEST(Tablebases, StartUpPrintsTheMenCountAndTheCacheSize) {
    TableDirectory tables;
    struct Case {
        std::string ini;
        std::string lines;
    };
    const Case cases[] = {
        {"EGTB_PATH " + tables.Name() + "\n", "Egtbs initializated(3)\nEgtb cache size 8M\n"},
        {"EGTB_PATH ;no-such-directory," + tables.Name() + ";\nEGTB_CACHE_SIZE 2\n",
         "Egtbs initializated(3)\nEgtb cache size 2M\n"},
        {"EGTB_PATH no-such-directory\n", "Egtbs initializated(0)\nEgtb cache size 8M\n"},
    };
    for (const Case& c : cases) {
        EngineSession engine(c.ini.c_str());
        EXPECT_EQ(engine.Sync().value_or("<no reply>"), HashLines + c.lines) << c.ini;
        engine.Send("quit\n");
        EXPECT_EQ(engine.WaitExit(), 0);
    }
}

TEST(Tablebases, BrokenTableFileEndsTheStartUp) {
    TableDirectory tables;
    std::filesystem::resize_file(std::filesystem::path(tables.Name()) / "kqk.nbb", 28643);
    EngineSession engine(("EGTB_PATH " + tables.Name() + "\n").c_str());
    EXPECT_EQ(engine.WaitExit(), 1);
    EXPECT_EQ(engine.Output(), HashLines + std::string("*** ") +
                                   (std::filesystem::path(tables.Name()) / "kqk.nbb").string() + " corrupted\n");
}

TEST(Tablebases, SearchScoresFromTheTables) {
    TableDirectory tables;
    EngineSession engine(("EGTB_PATH " + tables.Name() + "\n").c_str());
    ASSERT_TRUE(engine.Sync());
    engine.Send("force\nsetboard 8/8/8/8/8/8/1Q6/K6k w - - 0 1\npost\nsd 4\ngo\n");
    const std::optional<std::string> thinking = engine.ReadUntil("move ");
    ASSERT_TRUE(thinking);
    // Every reply of the root is a table position lost for Black: value
    // -100 - 32640, scored 2v - 34467 for Black.
    const std::string score = std::to_string(-(2 * (-100 - 32640) - 34467));
    EXPECT_NE(thinking->find(" " + score + " "), std::string::npos) << *thinking;
    EXPECT_NE(thinking->find(" EGTB"), std::string::npos) << *thinking;
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitExit(), 0);
}

}  // namespace
