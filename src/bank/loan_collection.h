#pragma once

namespace korval {
struct Game;

// Loan instalments collected at every pregão.
void CollectLoans(Game& g);
}  // namespace korval
