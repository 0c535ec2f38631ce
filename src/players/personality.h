// A computer player's way of playing. A personality looks at the screen at
// the start of its turn and plans errands ("buy 50 lots of IHRA Telecom",
// "apply 12 thousand in the FUNCAP"); each errand is a row of moves, each
// move one player-input event decided from the screen of that moment. It
// answers the question boxes of its own turn and bids in the lot auction.
// Personalities draw from their own generator, never from the game's.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

    static std::unique_ptr<Personality> Make(PersonalityKind kind, Seat seat, std::uint64_t seed);
    Personality(Seat seat, std::uint64_t seed) : seat_(seat), rng_(seed) {}

protected:
    // A uniform draw in [0, 1) from the personality's own generator.
    double Draw() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    Seat seat_;
    std::mt19937_64 rng_;
};

}  // namespace korval
