// What each value of the table may hold. The script's `set` and the saved
// games ask the same questions here, so that a value one accepts the other
// keeps.
#pragma once

#include <cstddef>
#include <string>

#include "core/value_slot.h"

namespace korval {

// Limits of every board field, also of those no rule reads.
inline constexpr std::size_t kMaxFieldText = 400;  // the game's own texts are far shorter
inline constexpr int kMaxFieldPicture = 4;         // the board's one picture strip (the dealers) has five cells
inline constexpr int kMinFieldValue = -32768, kMaxFieldValue = 32767;

// Characters of a UTF-8 text, not bytes.
std::size_t Characters(const std::string& text);

// An integer slot's range and step.
bool Holds(const ValueSlot& v, long long n);
// A text slot, or a board value's text or tag: its length and its rule.
bool HoldsText(const ValueSlot& v, const std::string& text);
// What the slot holds, for a refusal: "7 to 56 in steps of 7",
// "an amount (6.897,32) or one of \"\", \"FALIDO     \"".
std::string RangeOf(const ValueSlot& v);

}  // namespace korval
