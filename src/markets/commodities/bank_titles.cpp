#include "markets/commodities/bank_titles.h"

#include <algorithm>
#include <limits>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

const char* const kCrashTitle = "KORVAL-III  Tradorium";
const char* const kCrashText =
    "Houve valoração negativa nos títulos do Banco Korval\n"
    "Para evitar um \"crash\" do sistema financeiro o Banco Korval confiscará todo o dinheiro aplicado em fundos "
    "sob sua administração, bem como lançará títulos de dívida no crédito dos participantes.";

// The three wallets together; 0 as soon as one of them shows a word (a seat
// not in play, a bankrupt one), as in every game of fewer than three.
Money WalletTotal(const Game& g) {
    const auto w1 = TryReadMoney(g.s.Wallet[1]), w2 = TryReadMoney(g.s.Wallet[2]), w3 = TryReadMoney(g.s.Wallet[3]);
    Money total;
    // A sum beyond what Money holds is a fault: skipped, and 0 too.
    if (w1 && w2 && w3) Step(g, "ValueBankTitles.WalletTotal", [&] { total = *w1 + *w2 + *w3; });
    return total;
}

// Prices are written to cents at every step, so each step reads the last.
void Scale(Game& g, BoardValue& price, double factor) {
    Step(g, "ValueBankTitles.ScalePrice", [&] { WriteReal(price, ReadMoney(price).ToDouble() * factor, TextForm::Grouped); });
}

void Shift(Game& g, BoardValue& price, Money by) {
    Step(g, "ValueBankTitles.ShiftPrice", [&] { Write(price, ReadMoney(price) + by, TextForm::Grouped); });
}

}  // namespace

void ValueBankTitles(Game& g) {
    GameState& s = g.s;
    float& rate = s.ScratchRate;  // the run's rate, in single precision

    const Money wallets = WalletTotal(g);
    rate = static_cast<float>(SaturatingSub(s.PreviousWalletTotal, wallets).ToDouble() / 150000 + 0.002);
    s.PreviousWalletTotal = wallets;

    const std::int64_t titles = std::int64_t{s.TbkHoldings[1]} + s.TbkHoldings[2] + s.TbkHoldings[3];
    rate = static_cast<float>(rate + static_cast<double>(titles - s.PreviousTbkTotal) / 30000);
    // Three holdings may pass what the total holds: it stops at its bounds.
    s.PreviousTbkTotal = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        titles, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    if (rate < -0.8f) {
        bool high = false;
        Step(g, "ValueBankTitles.CheckHighPrice", [&] { high = ReadMoney(s.TbkPrice) > Money::Whole(5); });
        if (high) {
            Scale(g, s.TbkPrice, 1.0 / 3);
            Scale(g, s.DollarPrice, 1.21);
        } else {
            Write(s.TbkPrice, Money::Whole(-1), TextForm::Grouped);
            rate = 0;
            Scale(g, s.DollarPrice, 1.38);
        }
    }
    if (rate >= 0.12f) {
        rate = 0.09f;
        Shift(g, s.DollarPrice, -Money::Of("0,05"));
    }
    if (rate <= -0.6f) {
        rate = -0.5f;
        Scale(g, s.DollarPrice, 1.018);
    }
    Step(g, "ValueBankTitles.MoveTbkPrice", [&] {
        const Money price = ReadMoney(s.TbkPrice);
        Write(s.TbkPrice, price + price * Money::FromReal(rate), TextForm::Grouped);
    });
    // The price never rests at a single cent.
    Step(g, "ValueBankTitles.AvoidOneCent", [&] {
        if (ReadMoney(s.TbkPrice) == Money::Of("0,01")) Write(s.TbkPrice, Money::Of("0,09"), TextForm::Grouped);
    });

    bool crashed = false;
    Step(g, "ValueBankTitles.CheckCrash", [&] { crashed = ReadMoney(s.TbkPrice) <= Money(); });
    if (crashed) BankTitleCrash(g);
}

void BankTitleCrash(Game& g) {
    GameState& s = g.s;
    g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, kCrashTitle, kCrashText);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        s.UltraFund[p].SetText("0");
        s.MercantilFund[p].SetText("0");
    }
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!s.IsInGame(p)) continue;
        Step(g, "BankTitleCrash.Charge", [&] { SetWallet(g, p, Wallet(g, p) - Money::Whole(5800), TextForm::Grouped); });
        Step(g, "BankTitleCrash.Divide", [&] {
            if (RoundHalfEven(Wallet(g, p).ToDouble()) >= 10000)
                SetWallet(g, p, FormatMoney(Wallet(g, p).ToDouble() / 37, TextForm::Grouped));
        });
        Step(g, "BankTitleCrash.Cap", [&] {
            if (Wallet(g, p) > Money::Whole(300000)) SetWallet(g, p, Money::Whole(38000), TextForm::GroupedTwoDigit);
        });
    }
    Write(s.TbkPrice, Money::Of("3,04"), TextForm::Grouped);
    s.CreditTitleCycle = 0;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) s.CreditTitleHoldings[p] = 0;
    s.FundCapital = Money::Whole(100000);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) s.FundShare[p].SetText("0%");
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (s.TbkHoldings[p] > 1) s.TbkHoldings[p] = 0;
    CloseCreditTitleWindow(s);
}

}  // namespace korval
