#include "turn/fortune.h"

#include <algorithm>

#include "bank/credit_lines.h"
#include "bank/credit_titles.h"
#include "bank/loan_collection.h"
#include "core/game_state.h"
#include "markets/shares/lots.h"
#include "turn/pregao.h"

namespace korval {

namespace {

// The Federal fund's rate as the history shows it, in percent per pregão.
Money FederalFundRate() { return Money::FromReal(kFederalFundGrowth * 100); }

// A cell that does not hold an amount is worth nothing.
Money AmountOf(const BoardValue& v) { return TryReadMoney(v).value_or(Money()); }

// A percent text ("4,39%"), in percent; nothing when it holds none.
Money PercentOf(const BoardValue& v) { return TryReadPercent(v).value_or(Money()); }

// A whole count as the leading-number parse reads it; plain digits, the form
// free lots and the pregão number are written in, are read at once.
double CountOf(const BoardValue& v) {
    const std::string& t = v.Text();
    if (t.empty() || t.size() > 9) return ReadCount(v);
    int n = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return ReadCount(v);
        n = n * 10 + (c - '0');
    }
    return n;
}

// The prices every player's holdings are valued at.
struct Prices {
    std::array<double, kLotCompanies> freeLots{};
    std::array<Money, kLotCompanies> lotSale{};
    std::array<Money, kQuotaCompanies> quota{};
    Money gold, dollar, tbk;
};

Prices PricesOf(const GameState& s) {
    Prices pr;
    for (int i = 0; i < kLotCompanies; ++i) {
        pr.freeLots[i] = CountOf(s.LotsAvailable[i]);
        const auto rate = TryReadReal(s.DividendRate[i]);
        if (!rate) continue;
        try {
            pr.lotSale[i] = LotSalePrice(*rate, pr.freeLots[i]);
        } catch (const OverflowError&) {
            // A price beyond Money values the lots at nothing, as a word would.
        }
    }
    for (int i = 0; i < kQuotaCompanies; ++i) pr.quota[i] = s.QuotaCompanies[i].price;
    // The highlighted company trades at the price the board shows, which a
    // clamp may have left apart from its table price.
    if (s.FeaturedQuotaCompany.Text().size() > 2) {
        if (const auto shown = TryReadMoney(s.FeaturedQuotaPrice)) pr.quota[s.SelectedQuotaCompany % kQuotaCompanies] = *shown;
    }
    pr.gold = AmountOf(s.GoldPrice);
    pr.dollar = AmountOf(s.DollarPrice);
    pr.tbk = AmountOf(s.TbkPrice);
    return pr;
}

// Every holding is valued, however large: beyond what Money holds a value
// stops at its largest or smallest amount rather than fail.
PlayerFortune Value(const GameState& s, int p, const Prices& pr) {
    PlayerFortune f;
    if (!s.IsInGame(p)) return f;
    f.wallet = AmountOf(s.Wallet[p]);
    MoneyTotal lots, quotas;
    for (int i = 0; i < kLotCompanies; ++i) lots += SaturatingTimes(pr.lotSale[i], s.LotHoldings[i][p]);
    for (int i = 0; i < kQuotaCompanies; ++i) quotas += SaturatingTimes(pr.quota[i], s.QuotaCompanies[i].quotas[p]);
    f.lots = lots.Saturated();
    f.quotas = quotas.Saturated();
    f.federalFund = AmountOf(s.FederalFund[p]);
    f.ultraFund = AmountOf(s.UltraFund[p]);
    f.mercantilFund = AmountOf(s.MercantilFund[p]);
    f.funcap = SaturatingFromReal(PercentOf(s.FundShare[p]).ToDouble() / 100 * s.FundCapital.ToDouble());
    for (int m = 1; m <= kWorldMarkets; ++m) f.worldMarkets[m - 1] = AmountOf(s.WorldMarketHoldings[m][p]);
    f.gold = SaturatingTimes(pr.gold, s.GoldGrams[p]);
    f.dollars = SaturatingMul(s.DollarHoldings[p], pr.dollar);
    const Loan& loan = s.Loans[p];
    const bool heldBack = LoanRunning(s, p) && loan.creditLine == kCredInvest;
    f.tbks = SaturatingTimes(pr.tbk, static_cast<std::int64_t>(s.TbkHoldings[p]) + (heldBack ? loan.blockedTbks : 0));
    f.creditTitles = CreditTitlePaymentsDue(s, p);
    f.debentures = DebentureRedemptionDue(s, p);
    f.loansLent = LoanRepaymentsDue(s, p);
    f.loansOwed = LoanPaymentsDue(s, p);
    if (s.PromissoryDebt[p] > Money()) f.promissoryDebt = SaturatingAdd(s.PromissoryDebt[p], kPromissoryCharge);
    MoneyTotal net;
    for (const Money m : {f.wallet, f.lots, f.quotas, f.federalFund, f.ultraFund, f.mercantilFund, f.funcap,
                          f.worldMarkets[0], f.worldMarkets[1], f.worldMarkets[2], f.gold, f.dollars, f.tbks,
                          f.creditTitles, f.debentures, f.loansLent})
        net += m;
    net -= f.loansOwed;
    net -= f.promissoryDebt;
    f.netFortune = net.Saturated();
    return f;
}

}  // namespace

PlayerFortune FortuneOf(const GameState& s, int p) { return Value(s, p, PricesOf(s)); }

Money NetFortune(const GameState& s, int p) { return FortuneOf(s, p).netFortune; }

HistoryRow MakeHistoryRow(const GameState& s) {
    HistoryRow row;
    row.pregao = static_cast<std::int32_t>(std::clamp(CountOf(s.PregaoCounter), -2147483648.0, 2147483647.0));
    const Prices pr = PricesOf(s);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (s.IsInGame(p)) row.inGame = static_cast<std::uint8_t>(row.inGame | (1 << (p - 1)));
        row.Player(p) = Value(s, p, pr);
    }
    row.quotaPrices = pr.quota;
    for (int i = 0; i < kLotCompanies; ++i) {
        row.dividendRates[i] = AmountOf(s.DividendRate[i]);
        row.lotsAvailable[i] = static_cast<std::int16_t>(std::clamp(pr.freeLots[i], -32768.0, 32767.0));
    }
    row.goldPrice = pr.gold;
    row.dollarPrice = pr.dollar;
    row.tbkPrice = pr.tbk;
    for (int m = 1; m <= kWorldMarkets; ++m) row.worldIndexes[m - 1] = AmountOf(s.WorldIndex[m]);
    row.fundRates = {FederalFundRate(), PercentOf(s.UopRate), PercentOf(s.FmopRate)};
    return row;
}

void RecordHistory(GameState& s) { s.History.push_back(MakeHistoryRow(s)); }

const HistoryRow* HistoryOf(const GameState& s, int pregao) {
    const auto& h = s.History;
    // Rows follow the pregões one by one: look where it should be first.
    const auto guess = static_cast<std::size_t>(pregao - (h.empty() ? 0 : h.front().pregao));
    if (guess < h.size() && h[guess].pregao == pregao) return &h[guess];
    for (const HistoryRow& row : h)
        if (row.pregao == pregao) return &row;
    return nullptr;
}

std::vector<Standing> Standings(const GameState& s) {
    std::vector<Standing> out;
    if (s.History.empty()) return out;
    const HistoryRow& last = s.History.back();
    const HistoryRow* before = s.History.size() > 1 ? &s.History[s.History.size() - 2] : nullptr;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!last.InGame(p)) continue;
        Standing st{p, last.Player(p).netFortune, Money(), false};
        if (before && before->InGame(p)) st.change = SaturatingSub(st.netFortune, before->Player(p).netFortune);
        out.push_back(st);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Standing& a, const Standing& b) { return a.netFortune > b.netFortune; });
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (!last.InGame(p) && s.History.front().InGame(p)) out.push_back({p, Money(), Money(), true});
    return out;
}

}  // namespace korval
