// The computer seats' turns, the same at every table (a room on the
// network, the window's hot-seat game, the balance study): after each pregão
// every computer seat in the game plays its turn in seat order, one event at
// a time, each deciding from the screen; then the board goes back to the
// first person in the game. While the lot auction counts down the computer
// seats may bid, and a question asked during a computer seat's own turn is
// that seat's to answer. When the steps come is the caller's: the window
// waits a moment between them, a room goes by its clock, the study at once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "players/computer_player.h"
#include "ui/session.h"

namespace korval {

// Each computer seat draws from a generator of its own, seeded from the game's.
std::uint64_t SeatSeed(std::uint64_t gameSeed, int seat);

// The personality the player buttons give seat `p`, none for a person.
std::optional<PersonalityKind> SeatPersonality(const GameState& s, int p);

class TurnLoop {
public:
    explicit TurnLoop(Session& session) : session_(session) {}

    // Seats a player at each computer seat the player buttons name, with the
    // game's memory of that seat (a saved game opened brings its memory); a
    // seat that sits down afresh draws from SeatSeed of the game's seed.
    void TakeSeats();
    // A seat the table gives a player whatever its button says (the study's
    // passive seats look like people's on the start screen).
    void Give(int seat, PersonalityKind kind) { given_[static_cast<std::size_t>(seat)] = kind; }
    ComputerPlayer* Player(int seat);
    // Some seat in the game is a computer's.
    bool AnyComputer() const;

    // On an idle board: the turns of this round begin if a computer seat in
    // the game has not played since the last pregão. True when they do.
    bool BeginRound();
    bool Running() const { return running_; }
    // The seat playing now, 0 between two turns.
    int Seat() const { return seat_; }
    // The seat playing now or next, 0 when none.
    int Playing() const;

    // One step of the round: an event of `seat` to apply, or the end of its
    // turn (the game is kept then), or the end of the round with what ends it.
    struct Step {
        enum class Kind { Event, TurnOver, RoundOver } kind = Kind::RoundOver;
        int seat = 0;
        InputEvent event;
    };
    Step Next();
    // Stops the round where it stands (the victory or closing screen waits for a person).
    void Stop();

    // What the table does once the round is over: the board back to the
    // first person in the game; with no person left the computers run the
    // pregão themselves, once a bid standing in the auction is settled; with
    // nobody left at all, the closing screen.
    enum class After { Nothing, BackToPerson, Pregao, WaitForBid, Closing };
    After AfterRound(InputEvent* event) const;

    // The bids the computer seats make now, in seat order.
    std::vector<InputEvent> Bids();
    // A box shown to the table: every seat sees it; when a computer seat is
    // the current player its answer, else nothing.
    std::optional<Answer> AnswerFor(const ShownBox& box, bool computersAsk = true);

    // The victory or the closing screen is open: it waits for a person.
    bool WaitsForAPerson() const;

private:
    Session& session_;
    std::array<std::unique_ptr<ComputerPlayer>, 4> players_;  // by seat
    std::array<std::optional<PersonalityKind>, 4> given_;
    std::deque<int> queue_;  // seats still to play this round
    int seat_ = 0;
    bool running_ = false;
};

}  // namespace korval
