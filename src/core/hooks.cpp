#include "board/income_tax.h"
#include "core/game.h"
#include "markets/commodities/world_markets.h"

namespace korval {

void Skip(const Game& g, std::string_view step, std::string_view reason) {
    if (g.ui) g.ui->StepSkipped(std::string(step), std::string(reason));
}

void SetWallet(Game& g, int p, const std::string& text) {
    g.s.Wallet[p].SetText(text);
    IncomeTax(g, p);
}

void SetWorldIndex(Game& g, int market, const std::string& text) {
    BoardValue& index = g.s.WorldIndex[market];
    // The exchange pays its return when the index changes; rewriting the same
    // text pays nothing again.
    if (index.Text() == text) return;
    index.SetText(text);
    ApplyWorldMarketReturn(g, market);
}

}  // namespace korval
