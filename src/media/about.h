#pragma once

#include <string>

namespace korval {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

// "KORVAL-III 3.1", with " (Build 007)" when the revision is not zero.
std::string AppVersionText(int major, int minor, int revision);
}  // namespace korval
