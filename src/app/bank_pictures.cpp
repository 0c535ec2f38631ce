/*
 * Paints the bank window's two pictures with QPainter. PaintBankBackdrop fills the rect with a
 * dark radial glow and sets a faint colonnade, drawn by the local Colonnade helper, in its lower
 * right corner. It then rules a thin border. PaintRemittance draws a tilted banknote and a curved
 * arrow in a 100 by 100 unit box.
 */
#include "app/bank_pictures.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace korval {

namespace {

using paint::Hex;

// A faint colonnade, the bank's facade, standing in the dark.
void Colonnade(QPainter& p, const QRectF& r, const QColor& c) {
    // The facade is laid out in fractions of r: a pediment down to 22% of the height and an
    // entablature from 25% to 31%. Five columns, each 8% wide, start at 6%, 26%, 46%, 66% and 86%
    // and span 34% to 88%. A base sits 6% wider than r.
    const double w = r.width(), h = r.height();
    QPainterPath roof;
    roof.moveTo(r.left(), r.top() + h * 0.22);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right(), r.top() + h * 0.22);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(roof);
    p.drawRect(QRectF(r.left(), r.top() + h * 0.25, w, h * 0.06));
    for (int k = 0; k < 5; ++k) {
        const double x = r.left() + w * (0.06 + 0.2 * k);
        p.drawRect(QRectF(x, r.top() + h * 0.34, w * 0.08, h * 0.54));
    }
    p.drawRect(QRectF(r.left() - w * 0.03, r.top() + h * 0.9, w * 1.06, h * 0.1));
}

}  // namespace

void PaintBankBackdrop(QPainter& p, const QRectF& rect, double scale) {
    // The glow reaches 70% of the rect's longer side from its centre; beyond that the gradient
    // keeps its last colour, black.
    QRadialGradient glow(rect.center(), std::max(rect.width(), rect.height()) * 0.7);
    glow.setColorAt(0, Hex(0x141408));
    glow.setColorAt(1, Hex(0x000000));
    p.fillRect(rect, glow);
    // The facade sits behind the debt corner, where the window has room.
    const QRectF facade(rect.left() + rect.width() * 0.70, rect.top() + rect.height() * 0.76,
                        rect.width() * 0.26, rect.height() * 0.20);
    Colonnade(p, facade, Hex(0x404000, 150));
    // The border pen is at least one pixel wide at small scales; the inset keeps the line off the
    // rect's edge.
    p.setPen(QPen(Hex(0x808000), std::max(1.0, scale)));
    p.setBrush(Qt::NoBrush);
    const double inset = 2 * scale;
    p.drawRect(rect.adjusted(inset, inset, -inset, -inset));
}

void PaintRemittance(QPainter& p, const QRectF& rect) {
    p.translate(rect.topLeft());
    p.scale(rect.width() / 100, rect.height() / 100);
    // A banknote leaving for abroad: the note, its seal, and the arrow.
    p.save();
    p.translate(44, 58);
    p.rotate(-12);
    const QRectF note(-36, -22, 72, 44);
    QLinearGradient paper(note.topLeft(), note.bottomRight());
    paper.setColorAt(0, Hex(0xB8E8A0));
    paper.setColorAt(1, Hex(0x4E9A3C));
    p.setPen(QPen(Hex(0x183A10), 3));
    p.setBrush(paper);
    p.drawRoundedRect(note, 5, 5);
    p.setPen(QPen(Hex(0x183A10), 2));
    p.setBrush(Hex(0xE6C15A));
    p.drawEllipse(QPointF(0, 0), 12, 12);
    p.setPen(QPen(Hex(0x183A10), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -8), QPointF(0, 8));
    p.restore();

    QPainterPath arrow;
    arrow.moveTo(52, 40);
    arrow.cubicTo(62, 22, 74, 16, 84, 15);
    arrow.lineTo(80, 6);
    arrow.lineTo(97, 16);
    arrow.lineTo(82, 30);
    arrow.lineTo(82, 22);
    arrow.cubicTo(74, 24, 64, 30, 58, 44);
    arrow.closeSubpath();
    p.setPen(QPen(Hex(0x2A0800), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Hex(0xFFD040));
    p.drawPath(arrow);
}

}  // namespace korval
