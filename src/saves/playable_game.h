// What play keeps true across values, checked on a game read from a file:
// each value may be within its range and the game still be one the rules
// never make.
#pragma once

namespace korval {

struct GameState;

// Throws SaveError naming the values that disagree.
void CheckPlayable(const GameState& s);

}  // namespace korval
