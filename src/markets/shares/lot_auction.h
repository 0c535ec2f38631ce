#pragma once

namespace korval {
struct Game;

// Opens a new auction, or settles the one whose countdown ran out.
void RunLotAuction(Game& g);
// A bid of 100 more by player p, whoever is the current player.
void BidOnLot(Game& g, int p);
// One second of the auction countdown.
void TickLotAuction(Game& g);
}  // namespace korval
