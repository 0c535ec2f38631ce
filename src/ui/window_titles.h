// The titles the window manager shows for the game's windows (its task
// list, the title bars): each names the game and the window's purpose. The
// caption a form keeps in its model stays as the game writes it.
#pragma once

#include <string>

namespace korval {

class Form;

// "KORVAL-III — Compra de lotes"; the board's caption without the blanks
// the game pads it with; the caption itself for a form the table lacks.
std::string WindowTitle(const Form& form);

}  // namespace korval
