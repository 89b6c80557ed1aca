#pragma once
// The roads of a move: the user's move, "go", and the engine's own move that
// both of them lead to.

#include <cstdint>

class Game;

// A line that holds a coordinate move, in every mode.
void PlayMoveRoad(Game& game, const char* line);
// "go": the engine takes a side and moves when that side is to move.
void PlayGoRoad(Game& game);
// The engine chooses, plays and sends its move; true when the game goes on
// afterwards (false after a result, or when no move could be played).
bool PlayEngineMove(Game& game);
