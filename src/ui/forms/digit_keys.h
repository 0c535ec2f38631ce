// Dialogs that take a number from the keys alone: the digit a key code
// types, on the main row or the numeric pad.
#pragma once

namespace korval {

inline constexpr int kBackspaceKey = 8;
inline constexpr int kDeleteKey = 46;

// 0..9, or -1 for a key that types no digit.
inline int DigitOfKey(int key) {
    if (key >= 48 && key <= 57) return key - 48;
    if (key >= 96 && key <= 105) return key - 96;
    return -1;
}

inline bool IsClearKey(int key) { return key == kBackspaceKey || key == kDeleteKey; }

}  // namespace korval
