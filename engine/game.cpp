#include "engine/game.h"

Game::Game() = default;
Game::~Game() = default;
