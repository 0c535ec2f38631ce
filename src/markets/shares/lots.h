#pragma once

#include <optional>

#include "core/money.h"

namespace korval {
struct Game;
struct GameState;

// Pointing at a company name selects it and shows its two prices.
void SelectLotCompany(Game& g, int i);
// The lot price rule: buying gets dearer as the free lots run out.
void UpdateLotPrices(Game& g, int i);
// What the market pays for one lot of a company with dividend rate `rate`
// and `freeLots` lots that no player holds.
Money LotSalePrice(double rate, double freeLots);
// The board's "Comprar" and "Vender" tests for the current player.
bool CanOpenLotPurchase(Game& g);
// The parts of CanOpenLotPurchase: lots of `company` still free, and the
// wallet of player p above the buy price shown (throws when either holds no amount).
bool LotsFree(const GameState& s, int company);
bool WalletAboveLotPrice(const Game& g, int p);
bool CanOpenLotSale(const Game& g);
// Buys n lots of the selected company for `total`; false when none are free.
bool BuyLots(Game& g, int p, int n, Money total);
// Sells n lots of the selected company for `total`, the total the dialog
// shows (none while it shows none: the wallet is then not written). More
// than 800 are cut to 500 with a warning, for 500 x `unitPrice`. Returns the
// quantity sold.
int SellLots(Game& g, int p, int n, Money unitPrice, std::optional<Money> total);
}  // namespace korval
