#include "bank/loan_collection.h"

#include "core/game.h"

namespace korval {

void CollectLoans(Game&) {}

}  // namespace korval
