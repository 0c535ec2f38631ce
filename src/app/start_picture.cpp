// The start screen: title, rising chart and ticker tape above the form's panel.
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace korval {

using namespace paint;

namespace {

// A rising market chart behind the title: a faint grid and a filled line.
void ChartMotif(QPainter& p, const QRectF& area, double u) {
    // Everything here is clipped to `area`, and save/restore keeps that clip and the pens out of
    // the caller's painting. Grid lines are at least 0.6 wide and thicken as u grows.
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(QColor(255, 200, 120, 16), std::max(0.6, 0.6 * u)));
    // The loop starts at 1, so none of the fifteen lines sits on the left or right edge; the area
    // splits into sixteen columns. The loop below splits it into quarters the same way.
    for (int i = 1; i < 16; ++i) {
        const double x = area.left() + area.width() * i / 16;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int i = 1; i < 4; ++i) {
        const double y = area.top() + area.height() * i / 4;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // There are 48 samples across the width. Because k divides by n-1, it runs from 0 at the left
    // edge to exactly 1 at the right (i=47 gives k=1).
    const int n = 48;
    QPainterPath line;
    for (int i = 0; i < n; ++i) {
        const double k = double(i) / (n - 1);
        // The level is a fraction of the height measured from the top, so falling values make the
        // line rise: the trend goes from 0.88 to 0.16, with two fixed-phase ripples, so every
        // paint gives the same chart. For example, i=0 gives 0.88 + 0.045·sin(1.0) ≈ 0.918. The
        // clamp keeps points between 4% and 98% of the height.
        const double level = 0.88 - 0.72 * k + 0.07 * std::sin(i * 1.9) + 0.045 * std::sin(i * 0.7 + 1.0);
        const QPointF pt(area.left() + k * area.width(), area.top() + std::clamp(level, 0.04, 0.98) * area.height());
        i == 0 ? line.moveTo(pt) : line.lineTo(pt);
    }
    // The fill copies the line and closes it along the bottom edge, so the gradient covers the
    // area under the curve. The fill is drawn before the line so the line stays on top.
    QPainterPath fill = line;
    fill.lineTo(area.bottomRight());
    fill.lineTo(area.bottomLeft());
    fill.closeSubpath();
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, Hex(kGold, 60));
    g.setColorAt(1, Hex(kGold, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(kGold, 120), 1.3 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.restore();
}

// The ticker tape running along the top edge.
void TickerTape(QPainter& p, const QRectF& strip, double u) {
    // The strip is painted opaque first, so the quotes always sit on a dark ground. A gold rule
    // then runs along its bottom edge.
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, Hex(0x0C0000));
    g.setColorAt(1, Hex(0x1E0302));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(strip);
    p.setPen(QPen(Hex(kGold), std::max(1.0, 0.8 * u)));
    p.drawLine(strip.bottomLeft(), strip.bottomRight());

    struct Quote {
        const char* name;
        const char* price;
        bool up;
    };
    const Quote quotes[] = {{"AVLA", "512,40", true},    {"TUNDAG", "498,15", false}, {"DIFBA", "530,00", true},
                            {"BENTUHRA", "476,80", false}, {"GAKIBM", "541,25", true}, {"MEUSGOR", "505,60", true},
                            {"QIPTO", "489,90", false},  {"OLTA", "517,35", true},    {"BIDROD", "502,70", false}};
    p.save();
    p.setClipRect(strip);
    // The font height is 62% of the strip, rounded. The baseline is set so the capitals' middle
    // falls on the strip's centre line.
    const QFont f = MakeFont(kCondensed, int(std::lround(strip.height() * 0.62)), true);
    const QFontMetricsF fm(f);
    p.setFont(f);
    const double baseline = strip.center().y() + fm.capHeight() / 2;
    double x = strip.left() + 4 * u;
    int k = 0;
    // Quotes repeat in order, wrapping by modulo, until x passes the right edge; the clip cuts off
    // the last one. Each item is the name in yellow, the price in green or red, a triangle, then a
    // wider gap.
    while (x < strip.right()) {
        const Quote& q = quotes[k++ % std::size(quotes)];
        p.setPen(Hex(0xFFCC55));
        p.drawText(QPointF(x, baseline), QString::fromLatin1(q.name));
        x += fm.horizontalAdvance(QString::fromLatin1(q.name)) + fm.averageCharWidth() * 0.6;
        const QColor c = q.up ? Hex(0x5EE06A) : Hex(0xFF5A46);
        p.setPen(c);
        p.drawText(QPointF(x, baseline), QString::fromLatin1(q.price));
        x += fm.horizontalAdvance(QString::fromLatin1(q.price)) + fm.averageCharWidth() * 0.5;
        // The triangle is sized by half the cap height and centred on the capitals. An up quote's
        // apex is above (cy - s) and a down quote's below; its width 2s is added to x before the
        // gap.
        const double s = fm.capHeight() * 0.5;
        const double cy = baseline - fm.capHeight() / 2;
        QPainterPath tri;
        if (q.up) {
            tri.moveTo(x, cy + s * 0.8);
            tri.lineTo(x + s * 2, cy + s * 0.8);
            tri.lineTo(x + s, cy - s);
        } else {
            tri.moveTo(x, cy - s * 0.8);
            tri.lineTo(x + s * 2, cy - s * 0.8);
            tri.lineTo(x + s, cy + s);
        }
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(tri);
        x += s * 2 + fm.averageCharWidth() * 2.2;
    }
    p.restore();
}

}  // namespace

void PaintStart(QPainter& p, const QRectF& rect, double u) {
    // HallWall paints the background, and each later step paints over it in order: spotlight,
    // chart, tape, heading, title, subtitle, then the panel.
    const Twips t(rect, 7455, 5760);
    HallWall(p, rect, u);

    // Title area: a warm spotlight, the chart and the tape.
    const QRectF top = t.R(0, 0, 7455, 1500);
    {
        // The glow's radius is the horizontal distance from rect's left edge to the spot's centre.
        QRadialGradient spot(t.P(3727, 760), t.P(3727, 760).x() - rect.left());
        spot.setColorAt(0, QColor(170, 40, 12, 90));
        spot.setColorAt(1, QColor(170, 40, 12, 0));
        p.fillRect(top, spot);
    }
    ChartMotif(p, t.R(0, 215, 7455, 1480), u);
    TickerTape(p, t.R(0, 0, 7455, 215), u);

    Heading(p, U8("BOLSA DE VALORES"), t.R(2300, 265, 5155, 425), 9 * u, u, true, Qt::AlignHCenter, kCondensed);

    const QRectF titleBox = t.R(900, 520, 6555, 1010);
    QFont serif = MakeFont(kSerif, 100, true);
    serif.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    // The title is a path fitted into titleBox and drawn twice: a translucent black copy shifted
    // right and down, then the gold fill with a dark outline. The gradient spans the path's own
    // bounds, so its darker band at 0.45–0.55 crosses the letters' middle at any fitted size.
    const QPainterPath title = FittedTextPath(U8("KORVAL-III"), serif, titleBox);
    const QRectF tb = title.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(title.translated(2.2 * u, 2.6 * u));
    QLinearGradient gold(tb.topLeft(), tb.bottomLeft());
    gold.setColorAt(0.0, Hex(0xFFF6D2));
    gold.setColorAt(0.45, Hex(0xF0C860));
    gold.setColorAt(0.55, Hex(0xC8922E));
    gold.setColorAt(1.0, Hex(0xF2CF70));
    p.setBrush(gold);
    p.setPen(QPen(Hex(0x2A0800), 1.3 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(title);

    const QRectF subBox = t.R(2650, 1080, 4805, 1400);
    // The title's face leant over, rather than a face of its own.
    const QPainterPath sub = FittedTextPath(U8("Tradorium"), MakeFont(kSerif, 100, true), subBox, 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(sub.translated(1.4 * u, 1.6 * u));
    p.setBrush(Hex(kCream));
    p.drawPath(sub);
    {
        // side -1 is the left rule and +1 the right. Each rule starts 8u outside the subtitle's
        // bounds and runs out to columns 900 and 6555, the same as titleBox. It fades from
        // transparent at the outer end to nearly opaque at the inner end, and a lozenge sits 3u
        // further out from the inner end.
        const QRectF sb = sub.boundingRect();
        const double y = sb.center().y() + 1 * u;
        const double lw = std::max(1.0, 0.9 * u);
        for (int side = -1; side <= 1; side += 2) {
            const double inner = side < 0 ? sb.left() - 8 * u : sb.right() + 8 * u;
            const double outer = side < 0 ? t.X(900) : t.X(6555);
            QLinearGradient g(QPointF(outer, y), QPointF(inner, y));
            g.setColorAt(0, Hex(kGold, 0));
            g.setColorAt(1, Hex(kGold, 230));
            p.setPen(QPen(QBrush(g), lw));
            p.drawLine(QPointF(outer, y), QPointF(inner, y));
            Lozenge(p, QPointF(inner + side * 3 * u, y), 2.2 * u);
        }
    }

    // The form below: a subtle framed panel, plain where the controls sit.
    const QRectF panel = t.R(210, 1515, 7245, 5715);
    // There are two rounded frames: the outer one over a translucent black fill, and a fainter one
    // inset by 3u. The inner one has a smaller corner radius, so its corners follow the outer
    // ones.
    p.setPen(QPen(Hex(kGoldDeep), std::max(1.0, 0.9 * u)));
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(panel, 5 * u, 5 * u);
    p.setPen(QPen(Hex(kGoldDeep, 110), std::max(0.8, 0.6 * u)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(3 * u, 3 * u, -3 * u, -3 * u), 3.5 * u, 3.5 * u);
    Inset(p, t.R(660, 2930, 5550, 4240), u);
}

}  // namespace korval
