// Gold, dollars and the Banco Korval's titles (TBK): the board's three "Inv"
// buttons and the purchases their dialogs make for the current player.
#pragma once

#include <cstdint>
#include <string>

#include "core/money.h"

namespace korval {
struct Game;
struct GameState;
class BoardValue;

// True when the current player is in the game and the wallet covers one unit
// at `price`; a wallet or price that is not a number covers nothing.
bool CoversOneUnit(const Game& g, const BoardValue& price);
// Its test of player p's wallet, throwing when either holds no amount.
bool WalletCoversOneUnit(const Game& g, int p, const BoardValue& price);
// No titles are bought while promissory notes of player p are pending.
bool NotesPending(const GameState& s, int p);

// Each opens its purchase dialog (FOuRo, FDoLar, FTBkS) with the cue Calc12
// when the current player may buy; gold and dollars refuse silently, the
// titles explain why.
void OpenGoldPurchase(Game& g);
void OpenDollarPurchase(Game& g);
void OpenTbkPurchase(Game& g);

// The refusal of the gold and dollar dialogs when the wallet is short.
void RefuseShortWallet(Game& g, int p);

// Pays `cost` for `grams`; false (nothing changes) when the wallet is short.
bool BuyGold(Game& g, int p, std::int32_t grams, Money cost);
// Pays `amount` korvals for `dollars`; false when the wallet is short.
bool BuyDollars(Game& g, int p, Money amount, Money dollars);
// Pays `cost` for `count` titles; the dialog keeps the cost within the wallet.
void BuyTbks(Game& g, int p, std::int32_t count, Money cost);

// The largest whole number of units of `price` that `amount` pays for.
std::int64_t WholeUnitsFor(Money amount, Money price);

}  // namespace korval
