// The 21 cells where players park cash: three investment funds and three
// world exchanges, one cell per player. A cell is known by its investment
// code: the tens digit names the fund or exchange (0, 2, 3 the exchanges
// America, Europe, Asia; 4 the Fundo Ultra; 5 the Fundo Federal; 6 the Fnd.
// Mercantil), the last digit the player who owns the cell.
#pragma once

#include <string>
#include <vector>

#include "core/money.h"

namespace korval {

class BoardValue;
struct Game;
struct GameState;

inline const std::string kInvestItem = "Investir";
inline const std::string kRedeemItem = "Resgatar";

// The cell of an investment code, or null for a code outside the table.
BoardValue* InvestmentCell(GameState& s, int code);
// The player who owns the cell of a code; 0 for a code outside the table.
int InvestmentOwner(GameState& s, int code);

// A click on a cell selects it and returns what its menu offers: "Investir"
// when the owner's wallet holds money, "Resgatar" when the cell does. No
// item at all when neither does or when either caption is not an amount.
std::vector<std::string> InvestmentMenu(Game& g, int code);
// The menu's items for a cell holding `held` and its owner's `wallet`:
// invest while the wallet holds money, redeem while the cell does.
std::vector<std::string> InvestmentItems(Money held, Money wallet);

// Move `amount` between a cell and its owner's wallet, at no fee.
void InvestInCell(Game& g, int code, Money amount);
void RedeemFromCell(Game& g, int code, Money amount);

}  // namespace korval
