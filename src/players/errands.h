// What every personality reads off the board and the errands they share:
// each errand is the row of events a person would make for it.
#pragma once

#include <optional>
#include <string>

#include "players/personality.h"

namespace korval {

// --- reading the board ---
std::optional<Money> WalletOf(const Screen& screen, int seat);  // nothing once bankrupt or absent
long PregaoShown(const Screen& screen);
bool InGame(const Screen& screen, int seat);
// The pregão of the next automatic profit remittance after `pregao`, by the
// level's rule every player knows; nothing on the apprentice level.
std::optional<long> NextRemittance(int level, long pregao);
// The amount each remittance takes at `level`, at today's dollar.
Money RemittanceDue(const Screen& screen, int level);
bool InsuranceOffered(int level);
// A participation in the FUNCAP as shown ("9,09%" gives 9.09).
double FundSharePercent(const Screen& screen, int seat);
// Lots still free of company i.
long FreeLots(const Screen& screen, int company);

// --- errands ---
// Buys lots of `company`, as many as `budget` pays at the price the
// purchase window shows (at most `most`).
// `bought` (when given) counts the lots bought.
Errand BuyLotsErrand(int company, Money budget, long most = 9999, long* bought = nullptr);
// Applies or redeems whole thousands in the FUNCAP.
Errand FundErrand(bool apply, long thousands);
// Buys the silver or the gold policy.
Errand PolicyErrand(bool gold);
// Buys bank titles for at most `budget`.
Errand TbkErrand(Money budget);
// Issues a promissory note of `amount` whole korvals against the titles.
Errand NoteErrand(long amount);
// Accepts the black market's offer.
Errand BlackMarketErrand();
// Ends the game with the exit picture.
Errand EndGameErrand();
// Looks at the holdings table and closes it.
Errand HoldingsErrand(std::function<void(const Screen&)> look);

}  // namespace korval
