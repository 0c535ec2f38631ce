#include "bank/credit_titles.h"

#include <algorithm>

#include "core/game.h"

namespace korval {

namespace {

constexpr int kCreditTitleOpening = 20;  // the cycle count at which the offer opens
constexpr int kCreditTitleParts = 20;
constexpr Money kCreditTitleReturn = Money::FromRaw(15000);  // 1.5 x the amount bought
constexpr int kDebentureOfferDraw = 18;                  // one draw in 25 opens an offer

void ShowOffer(Game& g, const Field& label, const char* form) {
    if (label.back != colors::PaleYellow) return;
    g.ui->PlayCue("Calc12");
    g.ui->ShowModal(form);
}

void OpenCreditTitleOffer(GameState& s) {
    s.LTCrediT.back = colors::PaleYellow;
    s.LTCrediT.pointer = Pointer::Hand;
    for (int p = 1; p <= 3; ++p) s.CreditTitleHoldings[p] = 0;
}

void CloseCreditTitleOffer(GameState& s) {
    s.CreditTitleCycle = 0;
    s.LTCrediT.back = colors::Olive;
    s.LTCrediT.pointer = Pointer::Default;
}

// The holders are paid and the issue ends; units are cleared even when a
// wallet cannot be paid, so that they never count in a later issue.
void RedeemDebentures(Game& g) {
    DebentureIssueRecord& d = g.s.DebentureIssue;
    for (int p = 1; p <= 3; ++p) {
        if (d.debentureUnits[p] <= 0) continue;
        const Money due = Money::Whole(d.debentureUnits[p]) * d.redemptionValue;
        Try([&] { SetWallet(g, p, Wallet(g, p) + due, TextForm::PlainMoney); });
        d.debentureUnits[p] = 0;
    }
    d.redemptionValue = Money();
    g.s.LDeBentuRe.back = colors::Olive;
}

}  // namespace

void OpenCreditTitles(Game& g) { ShowOffer(g, g.s.LTCrediT, "FTCreDiT"); }

void OpenDebentures(Game& g) { ShowOffer(g, g.s.LDeBentuRe, "FDebenTuRe"); }

bool MayBuyCreditTitles(const Game& g, int p) {
    if (!g.s.IsInGame(p) || g.s.CreditTitleHoldings[p] > 0) return false;
    try {
        return Wallet(g, p) >= Money::Whole(1);
    } catch (const RuleError&) {
        return false;
    }
}

void BuyCreditTitles(Game& g, const PerPlayer<Money>& amounts) {
    for (int p = 1; p <= 3; ++p) {
        const Money amount = std::max(amounts[p], Money());
        // Titles are owed only once they are paid for.
        Try([&] {
            SetWallet(g, p, Wallet(g, p) - amount, TextForm::Grouped);
            const Money owed = amount * kCreditTitleReturn;
            g.s.CreditTitleHoldings[p] = static_cast<float>(g.s.CreditTitleHoldings[p] + owed.ToDouble());
        });
    }
}

DebentureTerms DrawDebentureTerms(Game& g) {
    DebentureTerms t;
    t.term = static_cast<int>(IntPart(25 * g.Rnd())) + 10;
    t.unitPrice = Money::Whole((IntPart(32 * g.Rnd()) + 3) * 100);
    t.rate = static_cast<float>(IntPart(30 * g.Rnd()) + 10 + 2 * t.term) / 100.0f;
    t.redemption = t.unitPrice + t.unitPrice * Money::FromReal(t.rate);
    return t;
}

bool MayBuyDebentures(const Game& g, int p, Money unitPrice) {
    try {
        return Wallet(g, p) >= unitPrice;
    } catch (const RuleError&) {
        return false;
    }
}

bool BuyDebentures(Game& g, const DebentureSubscription& d) {
    const bool anyone = std::any_of(d.counts.begin() + 1, d.counts.end(), [](std::int64_t n) { return n > 0; });
    if (!anyone) return false;
    DebentureIssueRecord& issue = g.s.DebentureIssue;
    issue.debentureTerm = ToByte(d.term);
    for (int p = 1; p <= 3; ++p) {
        if (d.counts[p] <= 0) continue;
        // Debentures are held only once they are paid for.
        Try([&] {
            const std::int16_t units = ToInt16(static_cast<double>(d.counts[p]));
            SetWallet(g, p, Wallet(g, p) - d.totals[p], TextForm::Grouped);
            issue.debentureUnits[p] = units;
        });
    }
    issue.redemptionValue = d.redemption;
    g.s.LDeBentuRe.back = colors::LightBlue;
    return true;
}

void GiveUpDebentureOffer(Game& g) { g.s.LDeBentuRe.back = colors::Olive; }

void RunCreditTitleCycle(Game& g) {
    GameState& s = g.s;
    ++s.CreditTitleCycle;
    if (s.CreditTitleCycle == kCreditTitleOpening) OpenCreditTitleOffer(s);
    if (s.CreditTitleCycle == kCreditTitleOpening + 1) CloseCreditTitleOffer(s);
    for (int p = 1; p <= 3; ++p) {
        if (s.CreditTitleHoldings[p] <= 0) continue;
        Try([&] {
            const Money part = Money::FromReal(static_cast<double>(s.CreditTitleHoldings[p]) / kCreditTitleParts);
            SetWallet(g, p, Wallet(g, p) + part, TextForm::PlainMoney);
        });
    }
}

void RunDebentureCycle(Game& g) {
    DebentureIssueRecord& issue = g.s.DebentureIssue;
    if (issue.debentureTerm > 0) {
        --issue.debentureTerm;
        if (issue.debentureTerm > 0) return;
        RedeemDebentures(g);
    }
    Field& label = g.s.LDeBentuRe;
    if (IntPart(25 * g.Rnd()) == kDebentureOfferDraw) {
        label.back = colors::PaleYellow;
    } else if (label.back != colors::Olive) {
        label.back = colors::Olive;  // an offer nobody took closes
    }
}

Money CreditTitlePaymentsDue(const GameState& s, int p) {
    if (s.CreditTitleHoldings[p] <= 0) return Money();
    // Bought while the offer stands (cycle 20), paid at cycles 0..19 of the
    // next round, one part per pregão.
    const int cycle = s.CreditTitleCycle;
    const int left = cycle >= kCreditTitleOpening ? kCreditTitleParts : std::max(0, kCreditTitleParts - 1 - cycle);
    const Money part = Money::FromReal(static_cast<double>(s.CreditTitleHoldings[p]) / kCreditTitleParts);
    return Money::FromRaw(part.Raw() * left);
}

Money DebentureRedemptionDue(const GameState& s, int p) {
    const DebentureIssueRecord& issue = s.DebentureIssue;
    if (issue.debentureTerm == 0 || issue.debentureUnits[p] <= 0) return Money();
    return Money::FromRaw(issue.redemptionValue.Raw() * issue.debentureUnits[p]);
}

}  // namespace korval
