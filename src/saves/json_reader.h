// A strict reader of the JSON of saved games, quick on any file the loader
// accepts for reading: one pass, no recursion beyond a shallow depth, a
// bound on the keys of one object and on the values of the whole file, and
// duplicate keys refused (a file that says a value twice is damaged).
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace korval {

struct JsonReading {
    enum class Fault { None, Syntax, DuplicateKey, TooLarge };
    Fault fault = Fault::None;
    std::string where;  // DuplicateKey: the repeated key's path ("values.PlayerCount")
    nlohmann::json value;
};

// Far beyond the game's own files: their deepest value is three levels
// down, their largest object holds some 300 keys, and the longest history
// about two million numbers.
inline constexpr std::size_t kMaxJsonDepth = 32;
inline constexpr std::size_t kMaxJsonKeys = 4096;
inline constexpr std::size_t kMaxJsonValues = 4'000'000;

JsonReading ReadJson(const std::string& text);

}  // namespace korval
