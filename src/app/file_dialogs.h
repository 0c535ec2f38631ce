// Qt's file dialogs, sized and laid out at the game's scale: their text
// follows the game's font, so their window, side panel and columns grow
// with it.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace korval {

// The file chosen to write, starting at `suggested`; empty when cancelled.
QString AskFileToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                      double scale);
// The existing file chosen to read, starting in `folder`; empty when cancelled.
QString AskFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      double scale);

// Sizes a dialog of Qt's own at `scale`, within the screen.
void FitToScale(QFileDialog& dialog, double scale);

}  // namespace korval
