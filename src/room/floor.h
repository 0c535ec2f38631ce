// Who may send which event in a room whose seats sit at different screens:
// the one table of it. The board has one current player, who holds the
// floor; a few events belong to one seat whoever holds it (its own player
// button and key, its bid button and keys while the auction counts down),
// the pregão is asked for by every person seat, the clock's ticks are the
// room's own, and a hover selects only for the seat holding the floor.
#pragma once

#include "core/game_state.h"
#include "ui/input.h"

namespace korval {

struct MaySend {
    enum class Who {
        Floor,      // the seat holding the floor; another seat takes it first when the
                    // board is idle
        FloorOnly,  // the seat holding the floor only; nothing for the others
        Seat,       // only `seat`, whoever holds the floor
        Pregao,     // a request of the seat: the pregão runs when every person seat
                    // asked
        Room,       // the room itself (the clock's ticks, the answers it takes for the
                    // seat asked)
    };
    Who who = Who::Floor;
    int seat = 0;  // for Seat

    bool operator==(const MaySend&) const = default;
};

MaySend WhoMaySend(const InputEvent& event, const GameState& s);
// The same where only the screen is known (a client): whether the lot
// auction counts down is all the table needs of the game.
MaySend WhoMaySend(const InputEvent& event, bool auctionRunning);

}  // namespace korval
