#pragma once

#include "core/money.h"

namespace korval {
struct Game;

// Pointing at a company name selects it and shows its two prices.
void SelectLotCompany(Game& g, int i);
// The lot price rule: buying gets dearer as the free lots run out.
void UpdateLotPrices(Game& g, int i);
// The board's "Comprar" and "Vender" tests for the current player.
bool CanOpenLotPurchase(Game& g);
bool CanOpenLotSale(const Game& g);
// Buys n lots of the selected company for `total`; false when none are free.
bool BuyLots(Game& g, int p, int n, Money total);
// Sells n lots of the selected company at `unitPrice` (more than 800 are cut
// to 500 with a warning); returns the quantity sold.
int SellLots(Game& g, int p, int n, Money unitPrice);
}  // namespace korval
