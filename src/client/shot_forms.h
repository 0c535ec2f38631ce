// Plain form models rebuilt from the room's forms, for the window's own
// renderer to draw as it draws a local game: every property the room sends,
// no handlers and no rules. What the models do with the players' input is
// the room's to say; the window only sends it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "room/form_state.h"
#include "ui/form.h"

namespace korval::client {

// A model of `shot` in `session` (which only owns it; it never opens it).
std::unique_ptr<Form> MakeForm(Session& session, const FormShot& shot);

// True when `form` has exactly the controls of `shot`, in its order: then
// ApplyShot brings it up to date; otherwise it is made again.
bool SameControls(const Form& form, const FormShot& shot);

// Copies every property of `shot` into `form`. `keep(control)` names the
// controls whose text and value the players are typing, choosing or
// scrolling right now: an older echo from the room does not undo them.
void ApplyShot(Form& form, const FormShot& shot, const std::function<bool(const std::string&)>& keep);

// True when the game's own form `name` sees every key first (key preview):
// the window then sends each key to the room. A part of the program, the
// same in every room, so it is read from the program's own form.
bool PreviewsKeys(const std::string& name);

}  // namespace korval::client
