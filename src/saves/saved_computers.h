// The computer seats inside a saved game: what each seat remembers, where
// its own generator stands, and how far the turns after the last pregão have
// come, so that a resumed game plays on exactly.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/computer_seats.h"

namespace korval {

// `{"turnsAfter": N, "played": M, "seats": {"2": {...}}}` on one line.
std::string EncodeComputers(const ComputerSeats& computers);
// Checks every value and returns the seats with their generators in place;
// throws SaveError naming the value on the first fault.
ComputerSeats DecodeComputers(const nlohmann::json& j);

}  // namespace korval
