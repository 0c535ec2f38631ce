// A player's net fortune (patrimônio), the one measure of who is ahead.
//
// Net fortune = wallet
//   + lots at their company's sale price + quotas at their unit price
//   + the fund cells (Fundo Federal, Fundo Ultra, Fnd. Mercantil), the FUNCAP
//     participation and the three world exchanges
//   + gold x gold price + dollars x dollar price
//   + bank titles x title price (with the titles the bank holds back for a
//     CredInvest loan, which come back at its end)
//   + credit-title parts and debenture redemptions still to be paid
//   + loans to other players still to be repaid
//   - loan payments still due - pending promissory notes and their charge.
// A player out of the game (absent or bankrupt) has none.
#pragma once

#include <vector>

#include "core/history.h"

namespace korval {

struct GameState;

PlayerFortune FortuneOf(const GameState& s, int p);
Money NetFortune(const GameState& s, int p);

// The row the history keeps for the state as it stands.
HistoryRow MakeHistoryRow(const GameState& s);
// Appends that row to s.History: the last step of every pregão.
void RecordHistory(GameState& s);

// The row of pregão n, or null when the history has none.
const HistoryRow* HistoryOf(const GameState& s, int pregao);

// The players by net fortune at the end of the last pregão, richest first
// (ties by player number), with the change since the pregão before; then
// those who went bankrupt during the game.
struct Standing {
    int player = 0;
    Money netFortune;
    Money change;
    bool bankrupt = false;
};
std::vector<Standing> Standings(const GameState& s);

}  // namespace korval
