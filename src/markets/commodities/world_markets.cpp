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

}  // namespace korval
