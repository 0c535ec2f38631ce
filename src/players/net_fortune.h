// A seat's net fortune: what it owns at today's prices less what it owes.
// Interim definition for the balance study, to give way to the rules' own
// definition once the game keeps one.
#pragma once

#include "core/game_state.h"

namespace korval {

// 0 for a seat that is bankrupt or not in the game.
double NetFortune(const GameState& s, int p);

}  // namespace korval
