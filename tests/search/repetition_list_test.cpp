/*
 * Checks how a list of position keys counts repetitions and how it behaves when emptied or
 * overfilled. Each 64-bit key goes in as two halves with a mark, and both counts walk back from
 * the newest entry, stopping after the first one whose mark is not zero. One count compares each
 * entry it visits; the other takes the newest as a match without looking and reports at most two.
 * Pushes beyond the capacity only raise the length, so each still needs its own pop.
 */
#include "search/repetition_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr uint64_t A = 0x0123456789abcdefULL;
constexpr uint64_t B = 0xfedcba9876543210ULL;
constexpr uint64_t C = 0x00000000deadbeefULL;

void PushKey(RepetitionList& list, uint64_t key, uint16_t mark) {
    list.Push(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), mark);
}

int32_t Count(const RepetitionList& list, uint64_t key) {
    return list.Occurrences(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32));
}

// Gives 1 even for an empty list, because the newest entry is assumed to match.
int32_t UpToTwo(const RepetitionList& list, uint64_t key) {
    return list.OccurrencesUpToTwo(static_cast<uint32_t>(key),
                                   static_cast<uint32_t>(key >> 32));
}

// Entries are given oldest first, so the walks begin at the last pair.
RepetitionList ListOf(std::initializer_list<std::pair<uint64_t, uint16_t>> entries) {
    RepetitionList list;
    for (const auto& [key, mark] : entries) PushKey(list, key, mark);
    return list;
}

TEST(RepetitionList, EmptyAndSingleEntry) {
    RepetitionList list;
    EXPECT_EQ(list.length, 0);
    EXPECT_EQ(Count(list, A), 0);
    EXPECT_EQ(UpToTwo(list, A), 1);
    PushKey(list, A, 1);
    EXPECT_EQ(Count(list, A), 1);
    EXPECT_EQ(UpToTwo(list, A), 1);
}

TEST(RepetitionList, CountsStopAfterTheNewestMark) {
    struct Case {
        const char* name;
        RepetitionList list;
        uint64_t key;
        int32_t occurrences;
        int32_t upToTwo;
    };
    // For A1 B A B A the full count is 3 and the short one stops at 2. In the last row the newest
    // entry, B, counts as one although it differs, and the match behind it makes 2; the oldest key
    // differs only in its upper half.
    const Case cases[] = {
        {"A1 B A", ListOf({{A, 1}, {B, 0}, {A, 0}}), A, 2, 2},
        {"A1 B C, newest not compared", ListOf({{A, 1}, {B, 0}, {C, 0}}), C, 1, 1},
        {"A B4 A, walk stops after B", ListOf({{A, 0}, {B, 4}, {A, 0}}), A, 1, 1},
        {"A1 B A B A", ListOf({{A, 1}, {B, 0}, {A, 0}, {B, 0}, {A, 0}}), A, 3, 2},
        {"marked entry itself counts", ListOf({{A, 8}, {B, 0}, {A, 0}}), A, 2, 2},
        {"key only behind a mark", ListOf({{A, 0}, {B, 1}, {C, 0}, {A, 0}}), A, 1, 1},
        {"no mark walks to the oldest", ListOf({{A, 0}, {B, 0}, {A, 0}}), A, 2, 2},
        {"halves differ", ListOf({{A, 1}, {A ^ (1ULL << 40), 0}, {B, 0}}), A ^ (1ULL << 40), 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Count(c.list, c.key), c.occurrences) << c.name;
        EXPECT_EQ(UpToTwo(c.list, c.key), c.upToTwo) << c.name;
    }
}

TEST(RepetitionList, PopAndTakeBack) {
    RepetitionList list = ListOf({{A, 1}, {B, 0}});
    PushKey(list, A, 0);
    EXPECT_EQ(Count(list, A), 2);
    list.Pop();
    EXPECT_EQ(list.length, 2);
    EXPECT_EQ(Count(list, A), 1);

    list.TakeBack();
    list.TakeBack();
    EXPECT_EQ(list.length, 0);
    // On an empty list the call changes nothing, so the length cannot become negative.
    list.TakeBack();
    EXPECT_EQ(list.length, 0);
    EXPECT_EQ(Count(list, A), 0);
}

// Pushes past the capacity store nothing outside the list, and each of them
// is undone by its own pop without losing a stored entry.
TEST(RepetitionList, PushesBeyondCapacity) {
    // The guard lies behind the list in memory, so a store just past the list would change it.
    struct Guarded {
        RepetitionList list;
        uint64_t guard = 0x5555555555555555ULL;
    } guarded;
    RepetitionList& list = guarded.list;
    const auto keyAt = [](int32_t i) { return C + static_cast<uint64_t>(i); };
    PushKey(list, A, 1);
    // Only the oldest entry, A, carries a mark, so a walk covers the full list.
    for (int32_t i = 1; i < RepetitionList::Capacity; ++i) PushKey(list, keyAt(i), 0);
    ASSERT_EQ(list.length, RepetitionList::Capacity);
    const uint64_t last = keyAt(RepetitionList::Capacity - 1);
    EXPECT_EQ(UpToTwo(list, last), 1);

    for (int32_t i = 0; i < 10; ++i) PushKey(list, B, 0);
    EXPECT_EQ(list.length, RepetitionList::Capacity + 10);
    EXPECT_EQ(guarded.guard, 0x5555555555555555ULL);
    EXPECT_EQ(Count(list, A), 1);
    EXPECT_EQ(Count(list, last), 1);
    // Every stored entry is older than the unstored newest one.
    EXPECT_EQ(UpToTwo(list, last), 2);

    for (int32_t i = 0; i < 10; ++i) list.Pop();
    EXPECT_EQ(list.length, RepetitionList::Capacity);
    EXPECT_EQ(Count(list, last), 1);
    EXPECT_EQ(Count(list, A), 1);
    // The ten pops before this one only undid surplus pushes; this one removes the last stored
    // key.
    list.Pop();
    EXPECT_EQ(Count(list, last), 0);
    EXPECT_EQ(Count(list, keyAt(RepetitionList::Capacity - 2)), 1);
    EXPECT_EQ(Count(list, A), 1);
}

}  // namespace
