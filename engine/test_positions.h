#pragma once
// Built-in positions of the "testeval" and "profile" tool commands; also a
// varied set of real positions for tests and benchmarks. Each list ends with
// an empty text.

extern const char* const EvalTestPositions[29];
extern const char* const ProfilePositions[66];
