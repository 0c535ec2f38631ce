// The game's music, composed here and written as Standard MIDI Files: the
// start screen's market theme and three victory fanfares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korval {

// The tracks by the file names the screens open them under.
inline constexpr std::array<const char*, 4> kTrackNames = {"Calc1.Z", "Calc2.Z", "Calc3.Z", "Calc4.Z"};

// The named track as a Standard MIDI File (format 1); empty for any other name.
std::vector<std::uint8_t> ComposeTrack(const std::string& name);

}  // namespace korval
