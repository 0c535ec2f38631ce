#pragma once

namespace korval {
struct Game;

// Makes p the player whose actions the board's buttons take.
void SelectPlayer(Game& g, int p);
// A click on any "Dv" field: the name bonus, and the code-click mark.
void ClickDv(Game& g);
}  // namespace korval
