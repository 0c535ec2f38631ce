// The Banco Korval's two occasional offers to every player at once: credit
// titles, sold for one pregão in every 21 and paid back with 50 % in twenty
// parts, and debenture issues, opened by chance and redeemed in one lump.
#pragma once

#include <cstdint>

#include "core/game_state.h"
#include "core/money.h"

namespace korval {
struct Game;

inline constexpr Money kCreditTitleLimit = Money::Whole(85000);
inline constexpr std::int64_t kDebentureCountLimit = 30000;

// The board's labels open their windows (with the cue Calc12) only while
// their offer stands.
void OpenCreditTitles(Game& g);
// Pregões until the credit titles go on sale again (1 while the offer is closing).
int PregoesUntilCreditTitleOffer(const GameState& s);
void OpenDebentures(Game& g);

// A player may buy credit titles once per offer: in the game, with at least
// 1 in the wallet and none bought yet.
bool MayBuyCreditTitles(const Game& g, int p);

// Each player pays the amount (index 1..3) and is owed it plus 50 %. A
// negative amount counts as nothing bought.
void BuyCreditTitles(Game& g, const PerPlayer<Money>& amounts);

// The terms of a debenture issue as its window draws them.
struct DebentureTerms {
    int term = 0;       // pregões until redemption, 10..34
    Money unitPrice;    // 300..3400 in steps of 100
    float rate = 0;     // total interest, 0.30..1.07
    Money redemption;   // paid per debenture at the end of the term
};
DebentureTerms DrawDebentureTerms(Game& g);

// A player may subscribe when the wallet pays for one debenture.
bool MayBuyDebentures(const Game& g, int p, Money unitPrice);

struct DebentureSubscription {
    int term = 0;
    Money redemption;
    PerPlayer<std::int64_t> counts{};  // whole debentures asked for
    PerPlayer<Money> totals{};         // what each player pays
};
// Starts the issue for the players who asked for some; false (and nothing
// done) when nobody did.
bool BuyDebentures(Game& g, const DebentureSubscription& d);
// "Cancel" gives the offer up for every player.
void GiveUpDebentureOffer(Game& g);

// The per-pregão steps.
void RunCreditTitleCycle(Game& g);
void RunDebentureCycle(Game& g);

// What the bank will still pay player p: the credit-title parts left in this
// cycle and the redemption of the running debenture issue. Valuations: beyond
// what Money holds they stop at its largest amount.
Money CreditTitlePaymentsDue(const GameState& s, int p);
Money DebentureRedemptionDue(const GameState& s, int p);
}  // namespace korval
