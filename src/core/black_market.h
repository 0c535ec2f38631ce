#pragma once

namespace korval {
struct Game;

// The black-market dealer's offers.
void OfferBlackMarketDeal(Game& g);
}  // namespace korval
