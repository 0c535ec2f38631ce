// The difficulty levels: seven bars widening step by step.
#include "app/picture_painters.h"

#include "app/paint_kit.h"
#include "core/levels.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace korval {

using namespace paint;

void PaintLevels(QPainter& p, const QRectF& rect, double u) {
    const Twips t(rect, 2250, 2895);
    p.fillRect(rect, Qt::black);
    const auto& levels = kLevelBands;
    const int n = int(std::size(levels));

    // Bars widen step by step; one font for all, the largest every bar can hold.
    std::vector<QRectF> bars;
    std::vector<std::pair<QString, QRectF>> names;
    for (int i = 0; i < n; ++i) {
        const double widthShare = 0.58 + 0.42 * i / (n - 1);
        const double pad = 22;
        const QRectF bar = t.R(0, levels[i].top + pad, 2250 * widthShare, levels[i].bottom - pad);
        bars.push_back(bar);
        names.push_back({U8(levels[i].name), bar.adjusted(5 * u, 0, -5 * u, 0)});
    }
    const QFont f = SharedFont(names, 13 * u);
    const QFontMetricsF fm(f);
    for (int i = 0; i < n; ++i) {
        const QRectF bar = bars[std::size_t(i)];
        const double k = double(i) / (n - 1);
        const QColor base = QColor::fromHsvF(float(0.33 * (1 - k)), 0.85f, float(0.62 + 0.3 * k));
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0.0, base.lighter(150));
        g.setColorAt(0.45, base);
        g.setColorAt(1.0, base.darker(190));
        const double radius = std::min(bar.height() * 0.3, 5 * u);
        // The bar grows from the left like a step, its right end rounded.
        QPainterPath path;
        path.addRoundedRect(bar.adjusted(-radius * 2, 0, 0, 0), radius, radius);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.save();
        p.setClipRect(rect);
        p.drawPath(path);
        // Glassy top half.
        QLinearGradient gloss(bar.topLeft(), QPointF(bar.left(), bar.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 90));
        gloss.setColorAt(1, QColor(255, 255, 255, 8));
        p.setBrush(gloss);
        QPainterPath top;
        top.addRoundedRect(QRectF(bar.left() - radius * 2, bar.top() + 0.8 * u, bar.width() + radius * 2 - 1.5 * u,
                                  bar.height() * 0.45),
                           radius * 0.8, radius * 0.8);
        p.drawPath(top);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(base.lighter(170), std::max(0.8, 0.6 * u)));
        p.drawPath(path);
        p.restore();
        const QString& name = names[std::size_t(i)].first;
        const QPointF at(bar.center().x() - fm.horizontalAdvance(name) / 2, bar.center().y() + fm.capHeight() / 2);
        QPainterPath text;
        text.addText(at, f, name);
        // A soft shadow that fades outwards, dark next to the letters so that
        // the white name reads also under the marker's yellow.
        p.setBrush(Qt::NoBrush);
        for (auto [width, alpha] : {std::pair{3.0, 40}, {2.0, 70}, {1.2, 220}}) {
            p.setPen(QPen(QColor(0, 0, 0, alpha), width * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(text);
        }
        // The name is filled from the same outline, so that it lies exactly
        // on its shadow.
        p.fillPath(text, Qt::white);
    }
}

}  // namespace korval
