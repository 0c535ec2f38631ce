// A new game: the board's own start, the players' wallets and the first
// pregão.
#pragma once

#include "core/levels.h"

namespace korval {
struct Game;

// The board's own initialisation when it is first shown.
void LoadBoard(Game& g);
// Fills the board for the players and runs the first pregão.
void StartNewGame(Game& g);
}  // namespace korval
