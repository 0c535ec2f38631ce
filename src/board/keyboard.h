#pragma once

namespace korval {
struct Game;

// Every key pressed on the board: the shortcut keys, then the typed codes.
void HandleBoardKey(Game& g, int key);
}  // namespace korval
