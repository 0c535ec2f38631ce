#pragma once

#include <cstdint>

#include "core/money.h"

namespace korval {
struct Game;

// The two policies of the SUSSEG broker, by the value the policy window
// keeps for the one chosen.
inline constexpr int kSilverPolicy = 100;
inline constexpr int kGoldPolicy = 200;
inline constexpr Money kSilverPolicyPrice = Money::Whole(3200);
inline constexpr Money kGoldPolicyPrice = Money::Whole(7800);

// The board's "Seguro" button: the policy window for the current player,
// refused with a message at the two hardest levels and silently while the
// board shows the player insured.
void OpenInsurance(Game& g);

// True when player p's wallet holds at least `price`; a wallet that holds
// no amount holds nothing.
bool WalletCovers(const Game& g, int p, Money price);

// Player p pays for the policy chosen (kSilverPolicy or kGoldPolicy), its
// countdown starts and the board shows the player insured.
void BuyPolicy(Game& g, int p, int policy);

// Claims after an automatic remittance, and the ageing at every pregão.
void SettleInsuranceClaims(Game& g);
void AgePolicies(Game& g);
}  // namespace korval
