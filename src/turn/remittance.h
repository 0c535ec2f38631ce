// The automatic profit remittance to ZOD, as the pregão takes it: a cycle
// counter moves on by one every pregão; when it reaches 61 every player in
// the game pays and the counter goes back so that the next one comes
// `level` pregões later. The players plan by the same schedule.
#pragma once

#include <optional>

#include "core/levels.h"
#include "core/money.h"

namespace korval {

inline constexpr int kRemittanceCycleDue = 61;
// Supremo starts the counter ahead: its first remittance comes at pregão 50.
inline constexpr int kSupremoRemittanceCycleStart = 11;
// The apprentice level holds the counter here after every pregão: it never pays.
inline constexpr int kApprenticeRemittanceCycle = 10;
inline constexpr Money kRemittanceBase = Money::Whole(30000);

// The counter a new game at `level` starts from, before its first pregão.
int RemittanceCycleAtStart(int level);
// The counter once the remittance it reached is paid.
int RemittanceCycleAfterPayment(int level);

// True when pregão number `pregao` of a game begun at `level` takes the remittance.
bool RemittanceDue(int level, long pregao);
// The first pregão after `pregao` that takes it; nothing on the apprentice level.
std::optional<long> NextRemittance(int level, long pregao);

// From Mestre up the remittance is 30.000 dollars, paid in korvals at
// today's dollar; below, 30.000 korvals.
constexpr bool RemittanceInDollars(int level) { return level <= kMestre; }
// What each player pays; `dollarPrice` counts only when RemittanceInDollars.
// Throws RuleError beyond the largest amount.
Money RemittanceAmount(int level, double dollarPrice);

}  // namespace korval
