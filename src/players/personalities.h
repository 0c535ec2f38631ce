// The makers of each personality, one file each.
#pragma once

#include <memory>

#include "players/personality.h"

namespace korval {

std::unique_ptr<Personality> MakePassivo(Seat seat, std::uint64_t seed);
std::unique_ptr<Personality> MakeCauteloso(Seat seat, std::uint64_t seed);
std::unique_ptr<Personality> MakeArrojado(Seat seat, std::uint64_t seed);

}  // namespace korval
