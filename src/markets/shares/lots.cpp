/*
 * Prices and trades company lots. The selected company index in GameState decides which free
 * count, holdings and prices every call uses. SelectLotCompany highlights a company and calls
 * UpdateLotPrices, which writes the buy and sale captions from the dividend rate and the free
 * lots. BuyLots and SellLots change the holdings, the wallet and the free count, then reprice the
 * same company.
 */
#include "markets/shares/lots.h"

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {
const char* const kSaleCapTitle = "Mesa de negócios do KORVAL-III";
const char* const kSaleCapText =
    "Você está tentando dar o golpe da venda e recompra dos lotes?\n"
    "O sistema financeiro não aceita este tipo de atitude e, portanto, limita sua retirada máxima a uma parte da "
    "que você tem direito.";

void AddFreeLots(GameState& s, int delta) {
    BoardValue& free = s.LotsAvailable[s.SelectedLotCompany];
    // The integer part of the shown count plus delta is written back as a count.
    WriteCount(free, static_cast<double>(IntPart(ReadCount(free)) + delta));
}
}  // namespace

void UpdateLotPrices(Game& g, int i) {
    GameState& s = g.s;
    Step(g, "UpdateLotPrices", [&] {
        const double r = ReadReal(s.DividendRate[i]);
        const double n = ReadCount(s.LotsAvailable[i]);
        // The buy price is r x 43000 / n: rate 2 with 100 free lots gives 860. Fewer free lots
        // raise the price, and with none the caption is emptied.
        if (n != 0)
            Write(s.LotBuyPrice, Money::FromReal(r * 43000 / n), TextForm::Grouped);
        else
            s.LotBuyPrice.SetText("");
        Write(s.LotSalePrice, LotSalePrice(r, n), TextForm::Grouped);
    });
}

Money LotSalePrice(double rate, double freeLots) {
    // Sold out, a lot is worth 100 times its rate's share of 358.
    const double sale = freeLots != 0 ? rate * 358 + 1.7 * (kLotsPerCompany - freeLots) : rate * 35800;
    return Money::FromReal(Money::FromReal(sale).ToDouble() / 540);
}

void SelectLotCompany(Game& g, int i) {
    GameState& s = g.s;
    s.SelectedLotCompany = static_cast<std::uint8_t>(i);
    // Every other company loses its highlight. The cue plays only when i was not highlighted
    // already.
    for (int j = 0; j < kLotCompanies; ++j)
        if (j != i) HighlightLotCompany(s, j, false);
    if (!LotCompanyHighlighted(s, i)) {
        HighlightLotCompany(s, i, true);
        g.ui->PlayCue("Calc00");
    }
    UpdateLotPrices(g, i);
}

bool LotsFree(const GameState& s, int company) { return ReadCount(s.LotsAvailable[company]) > 0; }

bool WalletAboveLotPrice(const Game& g, int p) {
    const Money wallet = Wallet(g, p);
    return wallet > ReadMoney(g.s.LotBuyPrice);
}

bool CanOpenLotPurchase(Game& g) {
    GameState& s = g.s;
    if (!s.IsInGame(s.CurrentPlayer)) return false;
    // Before any company was pointed at, the prices are still empty: the
    // first company is selected so that the player sees what is bought.
    if (s.LotBuyPrice.Text().empty() && s.LotSalePrice.Text().empty()) SelectLotCompany(g, s.SelectedLotCompany);
    // Free lots are tested before the wallet. A buy price that is not an amount makes
    // WalletAboveLotPrice throw, and the catch below turns that into a refusal.
    if (!LotsFree(s, s.SelectedLotCompany)) return false;
    try {
        return WalletAboveLotPrice(g, s.CurrentPlayer);
    } catch (const RuleError& e) {
        Skip(g, "CanOpenLotPurchase", e.what());
        return false;
    }
}

bool CanOpenLotSale(const Game& g) {
    const GameState& s = g.s;
    return s.IsInGame(s.CurrentPlayer) && s.LotHoldings[s.SelectedLotCompany][s.CurrentPlayer] > 0;
}

bool BuyLots(Game& g, int p, int n, Money total) {
    GameState& s = g.s;
    if (ReadCount(s.LotsAvailable[s.SelectedLotCompany]) <= 0) return false;
    // A negative count takes nothing from the free lots.
    if (n < 0) n = 0;
    auto& held = s.LotHoldings[s.SelectedLotCompany][p];
    // The holding changes before the wallet step runs.
    held = static_cast<std::int16_t>(held + n);
    Step(g, "BuyLots", [&] { SetWallet(g, p, Wallet(g, p) - total, TextForm::Grouped); });
    AddFreeLots(s, -n);
    UpdateLotPrices(g, s.SelectedLotCompany);
    return true;
}

int SellLots(Game& g, int p, int n, Money unitPrice, std::optional<Money> total) {
    GameState& s = g.s;
    // Past 800, the quantity and the total are replaced whatever the dialog sent.
    if (n > 800) {
        g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, kSaleCapTitle, kSaleCapText);
        n = 500;
        total = SaturatingTimes(unitPrice, n);  // beyond an amount the payment below is skipped
    }
    auto& held = s.LotHoldings[s.SelectedLotCompany][p];
    held = static_cast<std::int16_t>(held - n);
    if (total) Step(g, "SellLots", [&] { SetWallet(g, p, Wallet(g, p) + *total, TextForm::Grouped); });
    // The sold lots go back to the free count of the selected company.
    AddFreeLots(s, n);
    UpdateLotPrices(g, s.SelectedLotCompany);
    return n;
}

}  // namespace korval
