// JSON written by hand where a file is written often (the autosave, after
// every action): byte for byte what the JSON library writes, without
// building its values first.
#pragma once

#include <string>
#include <string_view>

namespace korval {

// Appends `text` as a JSON string, quotes included: UTF-8 kept as it
// stands, quotes, backslashes and control characters escaped. Text that is
// not UTF-8 is left to the JSON library, which puts U+FFFD in its place.
void AppendJsonString(std::string& out, std::string_view text);

// True when `text` is UTF-8 as the JSON library reads it (no overlong
// forms, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view text);

}  // namespace korval
