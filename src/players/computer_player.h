// One computer seat at the table: selects itself, runs the errands its
// personality planned, one player-input event at a time, and leaves the
// board as it found it (no window of its own left open).
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "players/personality.h"

namespace korval {

// The event that closes the window in front (its cancel or OK button, or
// Escape), nothing when only the board is open.
std::optional<InputEvent> CloseTopWindow(const Screen& screen);

class ComputerPlayer {
public:
    // Sits at `seat` with what `memory` remembers; a memory of another
    // personality (or of none) starts afresh from `seed`.
    ComputerPlayer(PersonalityKind kind, Seat seat, SeatMemory& memory, std::uint64_t seed);

    PersonalityKind Kind() const { return kind_; }
    int Level() const { return seat_.level; }

    // A new turn starts: the next events select the seat, then act.
    void BeginTurn();
    bool InTurn() const { return inTurn_; }
    // The next event of the turn, or nothing when the turn is over.
    std::optional<InputEvent> Next(const Screen& screen);
    // A bid while the auction counts down, or nothing.
    std::optional<InputEvent> Bid(const Screen& screen);
    // The answer to a box shown while this seat is the current player.
    Answer AnswerBox(const ShownBox& box);
    // A message box shown to the table, whoever it was for.
    void Saw(const ShownBox& box);

private:

    PersonalityKind kind_;
    Seat seat_;
    std::unique_ptr<Personality> personality_;
    std::deque<Errand> errands_;
    std::size_t move_ = 0;  // next move of errands_.front()
    bool inTurn_ = false;
    bool selected_ = false;
    bool planned_ = false;
    int events_ = 0;
};

}  // namespace korval
