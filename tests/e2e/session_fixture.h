#pragma once
// A test with one engine started for it: Reply sends lines and returns what
// the engine wrote for them.

#include <gtest/gtest.h>

#include <string>

#include "engine_session.h"

class SessionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.Sync()) << "the engine did not start"; }

    // The output of the lines, up to the reply of a following "perft 0".
    std::string Reply(const std::string& lines) {
        engine.Send(lines);
        return engine.Sync().value_or("<no reply>");
    }

    EngineSession engine;
};
