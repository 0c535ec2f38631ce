#pragma once

#include "core/money.h"

namespace korval {
struct Game;

// Each bid adds this much to the one before.
inline constexpr Money kBidStep = Money::Whole(100);
// True when player p may bid now: an auction is open and the wallet covers
// the bid plus one step.
bool MayBid(const Game& g, int p);

// Opens a new auction, or settles the one whose countdown ran out.
void RunLotAuction(Game& g);
// A bid of one step more by player p, whoever is the current player, when MayBid.
void BidOnLot(Game& g, int p);
// One second of the auction countdown.
void TickLotAuction(Game& g);
}  // namespace korval
