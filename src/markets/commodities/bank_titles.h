#pragma once

namespace korval {
struct Game;

// The once-per-pregão valuation of the bank titles (TBK): their price rises
// as the wallets shrink and as titles are bought, falls as wallets grow and
// titles are sold, and drifts up 0.2 % otherwise. A price at 0 or below
// crashes the titles.
void ValueBankTitles(Game& g);

// The "valoração negativa": the bank confiscates the Ultra and Mercantil
// funds and the capital fund, charges every player in play and wipes out
// the titles and the credit titles.
void BankTitleCrash(Game& g);
}  // namespace korval
