// The game's sound cues, made here from sine partials, noise and envelopes:
// sixteen-bit mono samples and the wave file that carries them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korval {

inline constexpr int kCueRate = 22050;  // samples per second

// Every cue the game plays, by the name the rules ask for.
// A click the rules refuse is told by a cue of its own.
inline constexpr const char* kRefusedCue = "Recusa";
inline constexpr std::array<const char*, 15> kCueNames = {
    "Calc00", "Calc07", "Calc08", "Calc09", "Calc10", "Calc11", "Calc12", "Calc13",
    "Calc22", "Calc23", "Calc24", "Calc25", "Calc26", "Calc27", kRefusedCue};

// The samples of the named cue at kCueRate; empty for a name the game has no cue for.
std::vector<std::int16_t> SynthesizeCue(const std::string& name);

// A RIFF wave file (PCM, mono, 16 bits) holding `samples` at `rate`.
std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples, int rate);

}  // namespace korval
