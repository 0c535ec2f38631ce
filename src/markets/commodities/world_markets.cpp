#include "markets/commodities/world_markets.h"

#include "core/game.h"

namespace korval {

void ApplyWorldMarketReturn(Game& g, int market) {
    for (int p = 1; p <= 3; ++p) {
        Try([&] {
            Field& cell = g.s.BiM[market][p];
            const double x = ReadReal(cell);
            const double index = ReadReal(g.s.Label10[market]);
            Write(cell, Money::FromReal(x + x * index / 100), TextForm::Grouped);
        });
    }
}

}  // namespace korval
