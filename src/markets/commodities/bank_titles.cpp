#include "markets/commodities/bank_titles.h"

#include "core/game.h"

namespace korval {

namespace {

const char* const kCrashTitle = "KORVAL-III  Tradorium";
const char* const kCrashText =
    "Houve valoração negativa nos títulos do Banco Korval\n"
    "Para evitar um \"crash\" do sistema financeiro o Banco Korval confiscará todo o dinheiro aplicado em fundos "
    "sob sua administração, bem como lançará títulos de dívida no crédito dos participantes.";

// The three wallets together; 0 as soon as one of them shows a word (a seat
// not in play, a bankrupt one).
Money WalletTotal(const Game& g) {
    try {
        return Wallet(g, 1) + Wallet(g, 2) + Wallet(g, 3);
    } catch (const RuleError&) {
        return Money();
    }
}

// Prices are written to cents at every step, so each step reads the last.
void Scale(Field& price, double factor) {
    Try([&] { WriteReal(price, ReadMoney(price).ToDouble() * factor, TextForm::Grouped); });
}

void Shift(Field& price, Money by) {
    Try([&] { Write(price, ReadMoney(price) + by, TextForm::Grouped); });
}

}  // namespace

void ValueBankTitles(Game& g) {
    GameState& s = g.s;
    float& rate = s.ScratchRate;  // the run's rate, in single precision

    const Money wallets = WalletTotal(g);
    rate = static_cast<float>((s.PreviousWalletTotal - wallets).ToDouble() / 150000 + 0.002);
    s.PreviousWalletTotal = wallets;

    const std::int64_t titles = std::int64_t{s.TbkHoldings[1]} + s.TbkHoldings[2] + s.TbkHoldings[3];
    rate = static_cast<float>(rate + static_cast<double>(titles - s.PreviousTbkTotal) / 30000);
    s.PreviousTbkTotal = static_cast<std::int32_t>(titles);

    if (rate < -0.8f) {
        bool high = false;
        Try([&] { high = ReadMoney(s.LTBkS) > Money::Whole(5); });
        if (high) {
            Scale(s.LTBkS, 1.0 / 3);
            Scale(s.LDoLaR, 1.21);
        } else {
            Write(s.LTBkS, Money::Whole(-1), TextForm::Grouped);
            rate = 0;
            Scale(s.LDoLaR, 1.38);
        }
    }
    if (rate >= 0.12f) {
        rate = 0.09f;
        Shift(s.LDoLaR, -Money::FromRaw(500));
    }
    if (rate <= -0.6f) {
        rate = -0.5f;
        Scale(s.LDoLaR, 1.018);
    }
    Try([&] {
        const Money price = ReadMoney(s.LTBkS);
        Write(s.LTBkS, price + price * Money::FromReal(rate), TextForm::Grouped);
    });
    // The price never rests at a single cent.
    Try([&] {
        if (ReadMoney(s.LTBkS) == Money::FromRaw(100)) Write(s.LTBkS, Money::FromRaw(900), TextForm::Grouped);
    });

    bool crashed = false;
    Try([&] { crashed = ReadMoney(s.LTBkS) <= Money(); });
    if (crashed) BankTitleCrash(g);
}

void BankTitleCrash(Game& g) {
    GameState& s = g.s;
    g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, kCrashTitle, kCrashText);
    for (int p = 1; p <= 3; ++p) {
        s.UoP[p].text = "0";
        s.FMoP[p].text = "0";
    }
    for (int p = 1; p <= 3; ++p) {
        if (!s.IsInGame(p)) continue;
        Try([&] { SetWallet(g, p, Wallet(g, p) - Money::Whole(5800), TextForm::Grouped); });
        Try([&] {
            if (RoundHalfEven(Wallet(g, p).ToDouble()) >= 10000)
                SetWallet(g, p, FormatMoney(Wallet(g, p).ToDouble() / 37, TextForm::Grouped));
        });
        Try([&] {
            if (Wallet(g, p) > Money::Whole(300000)) SetWallet(g, p, Money::Whole(38000), TextForm::GroupedTwoDigit);
        });
    }
    Write(s.LTBkS, Money::FromRaw(30400), TextForm::Grouped);
    s.CreditTitleCycle = 0;
    for (int p = 1; p <= 3; ++p) s.CreditTitleHoldings[p] = 0;
    s.FundCapital = Money::Whole(100000);
    for (int p = 1; p <= 3; ++p) s.Label7[p].text = "0%";
    for (int p = 1; p <= 3; ++p)
        if (s.TbkHoldings[p] > 1) s.TbkHoldings[p] = 0;
    s.LTCrediT.back = colors::Olive;
    s.LTCrediT.pointer = Pointer::Default;
}

}  // namespace korval
