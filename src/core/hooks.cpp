#include "board/income_tax.h"
#include "core/game.h"
#include "markets/commodities/world_markets.h"

namespace korval {

void SetWallet(Game& g, int p, const std::string& text) {
    g.s.CarteiRa[p].text = text;
    IncomeTax(g, p);
}

void SetWorldIndex(Game& g, int market, const std::string& text) {
    Field& index = g.s.Label10[market];
    // The exchange pays its return when the index changes; rewriting the same
    // text pays nothing again.
    if (index.text == text) return;
    index.text = text;
    ApplyWorldMarketReturn(g, market);
}

}  // namespace korval
