// Applies one player-input event, written as a script line ("click
// Form1.Command7", "type OPCompRa.Text1 \"50\""), to the open windows of a
// session, with the rules a person's input meets: only open windows that no
// modal window covers, only enabled and visible controls, text cut to the
// box's maximum length, Enter and Escape pressing the default and cancel
// buttons. Computer players and the balance study go through it.
#pragma once

#include <string>

#include "ui/session.h"

namespace korval {

// False when the event could not reach its target (window not open or
// covered, unknown control, malformed line); nothing happened then.
bool ApplyPlayerInput(Session& session, const std::string& line);

}  // namespace korval
