#pragma once

namespace korval {
struct Game;

// Draws a new black-market offer, or keeps the current one on show for a
// second pregão.
void OfferBlackMarketDeal(Game& g);
// "Ok" under the offer: the current player pays the price and the dealer
// pays back a random result.
void AcceptBlackMarketDeal(Game& g);
// True when player p's wallet covers the price of the offer on show (throws
// when either holds no amount); with no offer on show, the click draws one first.
bool WalletCoversOffer(const Game& g, int p);
}  // namespace korval
