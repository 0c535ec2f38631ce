#pragma once

namespace korval {
struct Game;

// Overdraft interest, then bankruptcy below -58,000.
void CheckBankruptcy(Game& g);
// A player who owns all 1000 lots of every company wins.
void CheckVictory(Game& g);
// The exit picture: the leader in lots wins, or the players are asked.
void EndGame(Game& g);
// Shows the victory screen for player p ('1' all lots, '2' last one standing,
// '3' leader among others) and ends the program.
void ShowVictory(Game& g, int p, char kind);
}  // namespace korval
