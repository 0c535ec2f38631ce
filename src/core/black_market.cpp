#include "core/black_market.h"

#include "core/game.h"

namespace korval {

void OfferBlackMarketDeal(Game&) {}

}  // namespace korval
