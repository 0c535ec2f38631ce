// What the computer seats know besides the screen, kept with the game so that
// a saved game plays on exactly as the uninterrupted one would: each seat's
// memory of its own deals, its own generator, and how far the seats' turns
// after the last pregão have come.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "core/money.h"

namespace korval {

struct SeatMemory {
    // The personality that remembers ("cauteloso", "arrojado", "passivo");
    // empty while no computer has sat here.
    std::string kind;
    std::uint64_t seed = 0;
    std::uint64_t draws = 0;  // values taken from the seat's generator since its seed
    long fund = 0;            // korvals the seat put in the FUNCAP
    long lots = 0;            // lots it bought
    long titles = 0;          // bank titles it bought
    long policyAt = -1000;    // the pregão after which it last bought a policy
    std::map<std::string, Money> paid;  // unit price it paid for quotas, by company
    // What the seat learned of the black market from the results shown:
    // the dealer (in the order of the player's manual) seen closing the deals
    // offered under each dealer picture, -1 while unknown, and how many
    // results of each dealer it saw and their sum in korvals.
    std::array<int, 5> closerOf{-1, -1, -1, -1, -1};
    std::array<long, 5> dealsSeen{};
    std::array<long, 5> dealResults{};

    // A seat sits down afresh.
    void Reset(std::string personality, std::uint64_t newSeed) {
        *this = SeatMemory{};
        kind = std::move(personality);
        seed = newSeed;
        engine_.seed(newSeed);
    }
    // Puts the generator where `seed` and `draws` say (after reading a file).
    void Rewind() {
        engine_.seed(seed);
        engine_.discard(draws);
    }
    // The next raw value of the seat's own generator.
    std::uint64_t NextRaw() {
        ++draws;
        return engine_();
    }

private:
    std::mt19937_64 engine_{0};
};

struct ComputerSeats {
    std::array<SeatMemory, 4> seats{};  // by seat, 1..3
    long turnsAfter = 0;  // the pregão after which the seats' turns were last begun
    unsigned played = 0;  // bit p-1: seat p's turn after that pregão is over

    bool Played(int seat) const { return (played >> (seat - 1)) & 1u; }
    void MarkPlayed(int seat) { played |= 1u << (seat - 1); }
    // The turns after `pregao` begin (again only when it is another pregão).
    void BeginRound(long pregao) {
        if (pregao == turnsAfter) return;
        turnsAfter = pregao;
        played = 0;
    }
};

}  // namespace korval
