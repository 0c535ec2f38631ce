/*
 * Runs the bank's capital fund: whole thousands move between wallets and FundCapital. Each
 * player's share is kept as percent text, and every calculation parses it back with
 * FundParticipation. An application changes only the applicant's share. A redemption rewrites
 * every share together and may end in FundCollapse, which resets the capital and revalues the bank
 * titles.
 */
#include "markets/shares/capital_fund.h"

#include <algorithm>

#include "core/game.h"
#include "markets/commodities/bank_titles.h"

namespace korval {

namespace {

const Money kThousand = Money::Whole(1000);

// The capital as the dialog shows it: written to cents and read back.
Money ShownCapital(const GameState& s) { return ParseMoney(FormatMoney(s.FundCapital, TextForm::Grouped)); }

Money Thousands(int n) { return Money::Whole(static_cast<std::int64_t>(n) * 1000); }

}  // namespace

double FundParticipation(const std::string& shareText) {
    // Drops the last character, the percent sign: "12.5%" reads 12.5 and gives 0.125. An empty
    // text is parsed as it is.
    return ParseReal(shareText.substr(0, shareText.empty() ? 0 : shareText.size() - 1)) / 100;
}

bool MayApplyToFund(const Game& g, int p) { return Wallet(g, p) > kThousand; }

bool MayRedeemFromFund(const Game& g, int p) { return FundParticipation(g.s.FundShare[p].Text()) > 0; }

FundMove ApplyToFund(Game& g, int p, int thousands) {
    GameState& s = g.s;
    const Money wallet = Wallet(g, p);
    if (wallet < kThousand) return {};
    int n = std::max(thousands, 0);  // a negative entry would drain the fund
    if (Thousands(n) > wallet) n = ToInt32(wallet.ToDouble() / 1000);
    const Money capital = ShownCapital(s);
    const double total = capital.ToDouble() + n * 1000.0;
    // The new money is measured against the enlarged capital: capital 9,000 with n 1 adds
    // 1000/10000, which is 0.1, to the old fraction.
    const double share = FundParticipation(s.FundShare[p].Text()) + n * 1000.0 / total;
    const Money newCapital = ParseMoney(FormatMoney(capital + Thousands(n), TextForm::Grouped));

    SetWallet(g, p, wallet - Thousands(n), TextForm::Grouped);
    WriteReal(s.FundShare[p], share, TextForm::Percent);
    s.FundCapital = newCapital;
    return {true, n};
}

FundMove RedeemFromFund(Game& g, int p, int thousands) {
    GameState& s = g.s;
    double share = FundParticipation(s.FundShare[p].Text());
    if (share == 0) return {};
    const Money capital = ShownCapital(s);
    int n = std::max(thousands, 0);
    const double held = capital.ToDouble() * share;
    // The cap is the share's worth at the shown capital: 0.25 of 20,000 allows at most 5 thousand.
    if (n * 1000.0 > held) n = ToInt32(held / 1000);
    // The fraction taken off is measured against the capital before the redemption.
    share -= n * 1000.0 / capital.ToDouble();
    if (share < 0) share = 0;
    const Money wallet = Wallet(g, p);
    const Money newCapital = ParseMoney(FormatMoney(capital - Thousands(n), TextForm::Grouped));

    // Shown with one decimal, unlike an application; a share now worth less
    // than 1000 korvals is written off.
    PerPlayer<std::string> shares;
    for (int i = kFirstPlayer; i <= kLastPlayer; ++i) {
        shares[i] = i == p ? FormatMoney(share, TextForm::PercentOneDecimal) : s.FundShare[i].Text();
        // The write-off applies to every player, the redeeming one included, and it is measured
        // against the reduced capital.
        if (newCapital.ToDouble() * FundParticipation(shares[i]) < 1000) shares[i] = FormatMoney(0.0, TextForm::Percent);
    }

    SetWallet(g, p, wallet + Thousands(n), TextForm::Grouped);
    for (int i = kFirstPlayer; i <= kLastPlayer; ++i) s.FundShare[i].SetText(shares[i]);
    s.FundCapital = newCapital;
    // Runs after the shares and capital are written, so the collapse's capital is the one that
    // stays.
    if (s.FundCapital < kThousand) FundCollapse(g);
    return {true, n};
}

void FundCollapse(Game& g) {
    g.s.FundCapital = Money::Whole(50000);
    g.s.TbkPrice.SetText("-5");
    ValueBankTitles(g);
}

}  // namespace korval
