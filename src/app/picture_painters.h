// The painters behind PaintPicture, one per picture. `rect` is in device
// pixels; `u` is the game's scale factor (for pen widths and font sizes).
#pragma once
#include <QPainter>
#include <QRectF>

namespace korval {

void PaintBoard(QPainter& p, const QRectF& rect, double u);
void PaintStart(QPainter& p, const QRectF& rect, double u);
void PaintLevels(QPainter& p, const QRectF& rect, double u);
void PaintHelp(QPainter& p, const QRectF& rect);
void PaintExit(QPainter& p, const QRectF& rect);
// Cells 0..4, one dealer each; other cells paint nothing.
void PaintDealer(QPainter& p, int cell, const QRectF& rect);
// Regions 0..2: globes turned to the Americas, to Europe and Africa, to Asia.
void PaintGlobe(QPainter& p, int region, const QRectF& rect);
// Frames loop every 16.
void PaintVictory(QPainter& p, int frame, const QRectF& rect);
void PaintIcon(QPainter& p, const QRectF& rect);
void PaintChartIcon(QPainter& p, const QRectF& rect);

}  // namespace korval
