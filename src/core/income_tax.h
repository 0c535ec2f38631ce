#pragma once

namespace korval {
struct Game;

// Runs after every write of player p's wallet: caps a fortune above
// 2,000,000 and taxes 12 % of any rise that leaves the wallet above 50,001.
void IncomeTax(Game& g, int p);
}  // namespace korval
