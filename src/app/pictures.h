// The game's pictures, all painted in code with QPainter vector drawing so
// they stay sharp at every window scale.
#pragma once
#include <QPainter>
#include <QRectF>
#include <string>

namespace korval {

// Paints picture `id` (cell `cell` of a strip) into `rect` (device pixels, already scaled);
// `scale` is the game's scale factor (1 pixel = 15 twips at scale 1), for pen widths and font sizes.
//
// Pictures: "board", "start", "levels", "help", "exit", "dealers" (cells 0..4),
// "world0".."world2", "victory" (cells 0..15), "icon", the bank window's "bank" and
// "remittance", and the insurance window's "policy". Unknown ids paint nothing.
void PaintPicture(QPainter& p, const std::string& id, int cell, const QRectF& rect, double scale);

// True for the pictures that cover their whole rectangle with opaque paint
// (the forms' backdrops): nothing needs painting beneath them.
bool PictureIsOpaque(const std::string& id);

}  // namespace korval
