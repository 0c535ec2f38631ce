#pragma once

#include <array>
#include <optional>

#include "core/money.h"

namespace korval {
struct Game;

inline constexpr Money kDebtPurchaseFee = Money::Of("3.890,87");

// The players whose debt is for sale: in the game with a wallet below zero.
// `ignoreCooldown` is false when the bank window opens (the purchase is
// closed for a while after an extra remittance).
std::array<bool, 4> DebtsForSale(const Game& g, bool ignoreCooldown);

// What player d's debt is and what it costs (48 %), as the bank shows them.
struct DebtQuote {
    Money debt;
    Money price;
};
DebtQuote QuoteDebt(const Game& g, int d);

// Player b buys player d's debt quoted at `debt` for `price`: pays the price
// and the fee, wipes d's wallet and receives titles worth about the debt.
// False when refused (a message says why) or when it could not be done.
bool BuyDebt(Game& g, int b, int d, Money debt, Money price);

}  // namespace korval
