#include "turn/remittance.h"

namespace korval {

int RemittanceCycleAtStart(int level) { return level == kSupremo ? kSupremoRemittanceCycleStart : 0; }

int RemittanceCycleAfterPayment(int level) { return kRemittanceCycleDue - level; }

namespace {
// The pregão of the first remittance: the game's first pregão moves the
// counter from its start to 1 more.
long FirstRemittance(int level) { return kRemittanceCycleDue - RemittanceCycleAtStart(level); }
bool NeverDue(int level) { return level == kAprendiz && kApprenticeRemittanceCycle + 1 < kRemittanceCycleDue; }
// Pregões from one remittance to the next.
long Period(int level) { return kRemittanceCycleDue - RemittanceCycleAfterPayment(level); }
}  // namespace

bool RemittanceDue(int level, long pregao) {
    if (NeverDue(level) || Period(level) <= 0) return false;
    const long first = FirstRemittance(level);
    return pregao >= first && (pregao - first) % Period(level) == 0;
}

std::optional<long> NextRemittance(int level, long pregao) {
    if (NeverDue(level) || Period(level) <= 0) return std::nullopt;
    const long first = FirstRemittance(level);
    if (pregao < first) return first;
    return first + ((pregao - first) / Period(level) + 1) * Period(level);
}

Money RemittanceAmount(int level, double dollarPrice) {
    return RemittanceInDollars(level) ? Money::FromReal(kRemittanceBase.ToDouble() * dollarPrice) : kRemittanceBase;
}

}  // namespace korval
