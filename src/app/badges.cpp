// The help and exit badges (drawn in a 100 × 100 unit box).
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace korval {

using namespace paint;

void PaintHelp(QPainter& p, const QRectF& rect) {
    // Every coordinate below is in a 100 by 100 unit box mapped onto rect: a gold ring of radius
    // 47, then a dark red face of radius 37 inside it.
    MapUnits(p, rect, 100, 100);
    const QPointF c(50, 50);
    QRadialGradient rim(QPointF(38, 32), 70);
    rim.setColorAt(0, Hex(kGoldLight));
    rim.setColorAt(0.5, Hex(kGold));
    rim.setColorAt(1, Hex(kGoldDeep));
    p.setPen(QPen(Hex(0x2A0800), 2.5));
    p.setBrush(rim);
    p.drawEllipse(c, 47, 47);
    QRadialGradient face(QPointF(42, 38), 50);
    face.setColorAt(0, Hex(0x9A1A10));
    face.setColorAt(1, Hex(0x3A0000));
    p.setPen(QPen(Hex(0x5A3A08), 2));
    p.setBrush(face);
    p.drawEllipse(c, 37, 37);
    // The question mark is fitted into a 40 by 56 box centred on the face; the same path is drawn
    // twice, first as a shadow shifted by 2 and 2.5 units.
    const QPainterPath mark = FittedTextPath(QStringLiteral("?"), MakeFont(kSerif, 100, true), QRectF(30, 22, 40, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(mark.translated(2, 2.5));
    QLinearGradient g(QPointF(0, 22), QPointF(0, 78));
    g.setColorAt(0, Hex(0xFFF6D2));
    g.setColorAt(1, Hex(kGold));
    p.setBrush(g);
    p.drawPath(mark);
    // A white gloss fades to clear over the upper part of the face, from y 14 to 52.
    QLinearGradient gloss(QPointF(0, 14), QPointF(0, 52));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QRectF(22, 15, 56, 36));
}

void PaintExit(QPainter& p, const QRectF& rect) {
    // Units stay square: the width is 100 and the height follows the rect's shape, so a 200 by 120
    // rect gives h = 60 and a plate 94 by 54.
    const double h = 100 * rect.height() / rect.width();
    MapUnits(p, rect, 100, h);
    // Plate.
    const QRectF plate(3, 3, 94, h - 6);
    QLinearGradient back(plate.topLeft(), plate.bottomLeft());
    back.setColorAt(0, Hex(0x8E1408));
    back.setColorAt(1, Hex(0x4A0200));
    p.setPen(QPen(Hex(kGold), 4));
    p.setBrush(back);
    p.drawRoundedRect(plate, 12, 12);
    // Door frame with the door swung open and an arrow walking out.
    const double doorTop = 12, doorBottom = h * 0.60;
    const QRectF frame(16, doorTop, 36, doorBottom - doorTop);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x120000));
    p.drawRect(frame);
    // The swung door is a four-sided shape 20 units wide on the frame's left edge, dropping 6
    // units at the top and reaching 4 below the frame.
    QPainterPath door;
    door.moveTo(frame.left(), frame.top());
    door.lineTo(frame.left() + 20, frame.top() + 6);
    door.lineTo(frame.left() + 20, frame.bottom() + 4);
    door.lineTo(frame.left(), frame.bottom());
    door.closeSubpath();
    QLinearGradient wood(frame.topLeft(), QPointF(frame.left() + 20, frame.top()));
    wood.setColorAt(0, Hex(kGoldDeep));
    wood.setColorAt(1, Hex(kGold));
    p.setBrush(wood);
    p.drawPath(door);
    p.setBrush(Hex(0x3A1A00));
    p.drawEllipse(QPointF(frame.left() + 16, (frame.top() + frame.bottom()) / 2 + 3), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(kGoldLight), 3.5));
    p.drawRect(frame);
    QPainterPath arrow;
    // The arrow is centred on the door's middle height, with a shaft 9 units thick from x 48 to 66
    // and a head 26 tall ending at x 86.
    const double ay = (frame.top() + frame.bottom()) / 2;
    arrow.moveTo(48, ay - 4.5);
    arrow.lineTo(66, ay - 4.5);
    arrow.lineTo(66, ay - 13);
    arrow.lineTo(86, ay);
    arrow.lineTo(66, ay + 13);
    arrow.lineTo(66, ay + 4.5);
    arrow.lineTo(48, ay + 4.5);
    arrow.closeSubpath();
    p.setPen(QPen(Hex(0x1A0000), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    // The word fills the band from 64% to 94% of the height, under the door.
    const QRectF label(10, h * 0.64, 80, h * 0.30);
    const QPainterPath word = FittedTextPath(U8("SAIR"), MakeFont(kCondensed, 100, true), label);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(word.translated(1.5, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(word);
}

}  // namespace korval
