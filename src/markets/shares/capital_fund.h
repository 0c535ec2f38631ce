// FUNCAP, the bank's capital fund: players apply and redeem whole thousands
// of korvals; each participation is a percentage on Form1.Label7(p) and is
// never scaled against the others.
#pragma once

#include <string>

namespace korval {

struct Game;

// A participation as a fraction: the text without its "%", read as a number
// and divided by 100. Throws RuleError when it is not a number.
double FundParticipation(const std::string& shareText);

// What the dialog's buttons offer: "Aplicar" to a wallet above 1000,
// "Resgatar" to any participation above 0 (also one below 1 %).
bool MayApplyToFund(const Game& g, int p);
bool MayRedeemFromFund(const Game& g, int p);

struct FundMove {
    bool done = false;  // false: nothing happened
    int thousands = 0;  // what was moved, after the cut to the wallet or the share
};

// Puts `thousands` x 1000 korvals of player p's wallet into the fund; an
// amount above the wallet is cut to the wallet's nearest whole thousand.
// Nothing happens to a wallet below 1000. A failing step throws RuleError.
FundMove ApplyToFund(Game& g, int p, int thousands);
// Takes `thousands` x 1000 korvals out of player p's share; more than the
// share is cut to it. A fund left below 1000 collapses.
FundMove RedeemFromFund(Game& g, int p, int thousands);

// An emptied fund: the bank titles are pushed to -5 and valued at once,
// which always ends in their crash and the confiscation of the fund.
void FundCollapse(Game& g);

}  // namespace korval
