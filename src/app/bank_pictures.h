// The bank window's pictures: its dark backdrop and the remittance icon.
#pragma once
#include <QPainter>
#include <QRectF>

namespace korval {

void PaintBankBackdrop(QPainter& p, const QRectF& rect, double scale);
void PaintRemittance(QPainter& p, const QRectF& rect);

}  // namespace korval
