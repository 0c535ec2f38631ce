/*
 * Runs two timed investment offers. Credit titles follow a cycle counter: at cycle 20 the offer
 * opens and holdings reset, and at 21 the counter drops back to 0 and the window closes. Every
 * cycle, each holder is paid one twentieth of what is owed, which is 1.5 times the amount paid.
 * Debentures are drawn with a random term, price and rate. A running issue counts its term down
 * and, on reaching zero, redeems its units at the drawn value, while each cycle can also open a
 * new offer by a 1-in-25 draw.
 */
#include "bank/credit_titles.h"

#include <algorithm>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

constexpr int kCreditTitleOpening = 20;  // the cycle count at which the offer opens
constexpr int kCreditTitleParts = 20;
constexpr Money kCreditTitleReturn = Money::Of("1,5");  // 1.5 x the amount bought
constexpr int kDebentureOfferDraw = 18;                  // one draw in 25 opens an offer

// Plays the cue and shows the form modally only while the offer is open; otherwise it does
// nothing.
void ShowOffer(Game& g, bool open, const char* form) {
    if (!open) return;
    g.ui->PlayCue("Calc12");
    g.ui->ShowModal(form);
}

void OpenCreditTitleOffer(GameState& s) {
    OpenCreditTitleWindow(s);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) s.CreditTitleHoldings[p] = 0;
}

void CloseCreditTitleOffer(GameState& s) {
    s.CreditTitleCycle = 0;
    CloseCreditTitleWindow(s);
}

// The holders are paid and the issue ends; units are cleared even when a
// wallet cannot be paid, so that they never count in a later issue.
void RedeemDebentures(Game& g) {
    DebentureIssueRecord& d = g.s.DebentureIssue;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (d.debentureUnits[p] <= 0) continue;
        Step(g, "RedeemDebentures", [&] {
            // The amount due is units times redemption value: 3 units at 1980 pay 5940.
            const Money due = Money::Whole(d.debentureUnits[p]) * d.redemptionValue;
            SetWallet(g, p, Wallet(g, p) + due, TextForm::PlainMoney);
        });
        d.debentureUnits[p] = 0;
    }
    // With units and value both cleared, DebentureRedemptionDue reports nothing for the ended
    // issue.
    d.redemptionValue = Money();
    CloseDebentureWindow(g.s);
}

}  // namespace

// Counts down to cycle 20, so cycle 15 gives 5; from 20 on it stays at 1.
int PregoesUntilCreditTitleOffer(const GameState& s) {
    return s.CreditTitleCycle < kCreditTitleOpening ? kCreditTitleOpening - s.CreditTitleCycle : 1;
}

void OpenCreditTitles(Game& g) { ShowOffer(g, CreditTitlesOnSale(g.s), "FTCreDiT"); }

void OpenDebentures(Game& g) { ShowOffer(g, DebentureOfferOpen(g.s), "FDebenTuRe"); }

// A player already holding titles in this issue may not buy again, and buying needs at least 1 in
// the wallet.
bool MayBuyCreditTitles(const Game& g, int p) {
    if (!g.s.IsInGame(p) || g.s.CreditTitleHoldings[p] > 0) return false;
    try {
        return Wallet(g, p) >= Money::Whole(1);
    } catch (const RuleError& e) {
        Skip(g, "MayBuyCreditTitles", e.what());
        return false;
    }
}

void BuyCreditTitles(Game& g, const PerPlayer<Money>& amounts) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        // Negative amounts count as zero, and the step still runs for such a player.
        const Money amount = std::max(amounts[p], Money());
        // Titles are owed only once they are paid for.
        Step(g, "BuyCreditTitles", [&] {
            SetWallet(g, p, Wallet(g, p) - amount, TextForm::Grouped);
            // Owed is 1.5 times what was paid: 1000 bought owes 1500, repaid at 75 a cycle. The
            // holding is kept as a float.
            const Money owed = amount * kCreditTitleReturn;
            g.s.CreditTitleHoldings[p] = static_cast<float>(g.s.CreditTitleHoldings[p] + owed.ToDouble());
        });
    }
}

DebentureTerms DrawDebentureTerms(Game& g) {
    DebentureTerms t;
    // For draws in [0, 1): the term is 10..34 lances and the unit price 300..3400 in steps of 100.
    // The rate in percent is 10..39 plus twice the term. For example, term 20, price 1200 and a
    // rate of 5 + 10 + 40 = 55% give a redemption of 1200 + 660 = 1860.
    t.term = static_cast<int>(IntPart(25 * g.Rnd())) + 10;
    t.unitPrice = Money::Whole((IntPart(32 * g.Rnd()) + 3) * 100);
    t.rate = static_cast<float>(IntPart(30 * g.Rnd()) + 10 + 2 * t.term) / 100.0f;
    t.redemption = t.unitPrice + t.unitPrice * Money::FromReal(t.rate);
    return t;
}

bool MayBuyDebentures(const Game& g, int p, Money unitPrice) {
    try {
        return Wallet(g, p) >= unitPrice;
    } catch (const RuleError& e) {
        Skip(g, "MayBuyDebentures", e.what());
        return false;
    }
}

bool BuyDebentures(Game& g, const DebentureSubscription& d) {
    // Counts are indexed by player with index 0 unused, hence begin() + 1. With no buyer, nothing
    // is recorded and the call returns false.
    const bool anyone = std::any_of(d.counts.begin() + 1, d.counts.end(), [](std::int64_t n) { return n > 0; });
    if (!anyone) return false;
    DebentureIssueRecord& issue = g.s.DebentureIssue;
    // The term is set before the purchases, the redemption value after them, and the issue is
    // marked running last.
    issue.debentureTerm = ToByte(d.term);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (d.counts[p] <= 0) continue;
        // Debentures are held only once they are paid for.
        Step(g, "BuyDebentures", [&] {
            const std::int16_t units = ToInt16(static_cast<double>(d.counts[p]));
            SetWallet(g, p, Wallet(g, p) - d.totals[p], TextForm::Grouped);
            issue.debentureUnits[p] = units;
        });
    }
    issue.redemptionValue = d.redemption;
    MarkDebentureIssueRunning(g.s);
    return true;
}

void GiveUpDebentureOffer(Game& g) { CloseDebentureWindow(g.s); }

// The counter moves first. So the opening at 20 clears holdings before the payout loop, and
// nothing is paid at that cycle. The closing at 21 resets the counter to 0, and cycles 0..19 pay
// one part each, twenty parts in all.
void RunCreditTitleCycle(Game& g) {
    GameState& s = g.s;
    ++s.CreditTitleCycle;
    if (s.CreditTitleCycle == kCreditTitleOpening) OpenCreditTitleOffer(s);
    if (s.CreditTitleCycle == kCreditTitleOpening + 1) CloseCreditTitleOffer(s);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (s.CreditTitleHoldings[p] <= 0) continue;
        Step(g, "RunCreditTitleCycle", [&] {
            const Money part = Money::FromReal(static_cast<double>(s.CreditTitleHoldings[p]) / kCreditTitleParts);
            SetWallet(g, p, Wallet(g, p) + part, TextForm::PlainMoney);
        });
    }
}

void RunDebentureCycle(Game& g) {
    DebentureIssueRecord& issue = g.s.DebentureIssue;
    // While a running issue's term stays above zero, the cycle ends with no offer draw. The cycle
    // it reaches zero redeems the issue and then draws for a new offer.
    if (issue.debentureTerm > 0) {
        --issue.debentureTerm;
        if (issue.debentureTerm > 0) return;
        RedeemDebentures(g);
    }
    // With no issue running, the draw happens every cycle.
    if (IntPart(25 * g.Rnd()) == kDebentureOfferDraw)
        OpenDebentureOffer(g.s);
    else
        CloseDebentureWindow(g.s);  // an offer nobody took closes
}

Money CreditTitlePaymentsDue(const GameState& s, int p) {
    if (s.CreditTitleHoldings[p] <= 0) return Money();
    // Bought while the offer stands (cycle 20), paid at cycles 0..19 of the
    // next round, one part per pregão.
    const int cycle = s.CreditTitleCycle;
    // Parts still to come: 20 while the offer stands; at a cycle c below 20 it is 19 − c, since
    // that cycle's part is already paid. Cycle 0 leaves 19, and cycle 19 leaves none.
    const int left = cycle >= kCreditTitleOpening ? kCreditTitleParts : std::max(0, kCreditTitleParts - 1 - cycle);
    const Money part = SaturatingFromReal(static_cast<double>(s.CreditTitleHoldings[p]) / kCreditTitleParts);
    return SaturatingTimes(part, left);
}

Money DebentureRedemptionDue(const GameState& s, int p) {
    const DebentureIssueRecord& issue = s.DebentureIssue;
    // Due only while the term still runs, and it is the whole redemption of the player's units,
    // not one part of it.
    if (issue.debentureTerm == 0 || issue.debentureUnits[p] <= 0) return Money();
    return SaturatingTimes(issue.redemptionValue, issue.debentureUnits[p]);
}

}  // namespace korval
