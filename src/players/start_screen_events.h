// The start screen filled in as its people would: each seat's "Computador"
// box and name, the level chosen on the level screen, then "JOGAR". A table
// of computer players and a room both start their games with these events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "players/personality.h"
#include "ui/input.h"

namespace korval {

struct SeatAtStart {
    std::optional<PersonalityKind> computer;  // nothing: a person
    std::string name;                         // empty: nobody sits there
};

// The events in order; those after the click that opens the level screen
// go to that (modal) screen.
std::vector<InputEvent> StartScreenEvents(const std::vector<SeatAtStart>& seats, int level);

}  // namespace korval
