#pragma once
// Shared set-up of the search tests: the geometry tables and both hash
// tables, a game-like fixture (position, repetition list, search tree) that
// starts every search from a cleared state, and helpers to compare positions
// and to parse moves.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/bitboard_tables.h"
#include "board/position.h"
#include "engine/in_out.h"
#include "search/hash_table.h"
#include "search/pawn_hash_table.h"
#include "search/repetition_list.h"
#include "search/search_tree.h"

namespace search_support {

inline void InitGlobals() {
    InitBitboardTables();
    if (hashTable == nullptr) hashTable = new HashTable(8);
    if (pawnHashTable == nullptr) pawnHashTable = new PawnHashTable(1);
}

inline void PushKey(RepetitionList& list, uint64_t key, uint16_t mark) {
    list.Push(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), mark);
}

// Every field of the board state, for "exactly as before" checks.
inline bool SamePosition(const Position& a, const Position& b) {
    return std::memcmp(a.pieces, b.pieces, sizeof a.pieces) == 0 &&
           std::memcmp(a.reversed, b.reversed, sizeof a.reversed) == 0 &&
           std::memcmp(a.slotSquare, b.slotSquare, sizeof a.slotSquare) == 0 &&
           std::memcmp(a.slotType, b.slotType, sizeof a.slotType) == 0 && a.wmaterial == b.wmaterial &&
           a.bmaterial == b.bmaterial && a.wpmaterial == b.wpmaterial && a.bpmaterial == b.bpmaterial &&
           a.castle == b.castle && a.ep == b.ep && std::memcmp(a.board, b.board, sizeof a.board) == 0 &&
           a.code == b.code && a.pawnCode == b.pawnCode && a.side == b.side;
}

inline std::string MoveText(const Position& pos, MoveCode move) {
    char text[16] = {};
    pos.MoveToText(move, text);
    return text;
}

inline MoveCode ParseMove(const Position& pos, const char* text) {
    MoveCode move = NoMove;
    pos.ParseCoordMove(text, move);
    return move;
}

// Pseudo-legal moves of the side to move (evasions when in check).
inline std::vector<MoveCode> GeneratedMoves(const Position& pos) {
    MoveCode list[MaxMoves];
    const int32_t count = pos.GenerateMoves(list, pos.InCheck(static_cast<int32_t>(pos.side)));
    return std::vector<MoveCode>(list, list + count);
}

// What the game hands a search: its position, a repetition list holding the
// root key as the first entry of the game part, and cleared tables.
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitGlobals();
        savedPost = inOut.post.load();
        savedMode = inOut.mode;
        savedMinOut = inOut.minOut;
        inOut.post = 0;
        inOut.mode = AnalysisMode;
        inOut.minOut = 1;
    }

    void TearDown() override {
        inOut.post = savedPost;
        inOut.mode = savedMode;
        inOut.minOut = savedMinOut;
    }

    // Sets the position up as a new game does and clears every table.
    void SetPosition(const char* fen) {
        ASSERT_EQ(pos.SetFen(fen), 0) << fen;
        repetitions.length = 0;
        PushKey(repetitions, pos.code, 1);
        hashTable->Clear();
        pawnHashTable->Clear();
        tree->ResetTables();
        tree->nodes = tree->qnodes = 0;
        tree->bestMove = NoMove;
    }

    // A full search of the given iteration limit (iterations 1 to
    // maxDepth - 1) from a cleared state.
    void RunSearch(int32_t maxDepth, int32_t fifty = 0, int32_t startScore = 0) {
        tree->Setup(&pos, &repetitions, fifty, 0, 0, maxDepth, startScore);
        tree->IterativeDeepening();
    }

    Position pos;
    RepetitionList repetitions;
    std::unique_ptr<SearchTree> tree = std::make_unique<SearchTree>();

private:
    int32_t savedPost = 0;
    int32_t savedMode = 0;
    int32_t savedMinOut = 0;
};

}  // namespace search_support
