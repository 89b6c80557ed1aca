#pragma once
// The properties every pawnless index function must have, checked position
// by position: the index lies below the stored count, the images of the
// position under the board's symmetries and with like men exchanged share
// its index, and positions of different classes never share one.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <random>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/types.h"
#include "pawnless_positions.h"
#include "pawnless_tables.h"

namespace pawnless_test {

inline std::string SquareText(int32_t s) {
    const char text[3] = {static_cast<char>('a' + (s & 7)), static_cast<char>('1' + (s >> 3 & 7)), '\0'};
    return text;
}

inline std::string Describe(const char* name, const TableMen& men, const Placement& p, int32_t toMove) {
    std::string text = name;
    text += toMove == 0 ? " wtm" : " btm";
    for (int32_t side = 0; side < 2; ++side) {
        text += side == 0 ? " K" : " k";
        text += SquareText(p.king[side]);
        for (int32_t i = 0; i < men.count; ++i)
            if (men.side[i] == side) {
                text += ' ';
                text += SquareText(p.man[i]);
            }
    }
    return text;
}

class PawnlessIndexCheck {
public:
    PawnlessIndexCheck(const PawnlessTableCase& table, int32_t toMove)
        : name_(table.name),
          men_(MenOfTable(table.name)),
          function_(toMove == 0 ? table.white : table.black),
          count_(toMove == 0 ? table.whiteCount : table.blackCount),
          toMove_(toMove) {
        // Entries the table does not have hold squares its men never take,
        // so that reading one of them shows.
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t e = 0; e < 16; ++e) squares_[side][e] = (e * 7 + side * 3) & 63;
    }

    const TableMen& Men() const { return men_; }
    int32_t ToMove() const { return toMove_; }
    uint32_t Largest() const { return largest_; }
    uint64_t Positions() const { return positions_; }

    // From now on only the count and the largest index are checked.
    void CountOnly() { countOnly_ = true; }

    // From now on the images are looked at for one position in every stride.
    void ImagesEvery(uint64_t stride) { imageStride_ = stride; }

    // Checks one legal position and keeps its index for the collision test.
    void Check(const Placement& p) {
        const uint32_t index = Index(p);
        ++positions_;
        largest_ = std::max(largest_, index);
        if (index >= count_) Fault(p, "index not below the count", index);
        if (countOnly_) return;
        Remember(p, index, ClassCode(men_, p, toMove_));
        if (positions_ % imageStride_ == 0) CheckImages(p, index);
    }

    // Positions of different classes with one index.
    void CheckCollisions() {
        if (!codes_.empty()) return;  // met as they came
        std::sort(seen_.begin(), seen_.end());
        for (std::size_t i = 1; i < seen_.size(); ++i)
            if (seen_[i].first == seen_[i - 1].first && seen_[i].second != seen_[i - 1].second) {
                ++faults_;
                if (faults_ <= 5)
                    ADD_FAILURE() << name_ << (toMove_ == 0 ? " wtm" : " btm") << ": index " << seen_[i].first
                                  << " taken by two classes, codes " << seen_[i - 1].second << " and "
                                  << seen_[i].second;
            }
    }

    // Every legal placement with the side to move's king on one of the given
    // squares, the other king on one of its squares, and man i on a square
    // from lowest[i] to highest[i].
    template <typename OwnKings, typename OtherKings>
    void Sweep(const OwnKings& ownKings, const OtherKings& otherKings, const int32_t (&lowest)[4],
               const int32_t (&highest)[4] = {63, 63, 63, 63}) {
        std::copy(lowest, lowest + 4, lowest_);
        std::copy(highest, highest + 4, highest_);
        Placement p;
        for (int32_t own : ownKings)
            for (int32_t other : otherKings) {
                p.king[toMove_] = own;
                p.king[1 - toMove_] = other;
                if (own == other || Adjacent(own, other)) continue;
                PlaceMen(p, 0);
            }
    }

private:
    // The small tables keep the class of every index at hand; the others
    // keep the pairs, to be sorted at the end.
    void Remember(const Placement& p, uint32_t index, uint64_t code) {
        if (count_ > DenseLimit) {
            seen_.push_back({index, code});
            return;
        }
        if (codes_.empty()) codes_.assign(count_, 0);
        if (index >= count_) return;
        if (codes_[index] == 0) codes_[index] = code + 1;
        else if (codes_[index] != code + 1) Fault(p, "index taken by another class", index);
    }

    static constexpr uint32_t DenseLimit = 1u << 22;

    // The images under the symmetries and with like men exchanged.
    [[gnu::noinline]] void CheckImages(const Placement& p, uint32_t index) {
        uint32_t other = index;
        for (int32_t g = 1; g < 8; ++g) {
            const uint32_t image = Index(Symmetric(g, men_, p));
            if (image == index) continue;
            // Only a position whose kings share a long diagonal may have a
            // second index, that of its mirror in the diagonal.
            if (KingsOnOneLongDiagonal(p) && (other == index || other == image)) {
                other = image;
                continue;
            }
            Fault(p, "a symmetric image has another index", image);
        }
        Placement swapped = p;
        if (SwapLikeMen(men_, swapped) && Index(swapped) != index)
            Fault(p, "exchanging like men changes the index", Index(swapped));
    }

    uint32_t Index(const Placement& p) {
        squares_[0][KingEntry] = p.king[0];
        squares_[1][KingEntry] = p.king[1];
        for (int32_t i = 0; i < men_.count; ++i) squares_[men_.side[i]][men_.entry[i]] = p.man[i];
        return function_(squares_[0], squares_[1], EnPassantNone, 0);
    }

    void PlaceMen(Placement& p, int32_t i) {
        if (i >= men_.count || i >= 4) {
            if (Legal(men_, p, toMove_)) Check(p);
            return;
        }
        for (int32_t s = lowest_[i]; s <= highest_[i]; ++s) {
            p.man[i] = s;
            PlaceMen(p, i + 1);
        }
    }

    [[gnu::noinline]] void Fault(const Placement& p, const char* what, uint32_t index) {
        ++faults_;
        if (faults_ <= 5) ADD_FAILURE() << Describe(name_, men_, p, toMove_) << ": " << what << ", " << index;
    }

    const char* name_;
    TableMen men_;
    IndexFunction function_;
    uint32_t count_;
    int32_t toMove_;
    uint32_t largest_ = 0;
    uint64_t positions_ = 0;
    int64_t faults_ = 0;
    bool countOnly_ = false;
    uint64_t imageStride_ = 1;
    int32_t lowest_[4] = {};
    int32_t highest_[4] = {};
    PieceSquares squares_[2];
    std::vector<std::pair<uint32_t, uint64_t>> seen_;
    std::vector<uint64_t> codes_;
};

// The squares of the triangle a1-d1-d4: every class of positions has a
// member with the side to move's king there.
inline constexpr int32_t TriangleSquares[] = {A1, B1, C1, D1, B2, C2, D2, C3, D3, D4};

inline constexpr int32_t AllSquares[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

inline const std::span<const PawnlessTableCase> SmallTables[] = {ThreeFourManTables, FiveManTables};

inline const PawnlessTableCase* FindTable(const std::string& name) {
    for (const auto& table : ThreeFourManTables)
        if (name == table.name) return &table;
    for (const auto& table : FiveManTables)
        if (name == table.name) return &table;
    for (const auto& table : SixManTables)
        if (name == table.name) return &table;
    return nullptr;
}

// The en-passant and invert arguments change no pawnless index: one random
// legal position per side to move.
inline void ExpectEnPassantAndInvertIgnored(const PawnlessTableCase& table, std::mt19937& random) {
    const TableMen men = MenOfTable(table.name);
    for (int32_t toMove = 0; toMove < 2; ++toMove) {
        const IndexFunction function = toMove == 0 ? table.white : table.black;
        const Placement p = RandomLegal(men, toMove, random);
        const uint32_t plain = IndexOf(function, men, p);
        EXPECT_EQ(IndexOf(function, men, p, 20, 1), plain) << table.name;
        EXPECT_EQ(IndexOf(function, men, p, 44, 0), plain) << table.name;
    }
}

// Calls both functions of a table on `count` arrays of garbage squares (men
// on one square, squares beyond the board, every third pair of kings side by
// side) and returns the sum of the indices, so that the calls are kept; the
// sanitizer builds see any read outside the tables.
inline uint32_t SumOverGarbageInput(const PawnlessTableCase& table, std::mt19937& random, int32_t count) {
    static constexpr int32_t odd[] = {-1, 64, 127, 1000, -64, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()};
    std::uniform_int_distribution<int32_t> pick(0, 63 + static_cast<int32_t>(std::size(odd)));
    uint32_t sum = 0;
    for (int32_t n = 0; n < count; ++n) {
        PieceSquares squares[2];
        for (auto& side : squares)
            for (int32_t& s : side) {
                const int32_t k = pick(random);
                s = k < 64 ? k : odd[k - 64];
            }
        if (n % 3 == 0) {
            squares[0][KingEntry] &= 31;
            squares[1][KingEntry] = squares[0][KingEntry] + 8;
        }
        sum += table.white(squares[0], squares[1], EnPassantNone, 0);
        sum += table.black(squares[0], squares[1], EnPassantNone, 0);
    }
    return sum;
}

}  // namespace pawnless_test
