/*
 * Turns a position into a table lookup: men are counted by type while their squares are filed in
 * the layout index functions read, the counts give a table id, and the index function for that id
 * and side yields the number whose value becomes the score. Tables are registered in the
 * constructor, which also sets the maxMen that bounds Probe. The prober owns the memory handed to
 * the block cache.
 */
#include "egtb/egtb_prober.h"

#include <cstdio>
#include <new>

#include "egtb/block_cache.h"
#include "egtb/index_scheme.h"
#include "egtb/piece_count_tree.h"
#include "egtb/registration.h"
#include "egtb/stored_values.h"
#include "platform/process.h"

EgtbProber* egtbProber = nullptr;

namespace {

// PieceSquares entry of the first man of each piece type, and its
// PieceCounts entry (White's; Black's are five further on).
constexpr int32_t NoEntry = -1;
constexpr int32_t FirstEntryOfType[7] = {NoEntry, NoEntry, PawnEntries, BishopEntries,
                                         KnightEntries, RookEntries, QueenEntries};
constexpr int32_t CountOfType[7] = {NoEntry, NoEntry, 0, 2, 1, 3, 4};
constexpr int32_t MenPerTypeEntries = 3;

// The en-passant argument: the square a capture would move to, or none when
// no pawn of the side to move stands beside the pawn that advanced (a set-up
// position may name one), so such a position reads its plain value.
int32_t EnPassantTarget(const Position& position) {
    const uint32_t ep = position.ep;
    if (ep == 0 || ep > 63) return EnPassantNone;
    const int32_t mover = static_cast<int32_t>(position.side);
    const int32_t square = static_cast<int32_t>(ep);
    if ((position.pieces[1 - mover][Pawn] & (Bitboard{1} << square)) == 0) return EnPassantNone;
    Bitboard beside = 0;
    if (FileOf(square) > 0) beside |= Bitboard{1} << (square - 1);
    if (FileOf(square) < 7) beside |= Bitboard{1} << (square + 1);
    if ((position.pieces[mover][Pawn] & beside) == 0) return EnPassantNone;
    // position.ep names the advanced pawn itself, so the capture lands one rank beyond it: White
    // to move against a pawn on 35 (d5) gets 43 (d6).
    return mover == White ? square + 8 : square - 8;
}

}  // namespace

EgtbProber::EgtbProber(const char* pathList, uint32_t cacheSizeMb) : maxMen(0), cache(nullptr) {
    const uint64_t bytes = static_cast<uint64_t>(cacheSizeMb) << 20;
    // Where size_t has 32 bits, 4096 MB would wrap to zero; the test leaves cache null instead,
    // which takes the failure branch.
    if (bytes <= SIZE_MAX) cache = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
    if (cache == nullptr) {
        std::printf("*** Cannot allocate %uM of tablebase cache\n", cacheSizeMb);
        EndProcess(1);
    }
    maxMen = InitTablebases(pathList);
    std::printf("Egtbs initializated(%d)\n", maxMen);
    InitTablebaseCache(cache, static_cast<size_t>(bytes));
    std::printf("Egtb cache size %uM\n", cacheSizeMb);
}

EgtbProber::~EgtbProber() {
    // The block cache has to give up the buffer first, or it would keep a pointer to freed memory.
    InitTablebaseCache(nullptr, 0);
    delete[] cache;
}

int32_t EgtbProber::Probe(const Position& position, int32_t* score) const {
    PieceCounts counts = {};
    PieceSquares squares[2] = {};
    int32_t men = 2;
    for (int32_t slot = 1; slot < SlotCount; ++slot) {
        for (int32_t side = White; side <= Black; ++side) {
            const uint32_t type = position.slotType[side][slot];
            if (type >= UnusedSlot || type < static_cast<uint32_t>(Pawn) || type > static_cast<uint32_t>(Queen)) {
                continue;
            }
            int32_t& count = counts[5 * side + CountOfType[type]];
            // A fourth man of one type has no table and no room.
            if (count == MenPerTypeEntries) return 0;
            // The count before this man picks the entry: White's second rook finds a count of 1
            // and goes to entry 9 + 1 = 10.
            squares[side][FirstEntryOfType[type] + count] = static_cast<int32_t>(position.slotSquare[side][slot]);
            ++count;
            ++men;
        }
        if (men > maxMen) return 0;
    }

    int32_t id = TableIdFromCounts(counts);
    if (id == 0) return 0;
    squares[White][KingEntry] = static_cast<int32_t>(position.slotSquare[White][KingSlot]);
    squares[Black][KingEntry] = static_cast<int32_t>(position.slotSquare[Black][KingSlot]);

    const PieceSquares* first = &squares[White];
    const PieceSquares* second = &squares[Black];
    int32_t tableSide = static_cast<int32_t>(position.side);
    int32_t invert = 0;
    // A negative id means the table has the colours exchanged. The value needs no change of sign,
    // because tableSide still denotes the player to move; the en-passant square stays in real
    // coordinates and invert tells the index function to turn it.
    if (id < 0) {
        id = -id;
        first = &squares[Black];
        second = &squares[White];
        tableSide = 1 - tableSide;
        invert = 1;
    }
    if (!IsTableRegistered(id, tableSide)) return 0;
    const IndexFunction indexFunction = IndexFunctionOf(id, tableSide);
    if (indexFunction == nullptr) return 0;
    const uint32_t index = indexFunction(*first, *second, EnPassantTarget(position), invert);
    const int32_t value = ProbeValue(id, tableSide, index);
    // NoValue must not reach TablebaseScore, which would scale it like a real code: 1 gives 34467,
    // -1 gives -34469. Without a value, score stays unwritten.
    if (value == NoValue) return 0;
    *score = TablebaseScore(value);
    return 1;
}
