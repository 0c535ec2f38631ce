// Maps the keys Qt reports onto the game's key codes (core/key_codes.h),
// whatever the keyboard.
#pragma once

#include <Qt>

namespace korval {

// The code of a pressed key, or key::None for a key that has none. Letters give
// their upper-case code and digits their own code with or without Shift;
// keypad keys give the keypad codes.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace korval
