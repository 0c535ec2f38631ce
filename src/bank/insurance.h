#pragma once

namespace korval {
struct Game;

// Insurance policies: claims after a remittance, and their ageing.
void SettleInsuranceClaims(Game& g);
void AgePolicies(Game& g);
}  // namespace korval
