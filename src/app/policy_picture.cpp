#include "app/policy_picture.h"

#include "app/paint_kit.h"

#include <QLinearGradient>

#include <algorithm>

namespace korval {

namespace {

using paint::Hex;

// Drawn in the window's own twips (5220 x 4515), so it follows its layout.
constexpr double kWidth = 5220, kHeight = 4515;

}  // namespace

void PaintPolicyCertificate(QPainter& p, const QRectF& rect, double scale) {
    QLinearGradient paper(rect.topLeft(), rect.bottomRight());
    paper.setColorAt(0, Hex(0xFBF6E6));
    paper.setColorAt(1, Hex(0xEFE4C6));
    p.fillRect(rect, paper);

    p.save();
    p.translate(rect.topLeft());
    p.scale(rect.width() / kWidth, rect.height() / kHeight);
    const double px = 15 / std::max(scale, 0.5);  // one screen pixel in twips

    // A double frame in the broker's blue, and a rule under the headings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(0x203060), 3 * px));
    p.drawRect(QRectF(45, 45, kWidth - 90, kHeight - 90));
    p.setPen(QPen(Hex(0x203060), 1 * px));
    p.drawRect(QRectF(90, 90, kWidth - 180, kHeight - 180));
    p.setPen(QPen(Hex(0x800000, 160), 1.5 * px));
    p.drawLine(QPointF(600, 900), QPointF(kWidth - 600, 900));

    // Each policy's column on a tint of its metal, the gold a little warmer.
    const struct {
        double left;
        unsigned tint;
    } columns[] = {{150, 0xC8CDD6}, {2670, 0xE8CF7A}};
    for (const auto& c : columns) {
        QLinearGradient band(QPointF(c.left, 945), QPointF(c.left, 3600));
        band.setColorAt(0, Hex(c.tint, 90));
        band.setColorAt(1, Hex(c.tint, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRoundedRect(QRectF(c.left, 945, 2400, 2655), 60, 60);
    }
    p.restore();
}

}  // namespace korval
