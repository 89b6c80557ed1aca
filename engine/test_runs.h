#pragma once
// The tool runs over the built-in positions: "testeval" prints the static
// evaluation of each evaluation test position, "profile" searches each
// profile position for a fixed time. Both leave the game at the last
// position of their list.

#include <cstdint>

class Game;

// "eval(n)=score" for positions 1 to 28, from White's view.
void RunEvalTest(Game& game);
// "Position n" and a search of that many seconds for positions 0 to 64; the
// depth limit is the one of "sd".
void RunProfile(Game& game, int32_t seconds);
