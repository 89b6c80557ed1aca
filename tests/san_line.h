#pragma once
// The codes of SAN moves played one after the other from the start position,
// for tests that build games from their move text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/position.h"

inline std::vector<MoveCode> SanLine(const std::string& moves) {
    Position position(StartFen);
    std::vector<MoveCode> line;
    std::istringstream words(moves);
    std::string word;
    while (words >> word) {
        MoveCode move = NoMove;
        EXPECT_EQ(position.ParseSan(word.c_str(), move), 0) << word;
        UndoRecord record;
        record.move = move;
        position.MakeMove(record);
        line.push_back(move);
    }
    return line;
}
