// What kind of window a fixed dialog is to a window manager that decides its
// title bar's buttons by the kind alone.
#pragma once

class QWidget;

namespace korval {

// Openbox puts minimise and maximise buttons on every window but a toolbar
// or a menu, whatever the window asks for; a dialog of the game has neither
// (one minimised could not come back by itself). Under Openbox this names
// the window a toolbar first, then a utility window (what it is to Qt);
// other window managers, which heed the window's own hints, are left alone.
// Call after the native window exists and before it is shown.
void KeepTitleButtonsOff(QWidget* top);

}  // namespace korval
