/*
 * Adds up what a seat holds at the prices the board shows (wallet, fields, fund share, gold,
 * dollars, titles, lots and quotas) and takes off its promissory debt. Each value is read from a
 * field's text, and a text that does not parse counts as zero.
 */
#include "players/net_fortune.h"

namespace korval {

namespace {
double Read(const Field& f) {
    try {
        return ParseReal(f.text);
    } catch (const RuleError&) {
        // An unreadable field adds nothing rather than stopping the sum.
        return 0;
    }
}
}  // namespace

double NetFortune(const GameState& s, int p) {
    if (!s.IsInGame(p)) return 0;
    double total = Read(s.CarteiRa[p]) + Read(s.Op[p]) + Read(s.UoP[p]) + Read(s.FMoP[p]);
    for (int m = 1; m <= 3; ++m) total += Read(s.BiM[m][p]);
    std::string share = s.Label7[p].text;
    // The trailing "%" is removed before parsing; a share that still does not parse adds nothing.
    if (!share.empty() && share.back() == '%') share.pop_back();
    try {
        total += ParseReal(share) / 100 * s.FundCapital.ToDouble();
    } catch (const RuleError&) {
    }
    total += s.GoldGrams[p] * Read(s.LouRo) + s.DollarHoldings[p].ToDouble() * Read(s.LDoLaR) +
             s.TbkHoldings[p] * Read(s.LTBkS);
    // A lot is worth what the market asks for the first of a company's lots.
    for (int i = 0; i < 8; ++i) total += s.LotHoldings[i][p] * Read(s.Label13[i]) * 43;
    for (const auto& q : s.QuotaCompanies) total += q.quotas[p] * q.price.ToDouble();
    total -= s.PromissoryDebt[p].ToDouble();
    return total;
}

}  // namespace korval
