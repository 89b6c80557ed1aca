#pragma once
// Positions of a tablebase's material for the tests of the index functions:
// the men of a table named like "krpkn", the legality rule the tables are
// built on, and the call of an index function with a position's squares.

#include <cstdint>
#include <cstdlib>

#include "egtb/index_scheme.h"

namespace table_positions {

constexpr int32_t MaxMen = 4;

// A man of the table: its side and its letter p, n, b, r or q.
struct TableMen {
    int32_t count = 0;
    int32_t side[MaxMen] = {};
    char letter[MaxMen] = {};
};

inline TableMen MenOf(const char* name) {
    TableMen men;
    int32_t side = -1;
    for (const char* c = name; *c; ++c) {
        if (*c == 'k') {
            ++side;
            continue;
        }
        men.side[men.count] = side;
        men.letter[men.count] = *c;
        ++men.count;
    }
    return men;
}

struct TablePosition {
    int32_t king[2] = {0, 0};
    int32_t square[MaxMen] = {};
    int32_t ep = EnPassantNone;
};

inline int32_t Distance(int32_t a, int32_t b) {
    const int32_t df = std::abs((a & 7) - (b & 7));
    const int32_t dr = std::abs((a >> 3) - (b >> 3));
    return df > dr ? df : dr;
}

inline bool Attacks(char letter, int32_t side, int32_t from, int32_t target, uint64_t occupied) {
    const int32_t df = (target & 7) - (from & 7);
    const int32_t dr = (target >> 3) - (from >> 3);
    const int32_t adf = std::abs(df), adr = std::abs(dr);
    switch (letter) {
        case 'p':
            return adf == 1 && dr == (side == 0 ? 1 : -1);
        case 'n':
            return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
        case 'k':
            return Distance(from, target) == 1;
        default:
            break;
    }
    const bool straight = (df == 0) != (dr == 0);
    const bool diagonal = adf == adr && adf != 0;
    if (!((straight && (letter == 'r' || letter == 'q')) ||
          (diagonal && (letter == 'b' || letter == 'q'))))
        return false;
    const int32_t step = (df > 0 ? 1 : df < 0 ? -1 : 0) + 8 * (dr > 0 ? 1 : dr < 0 ? -1 : 0);
    for (int32_t s = from + step; s != target; s += step)
        if (occupied >> s & 1) return false;
    return true;
}

// All men on distinct squares, pawns on ranks 2 to 7, kings not adjacent,
// the side not to move not in check.
inline bool Legal(const TableMen& men, const TablePosition& p, int32_t toMove) {
    uint64_t occupied = (uint64_t{1} << p.king[0]) | (uint64_t{1} << p.king[1]);
    if (p.king[0] == p.king[1] || Distance(p.king[0], p.king[1]) < 2) return false;
    for (int32_t i = 0; i < men.count; ++i) {
        const int32_t s = p.square[i];
        if (occupied >> s & 1) return false;
        if (men.letter[i] == 'p' && (s < 8 || s > 55)) return false;
        occupied |= uint64_t{1} << s;
    }
    const int32_t target = p.king[1 - toMove];
    for (int32_t i = 0; i < men.count; ++i)
        if (men.side[i] == toMove &&
            Attacks(men.letter[i], toMove, p.square[i], target, occupied))
            return false;
    return true;
}

inline int32_t FirstEntry(char letter) {
    switch (letter) {
        case 'p': return PawnEntries;
        case 'n': return KnightEntries;
        case 'b': return BishopEntries;
        case 'r': return RookEntries;
        default: return QueenEntries;
    }
}

// Calls the index function with the position's squares xor-ed with flip;
// reversed puts like men into their entries in the opposite order.
inline uint32_t IndexOf(IndexFunction function, const TableMen& men, const TablePosition& p,
                        int32_t invert = 0, int32_t flip = 0, bool reversed = false) {
    PieceSquares squares[2] = {};
    int32_t used[2][16] = {};
    for (int32_t k = 0; k < men.count; ++k) {
        const int32_t i = reversed ? men.count - 1 - k : k;
        const int32_t side = men.side[i];
        const int32_t first = FirstEntry(men.letter[i]);
        squares[side][first + used[side][first]++] = p.square[i] ^ flip;
    }
    squares[0][KingEntry] = p.king[0] ^ flip;
    squares[1][KingEntry] = p.king[1] ^ flip;
    const int32_t ep = p.ep == EnPassantNone ? EnPassantNone : p.ep ^ flip;
    return function(squares[0], squares[1], ep, invert);
}

inline TablePosition Mirrored(const TableMen& men, const TablePosition& p) {
    TablePosition q = p;
    q.king[0] ^= 7;
    q.king[1] ^= 7;
    for (int32_t i = 0; i < men.count; ++i) q.square[i] ^= 7;
    if (q.ep != EnPassantNone) q.ep ^= 7;
    return q;
}

// Whether men i and j are alike (same side, same letter).
inline bool Alike(const TableMen& men, int32_t i, int32_t j) {
    return men.side[i] == men.side[j] && men.letter[i] == men.letter[j];
}

// Visits every placement of the men from `man` on, the kings and the men
// before it fixed: pawns on ranks 2 to 7, pieces anywhere, like men once per
// set of squares (in increasing order), men in `fixedMask` left in place. No
// legality test.
template <typename Visit>
void ForEachPlacement(const TableMen& men, TablePosition& p, int32_t man, Visit& visit,
                      uint32_t fixedMask = 0) {
    if (man == men.count) {
        visit(p);
        return;
    }
    if (fixedMask >> man & 1) {
        ForEachPlacement(men, p, man + 1, visit, fixedMask);
        return;
    }
    const bool pawn = men.letter[man] == 'p';
    int32_t first = pawn ? 8 : 0;
    for (int32_t i = 0; i < man; ++i)
        if (Alike(men, i, man) && !(fixedMask >> i & 1) && p.square[i] + 1 > first)
            first = p.square[i] + 1;
    for (int32_t s = first; s < (pawn ? 56 : 64); ++s) {
        p.square[man] = s;
        ForEachPlacement(men, p, man + 1, visit, fixedMask);
    }
}

// Visits every legal position in which the side not to move has just
// advanced a pawn two squares past a pawn of the side to move that can take
// it en passant, each once. The kings may stand anywhere.
template <typename Visit>
void ForEachEnPassantPosition(const TableMen& men, int32_t toMove, Visit& visit) {
    int32_t advanced = -1, capturer = -1;
    for (int32_t i = 0; i < men.count; ++i) {
        if (men.letter[i] != 'p') continue;
        if (men.side[i] == toMove && capturer < 0) capturer = i;
        if (men.side[i] != toMove) advanced = i;
    }
    if (advanced < 0 || capturer < 0) return;
    const int32_t rank = toMove == 0 ? 4 : 3;     // rank of both pawns
    const int32_t behind = toMove == 0 ? 8 : -8;  // from the square passed over to the origin
    TablePosition p;
    auto visitIfLegal = [&](TablePosition& q) {
        const int32_t origin = q.ep + behind;
        for (int32_t i = 0; i < men.count; ++i) {
            if (i != advanced && (q.square[i] == q.ep || q.square[i] == origin)) return;
            // A second capturer on the lower capture square: seen with the roles swapped.
            if (i != capturer && Alike(men, i, capturer) &&
                Attacks('p', toMove, q.square[i], q.ep, 0) && q.square[i] < q.square[capturer])
                return;
        }
        if (q.king[0] == q.ep || q.king[1] == q.ep || q.king[0] == origin || q.king[1] == origin)
            return;
        if (Legal(men, q, toMove)) visit(q);
    };
    for (int32_t file = 0; file < 8; ++file) {
        p.square[advanced] = rank * 8 + file;
        p.ep = p.square[advanced] + behind;
        for (int32_t side = -1; side <= 1; side += 2) {
            if (file + side < 0 || file + side > 7) continue;
            p.square[capturer] = rank * 8 + file + side;
            for (int32_t wk = 0; wk < 64; ++wk)
                for (int32_t bk = 0; bk < 64; ++bk) {
                    p.king[0] = wk;
                    p.king[1] = bk;
                    ForEachPlacement(men, p, 0, visitIfLegal,
                                     (1u << advanced) | (1u << capturer));
                }
        }
    }
}

}  // namespace table_positions
