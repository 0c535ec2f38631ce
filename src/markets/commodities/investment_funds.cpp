/*
 * Maps investment codes onto each player's cells in the three exchanges and three funds. It builds
 * a cell's click menu from the cell and its owner's wallet, and moves money between them in one
 * guarded step. InvestmentCell is the only decoder: InvestmentOwner, InvestmentMenu and
 * MoveBetween rely on it returning null for any code it rejects.
 */
#include "markets/commodities/investment_funds.h"

#include "core/game.h"

namespace korval {

BoardValue* InvestmentCell(GameState& s, int code) {
    // Example: code 43 has p 3 and tens 4, the Fundo Ultra cell of player 3. Code 13 (tens 1) and
    // code 40 (p 0) both give null.
    const int p = code % 10;
    if (code < 0 || p < 1 || p > 3) return nullptr;
    switch (code / 10) {
        case 0: return &s.WorldMarketHoldings[1][p];
        case 2: return &s.WorldMarketHoldings[2][p];
        case 3: return &s.WorldMarketHoldings[3][p];
        case 4: return &s.UltraFund[p];
        case 5: return &s.FederalFund[p];
        case 6: return &s.MercantilFund[p];
        default: return nullptr;
    }
}

int InvestmentOwner(GameState& s, int code) { return InvestmentCell(s, code) ? code % 10 : 0; }

std::vector<std::string> InvestmentMenu(Game& g, int code) {
    // The code is stored as selected even when it names no cell and the menu comes back empty.
    g.s.SelectedInvestment = static_cast<std::uint8_t>(code);
    BoardValue* cell = InvestmentCell(g.s, code);
    if (!cell) return {};
    Money held, wallet;
    try {
        held = ReadMoney(*cell);
        // An absent or bankrupt seat shows a word here: its cells take no clicks.
        wallet = Wallet(g, InvestmentOwner(g.s, code));
    } catch (const RuleError& e) {
        Skip(g, "InvestmentMenu", e.what());
        return {};
    }
    return InvestmentItems(held, wallet);
}

std::vector<std::string> InvestmentItems(Money held, Money wallet) {
    std::vector<std::string> items;
    if (wallet > Money()) items.push_back(kInvestItem);
    if (held > Money()) items.push_back(kRedeemItem);
    return items;
}

namespace {

// Reads both sides before writing either, so a failing read moves nothing.
void MoveBetween(Game& g, int code, Money toCell) {
    BoardValue* cell = InvestmentCell(g.s, code);
    if (!cell) return;
    const int p = InvestmentOwner(g.s, code);
    Step(g, "MoveBetween", [&] {
        const Money wallet = Wallet(g, p);
        const Money held = ReadMoney(*cell);
        SetWallet(g, p, wallet - toCell, TextForm::Grouped);
        // A redemption passes -amount, so the same subtraction and addition serve both directions.
        Write(*cell, held + toCell, TextForm::Grouped);
    });
}

}  // namespace

void InvestInCell(Game& g, int code, Money amount) { MoveBetween(g, code, amount); }

void RedeemFromCell(Game& g, int code, Money amount) { MoveBetween(g, code, -amount); }

}  // namespace korval
