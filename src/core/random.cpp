/*
 * Rnd gives queued values first and otherwise steps the 64-bit Mersenne Twister. Seed, Restore and
 * each unqueued draw count as engine moves, which Save checks before printing the engine again.
 * Restore reads into a scratch engine, so a text that fails to read leaves every field as it was.
 */
#include "core/random.h"

#include <chrono>
#include <sstream>

namespace korval {

double Random::Rnd() {
    // Queued and engine draws are counted alike.
    ++draws_;
    if (!queued_.empty()) {
        const double v = queued_.front();
        queued_.pop_front();
        return v;
    }
    // 53 random bits: every double in [0, 1) on a 2^-53 grid.
    ++engineMoves_;
    // Dropping the low 11 of 64 bits and scaling by 2^-53 keeps the draw below 1: the largest is 1
    // - 2^-53.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    seeded_ = true;
    engine_.seed(seed);
    ++engineMoves_;
}

void Random::SeedFromClockUnlessSeeded() {
    if (seeded_) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

Random::State Random::Save() const {
    if (textMoves_ != engineMoves_) {
        std::ostringstream engine;
        engine << engine_;
        text_ = engine.str();
        textMoves_ = engineMoves_;
    }
    return {seed_, seeded_, text_, {queued_.begin(), queued_.end()}, draws_};
}

bool Random::Restore(const State& state) {
    std::mt19937_64 engine;
    std::istringstream in(state.engine);
    in >> engine;
    // Trailing text other than whitespace also counts as failure.
    if (in.fail() || !(in >> std::ws).eof()) return false;
    engine_ = engine;
    ++engineMoves_;
    seed_ = state.seed;
    seeded_ = state.seeded;
    queued_.assign(state.queued.begin(), state.queued.end());
    draws_ = state.draws;
    return true;
}

}  // namespace korval
