// The program icon (100 × 100 unit box).
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>


namespace korval {

using namespace paint;

// Draws in a 100-unit square mapped onto `rect`, layer over layer, so the order sets what covers
// what: a rounded tile with a red radial fill and a gold gradient rim, then the green chart
// clipped inside the tile, then the shadowed gold K on top.
void PaintIcon(QPainter& p, const QRectF& rect) {
    MapSquareUnits(p, rect);
    const QRectF tile(3, 3, 94, 94);
    QRadialGradient back(QPointF(40, 32), 80);
    back.setColorAt(0, Hex(0x8A1208));
    back.setColorAt(0.6, Hex(kHall));
    back.setColorAt(1, Hex(0x200000));
    QLinearGradient rim(QPointF(0, 0), QPointF(100, 100));
    rim.setColorAt(0, Hex(kGoldLight));
    rim.setColorAt(0.5, Hex(kGold));
    rim.setColorAt(1, Hex(kGoldDeep));
    p.setPen(QPen(QBrush(rim), 5));
    p.setBrush(back);
    p.drawRoundedRect(tile, 17, 17);

    // Rising chart with an arrow head.
    p.save();
    QPainterPath clip;
    // The clip is 3 units inside the tile with a smaller corner radius, so the chart's round caps
    // and its shadow stop short of the rim.
    clip.addRoundedRect(tile.adjusted(3, 3, -3, -3), 14, 14);
    p.setClipPath(clip);
    QPainterPath chart;
    chart.moveTo(6, 84);
    chart.lineTo(28, 70);
    chart.lineTo(42, 76);
    chart.lineTo(62, 52);
    chart.lineTo(72, 58);
    chart.lineTo(88, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The translucent black copy, shifted 1.5 right and 2 down, is drawn first so that it lies
    // under the green line as its shadow.
    p.drawPath(chart.translated(1.5, 2));
    p.setPen(QPen(Hex(0x5EE06A), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chart);
    QPainterPath head;
    head.moveTo(94, 18);
    head.lineTo(93, 40);
    head.lineTo(76, 28);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x5EE06A));
    p.drawPath(head);
    // Restoring removes the clip before the K is drawn.
    p.restore();

    // The gold K.
    const QPainterPath k = FittedTextPath(QStringLiteral("K"), MakeFont(kSerif, 100, true), QRectF(18, 14, 58, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(k.translated(2.5, 3));
    // The gradient runs over the K's own box, 14 to 86, and jumps from light to dark gold between
    // 0.5 and 0.56, giving a sharp band at mid-height.
    QLinearGradient gold(QPointF(0, 14), QPointF(0, 86));
    gold.setColorAt(0, Hex(0xFFF6D2));
    gold.setColorAt(0.5, Hex(0xF0C860));
    gold.setColorAt(0.56, Hex(0xC8922E));
    gold.setColorAt(1, Hex(0xF2CF70));
    p.setPen(QPen(Hex(0x2A0800), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(k);
}

}  // namespace korval
