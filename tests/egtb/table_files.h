#pragma once
// Table files made by the tests: plain files whose bytes follow a known rule
// of the index, compressed ones through the test writer, and sparse files
// for the tables too large to write out.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datacomp_writer.h"
#include "egtb/block_cache.h"
#include "egtb/registration.h"
#include "egtb/tablebase_descriptor.h"
#include "temp_directory.h"

// A byte for every index, taking every value from -128 to 127.
inline uint8_t RuleByte(uint32_t index) { return static_cast<uint8_t>((index * 2654435761u) >> 13); }

inline int32_t TableId(const char* name) {
    for (int32_t id = 1; id <= TablebaseCount; ++id) {
        if (std::string(tablebaseDescriptors[id].name) == name) return id;
    }
    ADD_FAILURE() << "no table " << name;
    return 0;
}

inline std::vector<uint8_t> TableBytes(const char* name, int32_t side,
                                       const std::function<uint8_t(uint32_t)>& rule = RuleByte) {
    const uint32_t size = tablebaseDescriptors[TableId(name)].size[side];
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = rule(i);
    return bytes;
}

inline std::string PlainName(const char* name, int32_t side) {
    return std::string(name) + (side == 0 ? ".nbw" : ".nbb");
}

// A plain file of the table side in `directory`.
inline void WritePlainTable(const std::string& directory, const char* name, int32_t side,
                            const std::function<uint8_t(uint32_t)>& rule = RuleByte) {
    WriteFileBytes((std::filesystem::path(directory) / PlainName(name, side)).string(),
                   TableBytes(name, side, rule));
}

// A file of `length` bytes, all zero but for the given pieces.
inline void WriteSparseFile(const std::string& file, uint64_t length,
                            const std::vector<std::pair<uint64_t, std::vector<uint8_t>>>& pieces) {
    WriteFileBytes(file, {});
    std::filesystem::resize_file(file, length);
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(stream.is_open());
    for (const auto& [offset, bytes] : pieces) {
        stream.seekp(static_cast<std::streamoff>(offset));
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(stream.good());
    }
}

// Every test starts from no registration and a cache of its own.
class TablebaseTest : public testing::Test {
protected:
    void SetUp() override { UnregisterTablebases(); }
    void TearDown() override {
        InitTablebaseCache(nullptr, 0);
        UnregisterTablebases();
    }

    // Registers the list and lays out a cache of `slots` blocks.
    int32_t Register(const std::string& pathList, uint32_t slots = 16) {
        const int32_t men = InitTablebases(pathList.c_str());
        cache.assign(static_cast<size_t>(slots) * (sizeof(CacheSlot) + CacheSlotDataSize), 0);
        InitTablebaseCache(cache.data(), cache.size());
        return men;
    }

    std::string File(const std::string& name) const { return directory.File(name); }

    TempDirectory directory;
    std::vector<uint8_t> cache;
};
