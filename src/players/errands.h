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
// The amount each automatic remittance takes at `level`, at the dollar the
// board shows.
Money RemittanceAmountShown(const Screen& screen, int level);
// A participation in the FUNCAP as shown ("9,09%" gives 9.09).
double FundSharePercent(const Screen& screen, int seat);
// Lots still free of company i.
long FreeLots(const Screen& screen, int company);
// The lot company with the most lots still free (the first of equals).
int MostFreeCompany(const Screen& screen);
// True while the seat's "Dv" cell shows a loan outstanding.
bool HasLoan(const Screen& screen, int seat);
// Quotas `seat` holds of the company on the ticker (its cells' colour).
long QuotasShown(const Screen& screen, int seat);
// Whole grams of gold that `korvals` buy at the board's price.
long GramsFor(const Screen& screen, long korvals);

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
// Buys `grams` of gold, typed digit by digit as the gold window takes them
// (the window itself cuts them to what the wallet pays).
Errand GoldErrand(long grams);
// Signs a loan of `amount` on the credit line of the bank window's button
// `line` ("Command6" CreDinheiro, ...), with its payment option 1..3.
Errand LoanErrand(const std::string& line, int option, long amount);
// Buys up to `most` quotas of the company on the ticker, as many as
// `budget` pays at the price its window shows.
Errand BuyQuotasErrand(Money budget, long most);
// Sells every quota `seat` holds of the company on the ticker.
Errand SellQuotasErrand(int seat);
// Accepts the black market's offer.
Errand BlackMarketErrand();
// Ends the game with the exit picture.
Errand EndGameErrand();
// Looks at the holdings table and closes it.
Errand HoldingsErrand(std::function<void(const Screen&)> look);

}  // namespace korval
