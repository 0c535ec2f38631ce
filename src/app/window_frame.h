// How a game window sits among the desktop's windows: its window-manager
// flags and title, the edge of a dialog, and the text boxes that select
// their whole text when a player moves into them.
#pragma once

#include <QString>
#include <Qt>

#include "ui/form.h"

class QWidget;

namespace korval {

// Fixed windows ask for no minimize or maximize button; a dialog is a
// tool window of its owner (above it, no task-bar entry of its own).
Qt::WindowFlags WindowFlagsFor(const Form& form);

// The title-bar text: the game's name and the window's purpose (never the
// program's file name).
QString WindowTitleFor(const Form& form);

// Dresses a window once its widgets are built: the game's scaled style on
// every widget, padding in the text boxes, select-all on focus by mouse or
// Tab, and on dialogs a one-pixel edge in a darker shade of their colour.
void DressWindow(QWidget* top, const Form& form, double scale);

// Keeps the dialog's edge in the shade of the form's colour, and the mark
// of the form's current choice on its control.
void SyncWindowEdge(QWidget* top, const Form& form);
void SyncMark(QWidget* top, const Form& form, double scale);

}  // namespace korval
