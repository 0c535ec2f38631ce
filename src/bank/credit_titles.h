#pragma once

namespace korval {
struct Game;

// The credit-title sale cycle and the debenture issues of the Banco Korval.
void RunCreditTitleCycle(Game& g);
void RunDebentureCycle(Game& g);
}  // namespace korval
