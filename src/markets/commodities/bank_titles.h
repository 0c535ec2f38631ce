#pragma once

namespace korval {
struct Game;

// The once-per-pregão valuation of the bank titles (TBK) and its crash.
void ValueBankTitles(Game& g);
}  // namespace korval
