#include "bank/insurance.h"

#include "core/game.h"

namespace korval {

void SettleInsuranceClaims(Game&) {}

void AgePolicies(Game&) {}

}  // namespace korval
