#include "markets/commodities/bank_titles.h"

#include "core/game.h"

namespace korval {

void ValueBankTitles(Game&) {}

}  // namespace korval
