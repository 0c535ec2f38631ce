// Dialogs that take a number from the keys alone: the digit a key code
// types, on the main row or the numeric pad.
#pragma once

#include "core/key_codes.h"

namespace korval {

// 0..9, or -1 for a key that types no digit.
inline int DigitOfKey(int code) { return key::DigitOf(code); }

inline bool IsClearKey(int code) { return code == key::Backspace || code == key::Delete; }

}  // namespace korval
