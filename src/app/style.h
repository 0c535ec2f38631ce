// The game's widget style at a window scale: the desktop style (Fusion)
// with check boxes, drop-down arrows, scroll bars, icons, tree steps and
// text-box borders sized by the scale, as the game's own text and pictures are.
#pragma once

class QStyle;

namespace korval {

// One style per scale, alive for the whole program.
QStyle* GameStyle(double scale);
// A style of its own, for QApplication::setStyle (which takes it): the
// windows Qt makes itself (file dialogs, message boxes, the help) at the
// game's scale too.
QStyle* MakeGameStyle(double scale);

}  // namespace korval
