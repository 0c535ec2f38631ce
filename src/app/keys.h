// The key codes the game's forms see: the codes of the platform the game was
// written for (65 for A, 97 for keypad 1, 107 for keypad +, 16 for Shift),
// whatever keyboard and toolkit report the key here.
#pragma once

#include <Qt>

namespace korval {

// The code of a pressed key, or -1 for a key that has none. Letters give
// their upper-case code and digits their own code with or without Shift;
// keypad keys give the keypad codes.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace korval
