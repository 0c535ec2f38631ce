#include "markets/commodities/world_markets.h"

#include "core/game.h"

namespace korval {

void ApplyWorldMarketReturn(Game& g, int market) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        Step(g, "ApplyWorldMarketReturn", [&] {
            BoardValue& cell = g.s.WorldMarketHoldings[market][p];
            const double x = ReadReal(cell);
            const double index = ReadReal(g.s.WorldIndex[market]);
            Write(cell, Money::FromReal(x + x * index / 100), TextForm::Grouped);
        });
    }
}

// Declared with the board values in core/game.h: every change of an index
// pays that exchange's return.
void SetWorldIndex(Game& g, int market, std::string_view text) {
    BoardValue& index = g.s.WorldIndex[market];
    // The exchange pays its return when the index changes; rewriting the same
    // text pays nothing again.
    if (index.Text() == text) return;
    index.SetText(text);
    ApplyWorldMarketReturn(g, market);
}

}  // namespace korval
