#pragma once

#include "core/money.h"

namespace korval {
struct Game;
struct GameState;

// Loan instalments collected at every pregão.
void CollectLoans(Game& g);

// What player p's running loan will still take from the wallet, as the
// collection takes it: the instalments left, or the lump at the end.
Money LoanPaymentsDue(const GameState& s, int p);
// What the players who borrowed from p will still repay to p.
Money LoanRepaymentsDue(const GameState& s, int p);
}  // namespace korval
