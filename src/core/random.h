// The game's one random generator. Every draw goes through Rnd(), so a
// script can queue exact values and any branch of any rule can be replayed.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace korval {

class Random {
public:
    // Uniform real in [0, 1); queued values are used first.
    double Rnd();
    void Queue(double value) { queued_.push_back(value); }
    void Seed(std::uint64_t seed);
    // The board seeds from the clock once, unless a seed was given before.
    void SeedFromClockUnlessSeeded();
    std::uint64_t SeedValue() const { return seed_; }
    std::uint64_t Draws() const { return draws_; }

    // Everything that decides the next draws, for a saved game: the seed,
    // the engine's state as its standard text, the queued values, the count.
    struct State {
        std::uint64_t seed = 0;
        bool seeded = false;
        std::string engine;
        std::vector<double> queued;
        std::uint64_t draws = 0;
    };
    State Save() const;
    // False (and nothing changed) when `state.engine` is not an engine state.
    bool Restore(const State& state);

private:
    std::mt19937_64 engine_{0};
    // The engine's text is long and read at every autosave, while the
    // engine moves only when a draw is not queued: it is made again only
    // after the engine moved.
    std::uint64_t engineMoves_ = 0;
    mutable std::uint64_t textMoves_ = ~std::uint64_t{0};
    mutable std::string text_;
    std::deque<double> queued_;
    std::uint64_t seed_ = 0;
    std::uint64_t draws_ = 0;
    bool seeded_ = false;
};

}  // namespace korval
