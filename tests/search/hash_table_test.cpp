// Store and probe rules of the transposition table, and the table sizes.

#include "search/hash_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "search/pawn_hash_table.h"

namespace {

class HashTableTest : public ::testing::Test {
protected:
    // The constructor prints its entry count; keep the test output clean.
    static HashTable* QuietTable(int32_t megabytes) {
        ::testing::internal::CaptureStdout();
        HashTable* table = new HashTable(megabytes);
        ::testing::internal::GetCapturedStdout();
        return table;
    }

    std::unique_ptr<HashTable> owner{QuietTable(1)};
    HashTable& table = *owner;
};

constexpr uint32_t KeyA = 0x12345678;
constexpr uint32_t HighA = 0x9abcdef0;

TEST_F(HashTableTest, FreshTableHasNothing) {
    EXPECT_EQ(table.entryCount, 65536u);
    for (uint32_t key = 0; key < 100000; key += 7) EXPECT_EQ(table.Probe(key, key ^ 0x5555, 0), nullptr);
    EXPECT_EQ(table.Probe(0, 0, 0), nullptr);  // an all-zero key does not match an empty entry
}

TEST_F(HashTableTest, StoredFieldsReadBack) {
    const MoveCode move = MakeMoveCode(9, E4);
    table.Store(KeyA, HighA, 7, -1234, move, ExactBound, 20);
    const HashEntry* entry = table.Probe(KeyA, HighA, 20);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Bound(), ExactBound);
    EXPECT_EQ(entry->Depth(), 7);
    EXPECT_EQ(entry->Move(), move);
    EXPECT_EQ(entry->score, -1234);
    EXPECT_EQ(entry->Age(), 16u);
    EXPECT_EQ(table.Probe(static_cast<uint64_t>(HighA) << 32 | KeyA, 20), entry);

    // No move reads back as no move, the rest intact.
    table.Store(KeyA + 1, HighA, 0, 55, NoMove, UpperBound, 0);
    entry = table.Probe(KeyA + 1, HighA, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Move(), NoMove);
    EXPECT_EQ(entry->Bound(), UpperBound);
    EXPECT_EQ(entry->Depth(), 0);
    EXPECT_EQ(entry->score, 55);
}

// A search limit beyond 63 must not reach the move bits.
TEST_F(HashTableTest, DepthIsClampedTo63) {
    const MoveCode move = MakeMoveCode(3, C3);
    table.Store(KeyA, HighA, 100, 10, move, LowerBound, 0);
    const HashEntry* entry = table.Probe(KeyA, HighA, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Depth(), 63);
    EXPECT_EQ(entry->Move(), move);
    EXPECT_EQ(entry->Bound(), LowerBound);
    table.Store(KeyA + 1, HighA, -3, 10, move, LowerBound, 0);
    entry = table.Probe(KeyA + 1, HighA, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Depth(), 0);
    EXPECT_EQ(entry->Move(), move);
}

TEST_F(HashTableTest, OtherKeyAlwaysReplaces) {
    table.Store(KeyA, HighA, 20, 1, NoMove, ExactBound, 0);
    table.Store(KeyA, HighA + 1, 2, 2, NoMove, LowerBound, 0);  // same index, other key, shallower
    EXPECT_EQ(table.Probe(KeyA, HighA, 0), nullptr);
    const HashEntry* entry = table.Probe(KeyA, HighA + 1, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 2);
    // The low half indexes: a key that differs only above the index bits
    // shares the slot too.
    table.Store(KeyA + 65536, HighA + 1, 1, 3, NoMove, LowerBound, 0);
    EXPECT_EQ(table.Probe(KeyA, HighA + 1, 0), nullptr);
    EXPECT_NE(table.Probe(KeyA + 65536, HighA + 1, 0), nullptr);
}

TEST_F(HashTableTest, SameKeyReplacedOnlyByEqualOrGreaterDepth) {
    const MoveCode first = MakeMoveCode(1, D3);
    table.Store(KeyA, HighA, 5, 100, first, ExactBound, 0);
    table.Store(KeyA, HighA, 4, 200, NoMove, UpperBound, 9);
    const HashEntry* entry = table.Probe(KeyA, HighA, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Depth(), 5);
    EXPECT_EQ(entry->score, 100);
    EXPECT_EQ(entry->Move(), first);
    EXPECT_EQ(entry->Bound(), ExactBound);
    EXPECT_EQ(entry->Age(), 0u);
    table.Store(KeyA, HighA, 5, 300, NoMove, LowerBound, 0);
    entry = table.Probe(KeyA, HighA, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 300);
    EXPECT_EQ(entry->Bound(), LowerBound);
}

// Entries are seen by searches whose root plies share bits 3-9; the age
// takes no part in replacement.
TEST_F(HashTableTest, AgeWindowOfTheRootPly) {
    table.Store(KeyA, HighA, 6, 42, NoMove, ExactBound, 12);
    for (int32_t ply = 8; ply <= 15; ++ply) EXPECT_NE(table.Probe(KeyA, HighA, ply), nullptr) << ply;
    EXPECT_EQ(table.Probe(KeyA, HighA, 7), nullptr);
    EXPECT_EQ(table.Probe(KeyA, HighA, 16), nullptr);
    EXPECT_NE(table.Probe(KeyA, HighA, 12 + 1024), nullptr) << "bits above 9 are not kept";

    // A shallower store from the new block is refused: the key stays
    // invisible to it until a store of at least the old depth.
    table.Store(KeyA, HighA, 5, 43, NoMove, ExactBound, 16);
    EXPECT_EQ(table.Probe(KeyA, HighA, 16), nullptr);
    EXPECT_NE(table.Probe(KeyA, HighA, 12), nullptr);
    table.Store(KeyA, HighA, 6, 44, NoMove, ExactBound, 16);
    const HashEntry* entry = table.Probe(KeyA, HighA, 16);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 44);
    EXPECT_EQ(table.Probe(KeyA, HighA, 12), nullptr);
}

TEST_F(HashTableTest, ClearEmptiesEveryEntry) {
    for (uint32_t key = 0; key < 1000; ++key) table.Store(key * 977, key, 3, 1, NoMove, ExactBound, 0);
    table.Clear();
    for (uint32_t key = 0; key < 1000; ++key) EXPECT_EQ(table.Probe(key * 977, key, 0), nullptr);
    for (uint32_t i = 0; i < table.entryCount; ++i) ASSERT_EQ(table.entries[i].info, 0u);
}

// A size that is no power of two indexes by the modulo.
TEST(HashTableSizeTest, OddSizeIndexesByModulo) {
    ::testing::internal::CaptureStdout();
    HashTable odd(3);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Hash entries = 196608\n");
    const uint32_t key = 1000;
    odd.Store(key, 1, 1, 1, NoMove, ExactBound, 0);
    EXPECT_EQ(odd.Entry(key), &odd.entries[key]);
    odd.Store(key + odd.entryCount, 2, 1, 2, NoMove, ExactBound, 0);
    EXPECT_EQ(odd.Probe(key, 1, 0), nullptr);
    EXPECT_NE(odd.Probe(key + odd.entryCount, 2, 0), nullptr);
    EXPECT_EQ(odd.Entry(0xffffffffu), &odd.entries[0xffffffffu % odd.entryCount]);
}

TEST(HashTableSizeTest, DefaultSizesPrintTheirCounts) {
    ::testing::internal::CaptureStdout();
    HashTable table(32);
    PawnHashTable pawns(2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Hash entries = 2097152\nPawn Hash entries = 131072\n");
    EXPECT_EQ(table.entryCount, 2097152u);
    EXPECT_EQ(pawns.entryCount, 131072u);
    EXPECT_EQ(pawns.Entry(0x12345678u), &pawns.entries[0x12345678u % 131072u]);
    for (uint32_t i = 0; i < pawns.entryCount; i += 97) EXPECT_EQ(pawns.entries[i].pawns, 0u);
}

}  // namespace
