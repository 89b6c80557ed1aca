#pragma once
// Shared set-up of the evaluation tests: the geometry tables, a small pawn
// hash table, positions from FEN, and the colour-and-rank mirror of a
// position.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/keys.h"
#include "board/position.h"
#include "search/evaluation.h"
#include "search/pawn_hash_table.h"

namespace eval_support {

inline void InitTables() {
    InitBitboardTables();
    if (pawnHashTable == nullptr) pawnHashTable = new PawnHashTable(1);
}

inline Bitboard MirrorRanks(Bitboard set) { return __builtin_bswap64(set); }

inline Bitboard ReverseBits(Bitboard set) {
    Bitboard out = 0;
    for (int32_t s = 0; s < 64; ++s) {
        if (set & (1ull << s)) out |= 1ull << (63 - s);
    }
    return out;
}

// Colours exchanged and ranks reversed, with the castling rights, the
// en-passant square and the side to move following. Slots keep their numbers,
// so slot-dependent terms (bishop pair, queen sortie) meet the same piece.
inline Position Mirror(const Position& p) {
    Position m;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t type = 0; type < 7; ++type) {
            m.pieces[side ^ 1][type] = MirrorRanks(p.pieces[side][type]);
            m.reversed[side ^ 1][type] = ReverseBits(m.pieces[side ^ 1][type]);
        }
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            m.slotSquare[side ^ 1][slot] = p.slotSquare[side][slot] ^ 56u;
            m.slotType[side ^ 1][slot] = p.slotType[side][slot];
        }
    }
    m.wmaterial = p.bmaterial;
    m.bmaterial = p.wmaterial;
    m.wpmaterial = p.bpmaterial;
    m.bpmaterial = p.wpmaterial;
    m.castle = ((p.castle & 3u) << 2) | ((p.castle >> 2) & 3u);
    m.ep = p.ep != 0 ? p.ep ^ 56u : 0;
    for (int32_t s = 0; s < 64; ++s) m.board[s ^ 56] = p.board[s];
    m.side = p.side ^ 1u;
    uint64_t key = 0;
    uint32_t pawnKey = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t slot = 0; slot < SlotCount; ++slot) {
            const uint32_t type = m.slotType[side][slot];
            if (type >= UnusedSlot) continue;
            key ^= ZobristTable[m.slotSquare[side][slot]][side * 8 + static_cast<int32_t>(type)];
            if (type == static_cast<uint32_t>(Pawn)) pawnKey ^= PawnKeyTable[m.slotSquare[side][slot]];
        }
    }
    if (m.ep != 0) key ^= ZobristTable[m.ep][0];
    for (int32_t bit = 0; bit < 4; ++bit) {
        if (m.castle & (1u << bit)) key ^= CastleKeys[bit];
    }
    m.code = m.side == static_cast<uint32_t>(White) ? ~key : key;
    m.pawnCode = pawnKey;
    return m;
}

// Evaluation with a cleared pawn table, White's view.
inline int32_t ColdEvaluate(Position& p) {
    pawnHashTable->Clear();
    return evaluation.Evaluate(+1, &p);
}

inline int32_t ColdEvaluate(const char* fen) {
    Position p(fen);
    return ColdEvaluate(p);
}

// Legal moves of the side to move.
inline std::vector<MoveCode> LegalMoves(Position& p) {
    MoveCode list[MaxMoves];
    const int32_t mover = static_cast<int32_t>(p.side);
    const int32_t count = p.GenerateMoves(list, p.InCheck(mover));
    std::vector<MoveCode> legal;
    for (int32_t i = 0; i < count; ++i) {
        UndoRecord record;
        record.move = list[i];
        p.MakeMove(record);
        if (p.InCheck(mover) == NotAttacked) legal.push_back(list[i]);
        p.UnmakeMove(record);
    }
    return legal;
}

// Positions reached from start by random legal play, every ply kept.
inline void RandomPlay(const Position& start, int32_t plies, std::mt19937& random, std::vector<Position>& out) {
    Position p = start;
    for (int32_t ply = 0; ply < plies; ++ply) {
        const std::vector<MoveCode> legal = LegalMoves(p);
        if (legal.empty()) return;
        UndoRecord record;
        record.move = legal[random() % legal.size()];
        p.MakeMove(record);
        out.push_back(p);
    }
}

}  // namespace eval_support
