// The pregão: the one step that advances time. It sits above the markets and
// the bank, whose per-pregão operations it calls in their fixed order.
#pragma once

#include "core/money.h"

namespace korval {
struct Game;

// Advances the game by one pregão: the only place where time passes.
void RunPregao(Game& g);
// The Federal fund grows by 0.48 % of itself every pregão.
inline constexpr double kFederalFundGrowth = 0.0048;
// Promissory notes fall due one pregão after they were raised, at 148,54 more.
inline constexpr Money kPromissoryCharge = Money::Of("148,54");
void SettlePromissoryNotes(Game& g);
}  // namespace korval
