// A computer player's way of playing. A personality looks at the screen at
// the start of its turn and plans errands ("buy 50 lots of IHRA Telecom",
// "apply 12 thousand in the FUNCAP"); each errand is a row of moves, each
// move one player-input event decided from the screen of that moment. It
// answers the question boxes of its own turn and bids in the lot auction.
// Personalities draw from their own generator, never from the game's, and
// keep what they remember in the seat's memory, which the game keeps.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/computer_seats.h"
#include "players/screen.h"

namespace korval {

enum class PersonalityKind { Passivo, Cauteloso, Arrojado };

// "passivo", "cauteloso", "arrojado"; nothing for any other word.
std::optional<PersonalityKind> PersonalityByName(const std::string& name);
const char* PersonalityName(PersonalityKind kind);
// The name the start screen proposes for a computer seat.
std::string ProposedName(PersonalityKind kind);
// The start screen's "Computador" box moves a seat on from a person to
// Cauteloso to Arrojado, and the game keeps the seat's personality in the
// tag of its player button: the clicks that make a seat `kind` (0 for
// Passivo, which only the study seats), and the kind a tag names.
int ComputerBoxClicks(PersonalityKind kind);
std::optional<PersonalityKind> PersonalityByTag(const std::string& tag);

// One event of an errand: the window it needs in front, and the event
// decided from the screen (nothing ends the errand).
struct Move {
    std::string form;
    std::function<std::optional<InputEvent>(const Screen&)> event;
};
using Errand = std::vector<Move>;

// What a player at the table knows besides the screen: the seat and the
// level chosen at the start.
struct Seat {
    int number = 1;
    int level = 35;
};

class Personality {
public:
    virtual ~Personality() = default;
    // The errands of one turn, read from the board as it stands.
    virtual void PlanTurn(const Screen& screen, std::deque<Errand>& errands) = 0;
    // A bid in the lot auction while its countdown runs, if it wants one.
    virtual bool WantsToBid(const Screen&) { return false; }
    // The answer to a question box of its own turn.
    virtual Answer AnswerBox(const ShownBox&) { return Answer::Yes; }
    // Every message box shown at the table.
    virtual void Saw(const ShownBox&) {}

    // `memory` holds what the seat remembers and its generator; it outlives
    // the personality (the game keeps it).
    static std::unique_ptr<Personality> Make(PersonalityKind kind, Seat seat, SeatMemory& memory);
    Personality(Seat seat, SeatMemory& memory) : seat_(seat), memory_(memory) {}

protected:
    // A uniform draw in [0, 1) from the seat's own generator.
    double Draw() {
        Counted engine{memory_};
        return std::uniform_real_distribution<double>(0, 1)(engine);
    }

    Seat seat_;
    SeatMemory& memory_;

private:
    // The seat's generator as a standard engine, each value it takes counted.
    struct Counted {
        using result_type = std::uint64_t;
        static constexpr result_type min() { return std::mt19937_64::min(); }
        static constexpr result_type max() { return std::mt19937_64::max(); }
        result_type operator()() { return memory.NextRaw(); }
        SeatMemory& memory;
    };
};

}  // namespace korval
