#pragma once
// The one numbering rule that every table with pawns follows, as templates
// over the table's men. Only the files that define the index functions of
// these tables include it.
//
// A table's men: White's in descending enumeration type (pieces strongest
// first, then pawns), at most three; Black's single man or none.
//
// Orientation: every square is xor-ed with the file mirror of the side to
// move's king and with the rank flip of invert, so that king stands on files
// a-d and the table's White pawns move towards rank 8. A leading group of men
// is numbered together with the king pair; the other men are numbered over
// the squares left free; the tables with a pawn on each side add an
// en-passant segment after the normal one.

#include <utility>

#include "egtb/index_scheme.h"

namespace pawn_index_rule {

// Up to three men of one side, types in descending order, with the entry of
// PieceSquares that each reads (like men take consecutive entries).
struct MenList {
    int32_t count = 0;
    int32_t pawns = 0;
    int32_t type[3] = {NoEnumType, NoEnumType, NoEnumType};
    int32_t entry[3] = {0, 0, 0};
};

constexpr int32_t FirstEntryOf(int32_t type) {
    return type == EnumPawn ? PawnEntries : 3 * (type - 1);
}

constexpr MenList MakeMen(int32_t t0, int32_t t1, int32_t t2) {
    MenList men;
    const int32_t types[3] = {t0, t1, t2};
    for (int32_t i = 0; i < 3 && types[i] != NoEnumType; ++i) {
        int32_t before = 0;
        for (int32_t k = 0; k < i; ++k) before += types[k] == types[i] ? 1 : 0;
        men.type[i] = types[i];
        men.entry[i] = FirstEntryOf(types[i]) + before;
        men.pawns += types[i] == EnumPawn ? 1 : 0;
        men.count = i + 1;
    }
    return men;
}

inline int32_t Oriented(int32_t square, int32_t m) { return (square ^ m) & 63; }

// The leading part's digits beyond the placement offset: the ordinals of the
// group (types t0 >= t1 >= t2) on their squares, combined like men without
// order and unlike men in mixed radix, the higher type (or the like pair) the
// more significant.
template <int32_t T0, int32_t T1, int32_t T2>
uint32_t LeadingDigits(int32_t own, int32_t reference, const int32_t (&sq)[3]) {
    const uint32_t o0 = LeadingOrdinal(T0, own, reference, sq[0]);
    if constexpr (T1 == NoEnumType) {
        return o0;
    } else {
        const uint32_t o1 = LeadingOrdinal(T1, own, reference, sq[1]);
        if constexpr (T2 == NoEnumType) {
            if constexpr (T0 == T1) return LikePairDigit(o0, o1);
            else return o0 * LeadingCount(T1, own, reference) + o1;
        } else {
            const uint32_t o2 = LeadingOrdinal(T2, own, reference, sq[2]);
            if constexpr (T0 == T1 && T1 == T2) {
                return LikeTripleDigit(o0, o1, o2);
            } else if constexpr (T0 == T1) {
                return LikePairDigit(o0, o1) * LeadingCount(T2, own, reference) + o2;
            } else if constexpr (T1 == T2) {
                return LikePairDigit(o1, o2) * LeadingCount(T0, own, reference) + o0;
            } else {
                return (o0 * LeadingCount(T1, own, reference) + o1) *
                           LeadingCount(T2, own, reference) +
                       o2;
            }
        }
    }
}

// f(0), ..., f(Count - 1), unrolled: the index functions keep no loops.
template <int32_t Count, typename F>
inline void Repeat(F&& f) {
    [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) {
        (f(I), ...);
    }(std::make_integer_sequence<int32_t, Count>{});
}

// The number of the Count squares that are lower than s.
template <int32_t Count>
inline uint32_t LowerThan(int32_t s, const int32_t* squares) {
    uint32_t lower = 0;
    Repeat<Count>([&](int32_t i) { lower += squares[i] < s ? 1u : 0u; });
    return lower;
}

// Code of an en-passant capture, 0 to 13: towards the a-file 0 to 6, towards
// the h-file 7 to 13, in the oriented frame. White captures upwards (ep =
// capturer + 7 towards a), Black downwards (ep = capturer - 9 towards a).
inline uint32_t CaptureCode(int32_t capturer, int32_t ep, bool whiteCaptures) {
    const int32_t file = capturer & 7;
    const bool towardsA = file != 0 && ep == capturer + (whiteCaptures ? 7 : -9);
    const int32_t code = towardsA ? file - 1 : file + 7;
    return static_cast<uint32_t>(code > 13 ? 13 : code);  // h-file capturer of an illegal ep
}

// Whether a pawn on `pawn` can take en passant onto `ep`: White upwards,
// Black downwards.
inline bool TakesEnPassant(int32_t pawn, int32_t ep, bool white) {
    const int32_t file = pawn & 7;
    return white ? (ep == pawn + 7 && file != 0) || (ep == pawn + 9 && file != 7)
                 : (ep == pawn - 9 && file != 0) || (ep == pawn - 7 && file != 7);
}

// An en-passant argument counts only when the capture can be made: the
// target on the third rank from the side that advanced, that side's pawn just
// beyond it, a pawn of the side to move beside that one. Any other argument
// (a set-up position may name a double step that nobody can take) numbers the
// position as one without en passant, which is what its value is; the
// segment would hold the value of another position.
inline bool EnPassantTarget(int32_t ep) { return ep >= 0 && ep < 64; }

// White to move: all of White's men lead, Black's man (if any) is numbered.
template <int32_t W0, int32_t W1, int32_t W2, int32_t B>
uint32_t WhiteToMove(const PieceSquares& white, const PieceSquares& black, int32_t ep,
                     int32_t invert) {
    (void)ep;  // read only by the tables with a pawn on each side
    constexpr MenList w = MakeMen(W0, W1, W2);
    constexpr PawnTypeSet set = PawnSet(W0, W1, W2);
    const int32_t m = FileMirror[white[KingEntry] & 63] ^ RankFlip[invert & 1];
    const int32_t wk = Oriented(white[KingEntry], m);
    const int32_t bk = Oriented(black[KingEntry], m);
    const int32_t kp = PawnKingPair(wk, bk);
    int32_t sq[3] = {0, 0, 0};
    Repeat<w.count>([&](int32_t i) { sq[i] = Oriented(white[w.entry[i]], m); });
    const uint32_t lead = PlacementOffsets(set, kp) + LeadingDigits<W0, W1, W2>(wk, bk, sq);

    if constexpr (B == NoEnumType) {
        return lead;
    } else if constexpr (B == EnumPawn) {
        // White's pawns are the last men of the group.
        constexpr int32_t firstPawn = w.count - w.pawns;
        constexpr uint32_t range = 48 - w.pawns;
        const int32_t bp = Oriented(black[PawnEntries], m);
        if constexpr (w.pawns > 0) {
            const int32_t e = Oriented(ep, m);
            bool taker = TakesEnPassant(sq[firstPawn], e, true);
            if constexpr (w.pawns == 2) taker = taker || TakesEnPassant(sq[firstPawn + 1], e, true);
            if (EnPassantTarget(ep) && (e >> 3) == 5 && bp == e - 8 && taker) {
                const uint32_t base = PlacementTotal(set) * range;
                if constexpr (w.count == 1) {  // kpkp
                    return base + static_cast<uint32_t>(kp) * 14 + CaptureCode(sq[0], e, true);
                } else if constexpr (w.pawns == 2) {  // kppkp
                    const int32_t lo = sq[0] < sq[1] ? sq[0] : sq[1];
                    const int32_t hi = sq[0] < sq[1] ? sq[1] : sq[0];
                    const bool lowTakes = (e == lo + 7 && (lo & 7) != 0) ||
                                          (e == lo + 9 && (lo & 7) != 7);
                    const int32_t capturer = lowTakes ? lo : hi;
                    const int32_t other = lowTakes ? hi : lo;
                    const int32_t skipped[4] = {capturer, bp, e, e + 8};
                    const uint32_t number =
                        static_cast<uint32_t>(other - 8) - LowerThan<4>(other, skipped);
                    return base + static_cast<uint32_t>(kp) * 616 + number * 14 +
                           CaptureCode(capturer, e, true);
                } else {  // kXpkp: the piece alone leads
                    constexpr PawnTypeSet pieceSet = PawnSet(W0);
                    return base + (PlacementOffsets(pieceSet, kp) +
                                   LeadingOrdinal(W0, wk, bk, sq[0])) *
                                      14 +
                           CaptureCode(sq[1], e, true);
                }
            }
        }
        const uint32_t number =
            static_cast<uint32_t>(bp - 8) - LowerThan<w.pawns>(bp, sq + firstPawn);
        return lead * range + number;
    } else {
        const int32_t y = Oriented(black[FirstEntryOf(B)], m);
        const int32_t skipped[5] = {wk, bk, sq[0], sq[1], sq[2]};
        constexpr uint32_t range = 62 - w.count;
        const uint32_t number = static_cast<uint32_t>(y) - LowerThan<2 + w.count>(y, skipped);
        return lead * range + number;
    }
}

// Black to move: Black's man leads (a pawn turned over, a piece as it is);
// with a bare Black king White's pawns lead as free pawns, turned over.
// White's other men are numbered: pieces over the squares left by the kings,
// the leading men, every pawn and the pieces numbered before them; pawns over
// the pawn squares left by the leading pawns.
template <int32_t W0, int32_t W1, int32_t W2, int32_t B>
uint32_t BlackToMove(const PieceSquares& white, const PieceSquares& black, int32_t ep,
                     int32_t invert) {
    (void)ep;  // read only by the tables with a pawn on each side
    constexpr MenList w = MakeMen(W0, W1, W2);
    constexpr int32_t pieces = w.count - w.pawns;
    const int32_t m = FileMirror[black[KingEntry] & 63] ^ RankFlip[invert & 1];
    const int32_t wk = Oriented(white[KingEntry], m);
    const int32_t bk = Oriented(black[KingEntry], m);
    int32_t sq[3] = {0, 0, 0};
    Repeat<w.count>([&](int32_t i) { sq[i] = Oriented(white[w.entry[i]], m); });

    // Squares every numbered piece skips: kings, Black's man, White's pawns
    // (and, for the second of two unlike pieces, the first).
    constexpr int32_t firstPawnSkipped = B == NoEnumType ? 2 : 3;
    constexpr int32_t skippedCount = firstPawnSkipped + w.pawns;
    int32_t skipped[7] = {wk, bk, 0, 0, 0, 0, 0};
    uint32_t lead = 0;
    [[maybe_unused]] int32_t blackMan = 0;
    if constexpr (B == NoEnumType) {
        constexpr int32_t t1 = w.pawns >= 2 ? EnumFreePawn : NoEnumType;
        constexpr int32_t t2 = w.pawns >= 3 ? EnumFreePawn : NoEnumType;
        constexpr PawnTypeSet set = PawnSet(EnumFreePawn, t1, t2);
        const int32_t own = bk ^ 56, reference = wk ^ 56;
        int32_t flipped[3] = {0, 0, 0};
        Repeat<w.pawns>([&](int32_t i) { flipped[i] = sq[pieces + i] ^ 56; });
        lead = PlacementOffsets(set, PawnKingPair(own, reference)) +
               LeadingDigits<EnumFreePawn, t1, t2>(own, reference, flipped);
    } else {
        blackMan = Oriented(black[FirstEntryOf(B)], m);
        skipped[2] = blackMan;
        if constexpr (B == EnumPawn) {
            const int32_t own = bk ^ 56, reference = wk ^ 56;
            lead = PlacementOffsets(PawnSet(EnumPawn), PawnKingPair(own, reference)) +
                   LeadingOrdinal(EnumPawn, own, reference, blackMan ^ 56);
        } else {
            lead = PlacementOffsets(PawnSet(B), PawnKingPair(bk, wk)) +
                   LeadingOrdinal(B, bk, wk, blackMan);
        }
    }
    Repeat<w.pawns>([&](int32_t i) { skipped[firstPawnSkipped + i] = sq[pieces + i]; });

    // White's pieces, one group per type, strongest first.
    uint32_t index = lead;
    [[maybe_unused]] uint32_t ranges = 1;  // product of the numbered ranges, for the e.p. base
    if constexpr (pieces >= 1) {
        const uint32_t n0 = static_cast<uint32_t>(sq[0]) - LowerThan<skippedCount>(sq[0], skipped);
        const uint32_t r = 64 - static_cast<uint32_t>(skippedCount);
        if constexpr (pieces >= 2 && W0 == W1) {
            const uint32_t n1 =
                static_cast<uint32_t>(sq[1]) - LowerThan<skippedCount>(sq[1], skipped);
            index = index * Choose2(r) + LikePairDigit(n0, n1);
            ranges *= Choose2(r);
        } else {
            index = index * r + n0;
            ranges *= r;
            if constexpr (pieces >= 2) {
                skipped[skippedCount] = sq[0];
                const uint32_t n1 =
                    static_cast<uint32_t>(sq[1]) - LowerThan<skippedCount + 1>(sq[1], skipped);
                index = index * (r - 1) + n1;
                ranges *= r - 1;
            }
        }
    }
    // White's pawns, unless they led.
    if constexpr (B != NoEnumType && w.pawns > 0) {
        constexpr int32_t leadingPawns = B == EnumPawn ? 1 : 0;
        constexpr uint32_t r = 48 - leadingPawns;
        const uint32_t n0 = static_cast<uint32_t>(sq[pieces] - 8) -
                            LowerThan<leadingPawns>(sq[pieces], &blackMan);
        if constexpr (w.pawns == 2) {
            const uint32_t n1 = static_cast<uint32_t>(sq[pieces + 1] - 8) -
                                LowerThan<leadingPawns>(sq[pieces + 1], &blackMan);
            index = index * Choose2(r) + LikePairDigit(n0, n1);
            ranges *= Choose2(r);
        } else {
            index = index * r + n0;
            ranges *= r;
        }
    }

    if constexpr (B == EnumPawn && w.pawns > 0) {
        const int32_t e = Oriented(ep, m);
        bool doubleStep = sq[pieces] == e + 8;
        if constexpr (w.pawns == 2) doubleStep = doubleStep || sq[pieces + 1] == e + 8;
        if (EnPassantTarget(ep) && (e >> 3) == 2 && doubleStep &&
            TakesEnPassant(blackMan, e, false)) {
            const uint32_t base = PlacementTotal(PawnSet(EnumPawn)) * ranges;
            const uint32_t kp = static_cast<uint32_t>(PawnKingPair(bk, wk));  // not turned over
            const uint32_t code = CaptureCode(blackMan, e, false);
            if constexpr (w.count == 1) {  // kpkp
                return base + kp * 14 + code;
            } else if constexpr (w.pawns == 2) {  // kppkp: the pawn on ep + 8 has advanced
                const int32_t lo = sq[0] < sq[1] ? sq[0] : sq[1];
                const int32_t hi = sq[0] < sq[1] ? sq[1] : sq[0];
                const int32_t advanced = lo == e + 8 ? lo : hi;
                const int32_t other = lo == e + 8 ? hi : lo;
                const int32_t around[4] = {advanced, blackMan, e, e - 8};
                const uint32_t number =
                    static_cast<uint32_t>(other - 8) - LowerThan<4>(other, around);
                return base + kp * 616 + number * 14 + code;
            } else {  // kXpkp
                const int32_t around[6] = {wk, sq[1], bk, blackMan, e, e - 8};
                const uint32_t g = static_cast<uint32_t>(sq[0]) - LowerThan<6>(sq[0], around);
                return base + kp * 812 + g * 14 + code;
            }
        }
    }
    return index;
}

}  // namespace pawn_index_rule
