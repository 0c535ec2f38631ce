// The goods desk: gold, dollars and titles are sold back whole, at the
// board's price, with no fee.
#pragma once

#include <string>

#include "core/money.h"

namespace korval {
struct Game;

enum class Good { Gold = 1, Dollars = 2, Tbks = 3 };

// The "Mercadorias" label opens the desk only while it is red.
bool CanOpenGoodsDesk(const Game& g);

// What the desk shows of player p's holding of `good`: the quantity, the
// board's price caption and the total value (price x quantity, to cents).
std::string GoodsQuantityText(const Game& g, int p, Good good);
const std::string& GoodsPriceText(const Game& g, Good good);
Money GoodsValue(const Game& g, int p, Good good);

// Whether the desk lets player p sell `good`: something held, and for the
// titles no promissory note pending unless the note lock is lifted.
bool CanSellGoods(const Game& g, int p, Good good);

// Pays the whole holding's value into the wallet and empties the holding.
void SellGoods(Game& g, int p, Good good);

// On leaving the desk: "Mercadorias" turns dark when player p holds no whole
// unit of any good.
void LeaveGoodsDesk(Game& g, int p);

}  // namespace korval
