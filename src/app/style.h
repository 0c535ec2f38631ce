// The game's widget style at a window scale: the desktop style (Fusion)
// with check boxes, drop-down arrows, scroll bars and text-box borders
// sized by the scale, as the game's own text and pictures are.
#pragma once

class QStyle;

namespace korval {

// One style per scale, alive for the whole program.
QStyle* GameStyle(double scale);

}  // namespace korval
