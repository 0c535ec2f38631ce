// The insurance window's backdrop: a policy certificate on cream paper.
#pragma once
#include <QPainter>
#include <QRectF>

namespace korval {

void PaintPolicyCertificate(QPainter& p, const QRectF& rect, double scale);

}  // namespace korval
