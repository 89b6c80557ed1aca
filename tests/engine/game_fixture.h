#pragma once
// A game on small hash tables, with the settings back at their defaults, for
// the tests of the game record and the thinking code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/bitboard_tables.h"
#include "engine/game.h"
#include "engine/in_out.h"
#include "search/hash_table.h"
#include "search/pawn_hash_table.h"

class GameTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        InitBitboardTables();
        testing::internal::CaptureStdout();
        if (hashTable == nullptr) hashTable = new HashTable(1);
        if (pawnHashTable == nullptr) pawnHashTable = new PawnHashTable(1);
        testing::internal::GetCapturedStdout();
    }

    void SetUp() override {
        inOut.mode = NormalMode;
        inOut.engineSide = Black;
        inOut.movesPerControl = 0;
        inOut.increment = 0;
        inOut.post = 0;
        inOut.ponder = 0;
        inOut.maxDepth = 64;
        game = std::make_unique<Game>();
        inOut.SetGame(game.get());
    }

    void TearDown() override {
        game->StopThinking();
        inOut.post = 1;
        inOut.engineSide = Black;
        inOut.mode = NormalMode;
    }

    void SetUpFen(const char* fen) { ASSERT_EQ(game->SetPosition(fen), 0) << fen; }

    MoveCode Move(const char* text) const {
        MoveCode move = NoMove;
        game->pos.ParseCoordMove(text, move);
        return move;
    }

    // Plays a move given as text; stdout of a refused move is swallowed.
    int32_t Play(const char* text) {
        testing::internal::CaptureStdout();
        const int32_t code = game->PlayUserMove(text);
        lastOutput = testing::internal::GetCapturedStdout();
        return code;
    }

    std::unique_ptr<Game> game;
    std::string lastOutput;
};
