#include "bank/credit_titles.h"

#include "core/game.h"

namespace korval {

void RunCreditTitleCycle(Game&) {}

void RunDebentureCycle(Game&) {}

}  // namespace korval
