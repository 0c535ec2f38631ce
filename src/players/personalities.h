// The makers of each personality, one file each.
#pragma once

#include <memory>

#include "players/personality.h"

namespace korval {

std::unique_ptr<Personality> MakePassivo(Seat seat, SeatMemory& memory);
std::unique_ptr<Personality> MakeCauteloso(Seat seat, SeatMemory& memory);
std::unique_ptr<Personality> MakeArrojado(Seat seat, SeatMemory& memory);

}  // namespace korval
