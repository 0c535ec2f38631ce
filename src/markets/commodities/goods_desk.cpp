/*
 * Sells a player's gold, dollars or titles back whole at the board's price. Each holding is read
 * as Money and priced from its own board caption. CanSellGoods decides whether a sale is allowed,
 * and SellGoods pays GoodsValue into the wallet, then empties the holding. LeaveGoodsDesk turns
 * the indicator dark once no whole unit is left, and CanOpenGoodsDesk then refuses.
 */
#include "markets/commodities/goods_desk.h"

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

Money Quantity(const GameState& s, int p, Good good) {
    switch (good) {
        // Gold grams and titles are whole counts, so only dollars can carry cents.
        case Good::Gold: return Money::Whole(s.GoldGrams[p]);
        case Good::Dollars: return s.DollarHoldings[p];
        case Good::Tbks: return Money::Whole(s.TbkHoldings[p]);
    }
    return Money();
}

// Any good that is neither gold nor dollars takes the title price.
const BoardValue& Price(const GameState& s, Good good) {
    return good == Good::Gold ? s.GoldPrice : good == Good::Dollars ? s.DollarPrice : s.TbkPrice;
}

}  // namespace

bool CanOpenGoodsDesk(const Game& g) { return GoodsIndicatorLit(g.s); }

std::string GoodsQuantityText(const Game& g, int p, Good good) {
    return FormatMoney(Quantity(g.s, p, good), TextForm::PlainMoney);
}

const std::string& GoodsPriceText(const Game& g, Good good) { return Price(g.s, good).Text(); }

Money GoodsValue(const Game& g, int p, Good good) {
    // The total the desk shows, to cents, is what the sale pays.
    const Money exact = ReadMoney(Price(g.s, good)) * Quantity(g.s, p, good);
    return ParseMoney(FormatMoney(exact, TextForm::Grouped));
}

bool CanSellGoods(const Game& g, int p, Good good) {
    const GameState& s = g.s;
    // A holding of zero or less offers no sale.
    if (Quantity(s, p, good) <= Money()) return false;
    return !(good == Good::Tbks && !NoteLockLifted(s) && s.PromissoryDebt[p] > Money());
}

void SellGoods(Game& g, int p, Good good) {
    GameState& s = g.s;
    // The value is read before the holding is zeroed; in the other order the sale would pay
    // nothing.
    SetWallet(g, p, Wallet(g, p) + GoodsValue(g, p, good), TextForm::Grouped);
    switch (good) {
        case Good::Gold: s.GoldGrams[p] = 0; break;
        case Good::Dollars: s.DollarHoldings[p] = Money(); break;
        case Good::Tbks: s.TbkHoldings[p] = 0; break;
    }
}

void LeaveGoodsDesk(Game& g, int p) {
    GameState& s = g.s;
    // Half a dollar counts as nothing: only whole units keep the label red.
    const bool wholeDollar = s.DollarHoldings[p].Raw() / Money::kScale != 0;
    const bool wholeUnitLeft = s.GoldGrams[p] != 0 || wholeDollar || s.TbkHoldings[p] != 0;
    if (!wholeUnitLeft) SetGoodsIndicator(s, false);
}

}  // namespace korval
