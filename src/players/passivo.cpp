// Passivo: sits at the table and never acts. The baseline that the balance
// study compares the other personalities with.
#include "players/personalities.h"

namespace korval {

namespace {

class Passivo : public Personality {
public:
    using Personality::Personality;
    void PlanTurn(const Screen&, std::deque<Errand>&) override {}
};

}  // namespace

std::unique_ptr<Personality> MakePassivo(Seat seat, SeatMemory& memory) {
    return std::make_unique<Passivo>(seat, memory);
}

}  // namespace korval
