#pragma once
// Positions of pawnless tables for the index tests: the men a table name
// stands for, legality, the eight symmetries of the board, and a code that is
// the same for exactly the positions those symmetries and the exchange of
// like men relate.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "egtb/index_scheme.h"

namespace pawnless_test {

// The men besides the kings, in the order of the name; like men stand next
// to each other.
struct TableMen {
    int32_t count = 0;
    int32_t side[4] = {};
    int32_t type[4] = {};   // enumeration type, knight to queen
    int32_t entry[4] = {};  // entry in the side's PieceSquares
};

inline TableMen MenOfTable(const char* name) {
    TableMen men;
    int32_t side = -1;
    int32_t used[2][6] = {};
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == 'k') {
            ++side;
            continue;
        }
        const int32_t type = *c == 'n' ? EnumKnight : *c == 'b' ? EnumBishop : *c == 'r' ? EnumRook : EnumQueen;
        men.side[men.count] = side;
        men.type[men.count] = type;
        men.entry[men.count] = KnightEntries + 3 * (type - EnumKnight) + used[side][type]++;
        ++men.count;
    }
    return men;
}

// Kings [White, Black] and the men in the order of TableMen.
struct Placement {
    int32_t king[2] = {};
    int32_t man[4] = {};
};

inline uint32_t IndexOf(IndexFunction function, const TableMen& men, const Placement& p,
                        int32_t ep = EnPassantNone, int32_t invert = 0) {
    // Entries the table does not have hold squares its men never take, so
    // that reading one of them shows.
    PieceSquares squares[2];
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t e = 0; e < 16; ++e) squares[side][e] = (e * 7 + side * 3) & 63;
    squares[0][KingEntry] = p.king[0];
    squares[1][KingEntry] = p.king[1];
    for (int32_t i = 0; i < men.count; ++i) squares[men.side[i]][men.entry[i]] = p.man[i];
    return function(squares[0], squares[1], ep, invert);
}

inline bool Adjacent(int32_t a, int32_t b) {
    return a != b && std::abs((a & 7) - (b & 7)) <= 1 && std::abs((a >> 3) - (b >> 3)) <= 1;
}

// Whether a man of the type on from attacks to, the other men blocking.
inline bool Attacks(int32_t type, int32_t from, int32_t to, uint64_t occupied) {
    const int32_t df = (to & 7) - (from & 7), dr = (to >> 3) - (from >> 3);
    if (from == to) return false;
    if (type == EnumKnight) return std::abs(df) * std::abs(dr) == 2;
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = std::abs(df) == std::abs(dr);
    if (!(straight && type != EnumBishop) && !(diagonal && type != EnumRook)) return false;
    const int32_t step = (dr > 0 ? 8 : dr < 0 ? -8 : 0) + (df > 0 ? 1 : df < 0 ? -1 : 0);
    for (int32_t s = from + step; s != to; s += step)
        if (occupied >> s & 1) return false;
    return true;
}

// All men on distinct squares, kings apart, and the side not to move not in
// check.
inline bool Legal(const TableMen& men, const Placement& p, int32_t toMove) {
    uint64_t occupied = 1ull << p.king[0] | 1ull << p.king[1];
    if (p.king[0] == p.king[1] || Adjacent(p.king[0], p.king[1])) return false;
    for (int32_t i = 0; i < men.count; ++i) {
        if (occupied >> p.man[i] & 1) return false;
        occupied |= 1ull << p.man[i];
    }
    for (int32_t i = 0; i < men.count; ++i)
        if (men.side[i] == toMove && Attacks(men.type[i], p.man[i], p.king[1 - toMove], occupied))
            return false;
    return true;
}

// Symmetry g of the board: bit 0 mirrors the files, bit 1 the ranks, bit 2
// reflects in the diagonal a1-h8 (after the other two).
inline int32_t Symmetric(int32_t g, int32_t s) {
    int32_t f = s & 7, r = s >> 3;
    if (g & 1) f = 7 - f;
    if (g & 2) r = 7 - r;
    return g & 4 ? f * 8 + r : r * 8 + f;
}

inline Placement Symmetric(int32_t g, const TableMen& men, const Placement& p) {
    Placement image;
    image.king[0] = Symmetric(g, p.king[0]);
    image.king[1] = Symmetric(g, p.king[1]);
    for (int32_t i = 0; i < men.count; ++i) image.man[i] = Symmetric(g, p.man[i]);
    return image;
}

// Both kings on one long diagonal: the index keeps such a position and its
// mirror in that diagonal apart.
inline bool KingsOnOneLongDiagonal(const Placement& p) {
    auto main = [](int32_t s) { return (s & 7) == (s >> 3); };
    auto anti = [](int32_t s) { return (s & 7) + (s >> 3) == 7; };
    return (main(p.king[0]) && main(p.king[1])) || (anti(p.king[0]) && anti(p.king[1]));
}

// Like men exchanged: the first two of the first like group swap squares.
// False when the table has no like men.
inline bool SwapLikeMen(const TableMen& men, Placement& p) {
    for (int32_t i = 0; i + 1 < men.count; ++i)
        if (men.side[i] == men.side[i + 1] && men.type[i] == men.type[i + 1]) {
            std::swap(p.man[i], p.man[i + 1]);
            return true;
        }
    return false;
}

// The code of the position's class: the smallest, over the symmetries that
// take the side to move's king into the triangle a1-d1-d4 (two when it lands
// on the diagonal, else one), of the squares packed in six bits each, like
// men in ascending order. Every class meets the triangle, and only those
// symmetries keep a king there.
inline uint64_t ClassCode(const TableMen& men, const Placement& p, int32_t toMove) {
    auto inTriangle = [](int32_t s) { return (s >> 3) <= (s & 7) && (s & 7) <= 3; };
    auto onDiagonal = [](int32_t s) { return (s >> 3) == (s & 7); };
    // Most positions met already have the king in the triangle, off the
    // diagonal: then only the identity keeps it there.
    const int32_t own = p.king[toMove];
    const int32_t symmetries = inTriangle(own) && !onDiagonal(own) ? 1 : 8;
    uint64_t best = ~0ull;
    for (int32_t g = 0; g < symmetries; ++g) {
        if (!inTriangle(Symmetric(g, own))) continue;
        Placement image = Symmetric(g, men, p);
        for (int32_t i = 0; i < men.count; ++i)
            for (int32_t j = i + 1; j < men.count; ++j)
                if (men.side[i] == men.side[j] && men.type[i] == men.type[j] && image.man[j] < image.man[i])
                    std::swap(image.man[i], image.man[j]);
        uint64_t code = static_cast<uint64_t>(image.king[0]) << 6 | static_cast<uint64_t>(image.king[1]);
        for (int32_t i = 0; i < men.count; ++i) code = code << 6 | static_cast<uint64_t>(image.man[i]);
        best = std::min(best, code);
    }
    return best;
}

inline Placement RandomLegal(const TableMen& men, int32_t toMove, std::mt19937& random) {
    std::uniform_int_distribution<int32_t> square(0, 63);
    for (;;) {
        Placement p;
        p.king[0] = square(random);
        p.king[1] = square(random);
        for (int32_t i = 0; i < men.count; ++i) p.man[i] = square(random);
        if (Legal(men, p, toMove)) return p;
    }
}

// The same position with the colours exchanged, for the tables whose sides
// have the same men.
inline Placement ColoursExchanged(const TableMen& men, const Placement& p) {
    Placement swapped = p;
    std::swap(swapped.king[0], swapped.king[1]);
    const int32_t half = men.count / 2;
    for (int32_t i = 0; i < half; ++i) std::swap(swapped.man[i], swapped.man[i + half]);
    return swapped;
}

}  // namespace pawnless_test
