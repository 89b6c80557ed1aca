#pragma once
// The one game: position, search tree, record of moves and scores, and the
// handle of the running search thread.

#include "board/position.h"

class Game {
public:
    Game();
    virtual ~Game();

    Position pos;
};
