#include "bank/debt_purchase.h"

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

const char* const kPoorBuyerTitle = "BANCO KORVAL \"Seu dinheiro é o nosso objetivo !\" ";
const char* const kPoorBuyerText =
    "Você não possui suficiente quantidade de dinheiro em sua carteira para efetuar essa opção de compra.\n"
    "Tente obter o montante requisitado para compra da dívida.";

// Titles worth about the debt: debt \ price + 1, both taken to whole numbers.
// A price too low to round to a whole korval counts as it is, so that the
// titles are still worth about the debt. Throws RuleError when no count can
// be formed.
std::int32_t TitlesFor(Money debt, double price) {
    if (!(price > 0)) throw RuleError("no title price");
    const std::int64_t w = RoundHalfEven(debt.ToDouble());
    const std::int64_t p = RoundHalfEven(price);
    const double whole = p > 0 ? static_cast<double>(w / p) : static_cast<double>(IntPart(w / price));
    return ToInt32(whole + 1);
}

}  // namespace

std::array<bool, 4> DebtsForSale(const Game& g, bool ignoreCooldown) {
    std::array<bool, 4> forSale{};
    if (!ignoreCooldown && g.s.RemittanceCooldown > 0) return forSale;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!g.s.IsInGame(p)) continue;
        Step(g, "DebtsForSale", [&] { forSale[p] = Wallet(g, p) < Money(); });
    }
    return forSale;
}

DebtQuote QuoteDebt(const Game& g, int d) {
    Money w = Wallet(g, d);
    if (w < Money()) w = -w;
    const Money debt = ParseMoney(FormatMoney(w, TextForm::Grouped));
    return {debt, Money::FromReal(debt.ToDouble() * 0.48)};
}

bool BuyDebt(Game& g, int b, int d, Money debt, Money price) {
    GameState& s = g.s;
    if (s.RemittanceCooldown > 0) {
        g.ui->MsgBox(Icon::Information, Buttons::Ok, "KORVAL-III",
                     "Foi feita uma remessa de lucro a " + std::to_string(20 - s.RemittanceCooldown) +
                         " lances e, portanto, a compra de dívida não está habilitada.");
        return false;
    }
    try {
        const Money wallet = Wallet(g, b);
        if (wallet < price) {
            g.ui->MsgBox(Icon::Information, Buttons::Ok, kPoorBuyerTitle, kPoorBuyerText);
            return false;
        }
        // Counted before any money moves: a purchase that cannot give its
        // titles takes nothing.
        const std::int32_t titles = TitlesFor(debt, ReadReal(s.TbkPrice));
        const std::int32_t holdings = ToInt32(static_cast<double>(s.TbkHoldings[b]) + titles);
        SetWallet(g, b, wallet - price - kDebtPurchaseFee, TextForm::Grouped);
        if (d != b) SetWallet(g, d, Money(), TextForm::Grouped);
        s.TbkHoldings[b] = holdings;
    } catch (const RuleError& e) {
        Skip(g, "BuyDebt", e.what());
        return false;
    }
    g.ui->PlayCue("Calc10");
    SetGoodsIndicator(s, true);  // the buyer now holds titles to sell
    return true;
}

}  // namespace korval
