// Shared painting kit: text fitting and the trading hall's surfaces.
#include "app/paint_kit.h"

#include <QImage>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace korval::paint {

// Draws in a fixed unit box (w × h units) stretched over `rect`.
void MapUnits(QPainter& p, const QRectF& rect, double w, double h) {
    p.translate(rect.topLeft());
    p.scale(rect.width() / w, rect.height() / h);
}

void MapSquareUnits(QPainter& p, const QRectF& rect) {
    const double side = std::min(rect.width(), rect.height());
    MapUnits(p, QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side), 100, 100);
}

// ---------------------------------------------------------------------------
// Text

QFont MakeFont(const QString& family, int px, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(std::max(1, px));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The largest font of at most maxPx pixels in which every line fits the box;
// the condensed face is tried before a smaller size.
QFont FitFont(const QStringList& lines, const QRectF& box, const TextStyle& style, double maxPx) {
    const int top = std::max(4, int(std::floor(maxPx + 0.3)));
    const QString condensed =
        style.family.endsWith(QStringLiteral(" Condensed")) ? style.family : style.family + QStringLiteral(" Condensed");
    QFont last;
    for (int px = top; px >= 4; --px) {
        for (const QString& family : {style.family, condensed}) {
            QFont f = MakeFont(family, px, style.bold, style.italic);
            if (style.spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing * px);
            const QFontMetricsF fm(f);
            double w = 0;
            for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
            const double below = style.inkOnly && !lines.isEmpty()
                                     ? std::max(0.0, fm.tightBoundingRect(lines.back()).bottom())
                                     : fm.descent();
            const double h = fm.capHeight() + (lines.size() - 1) * fm.height() * 0.92 + below;
            last = f;
            if (w <= box.width() && h <= box.height()) return f;
        }
    }
    return last;
}

// Draws lines of text centred vertically on the box (on the capital height,
// so caps sit visually centred), aligned horizontally as asked.
void DrawLines(QPainter& p, const QStringList& lines, const QRectF& box, Qt::Alignment align, const QFont& f,
               const QBrush& brush, double shadow) {
    const QFontMetricsF fm(f);
    const double lineStep = fm.height() * 0.92;
    double baseline = box.center().y() - (lines.size() - 1) * lineStep / 2 + fm.capHeight() / 2;
    p.setFont(f);
    for (const QString& line : lines) {
        const double w = fm.horizontalAdvance(line);
        double x = box.center().x() - w / 2;
        if (align & Qt::AlignLeft) x = box.left();
        if (align & Qt::AlignRight) x = box.right() - w;
        if (shadow > 0) {
            p.setPen(QColor(0, 0, 0, 170));
            p.drawText(QPointF(x + shadow, baseline + shadow), line);
        }
        p.setPen(QPen(brush, 1));
        p.drawText(QPointF(x, baseline), line);
        baseline += lineStep;
    }
}

QBrush GoldText(const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, Hex(kGoldLight));
    g.setColorAt(0.5, Hex(kGold));
    g.setColorAt(1.0, Hex(0xC08A2A));
    return QBrush(g);
}

// A path of text fitted (aspect kept) and centred into a box.
QPainterPath FittedTextPath(const QString& text, const QFont& font, const QRectF& box, double slant) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Above the baseline y is negative: the higher, the further right.
    if (slant != 0) path = QTransform(1, 0, 0, 1, 0, 0).shear(-slant, 0).map(path);
    const QRectF b = path.boundingRect();
    const double s = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// ---------------------------------------------------------------------------
// Shared surfaces

namespace {

// The lattice repeats every `step` pixels across and down (its lines run at
// 45 degrees), so it is drawn once into a tile of a whole number of pixels
// and laid as a texture: a few lines instead of hundreds over the window.
// `phase` places the lines as if drawn from the wall's top left corner. The
// tile carries the wall's colour under its lines, so laying it paints the
// whole wall in one pass.
QImage LatticeTile(double step, double phase, double u, QColor wall) {
    int periods = 1;
    while (periods < 8 && std::abs(periods * step - std::round(periods * step)) > 1e-6) ++periods;
    const int side = std::max(1, int(std::lround(periods * step)));
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(wall);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen dark(QColor(0, 0, 0, 34), 0.7 * u);
    const QPen light(QColor(255, 140, 100, 11), 0.7 * u);
    // Every line that crosses the tile, from above its left edge down to its right.
    const double first = std::fmod(phase, step) - 2 * side;
    for (double x = first; x < 3 * side; x += step) {
        p.setPen(dark);
        p.drawLine(QPointF(x, 0), QPointF(x + 2 * side, 2 * side));
        p.drawLine(QPointF(x, 0), QPointF(x - 2 * side, 2 * side));
        p.setPen(light);
        p.drawLine(QPointF(x + 1.2 * u, 0), QPointF(x + 1.2 * u + 2 * side, 2 * side));
        p.drawLine(QPointF(x + 1.2 * u, 0), QPointF(x + 1.2 * u - 2 * side, 2 * side));
    }
    return tile;
}

}  // namespace

// The hall's wall: dark red with a faint lattice and warm light from above.
void HallWall(QPainter& p, const QRectF& r, double u) {
    const double step = 9 * u;
    // The wall's lines start at its left edge less its height, one step apart.
    QBrush lattice(LatticeTile(step, -r.height(), u, Hex(kHall)));
    lattice.setTransform(QTransform::fromTranslate(r.left(), r.top()));
    p.fillRect(r, lattice);
    QRadialGradient glow(QPointF(r.center().x(), r.top() + r.height() * 0.38), r.width() * 0.72);
    glow.setColorAt(0.0, QColor(150, 30, 10, 55));
    glow.setColorAt(0.55, QColor(90, 10, 0, 0));
    glow.setColorAt(1.0, QColor(0, 0, 0, 95));
    p.fillRect(r, glow);
}

// A recessed panel with a brass rim, for controls to sit on.
void Inset(QPainter& p, const QRectF& r, double u) {
    const double radius = 2.2 * u;
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, Hex(0x170000));
    fill.setColorAt(0.08, Hex(0x230000));
    fill.setColorAt(1.0, Hex(0x2B0303));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    QLinearGradient rim(r.topLeft(), r.bottomRight());
    rim.setColorAt(0.0, Hex(0x7A5620));
    rim.setColorAt(0.45, Hex(0xD9B25C));
    rim.setColorAt(1.0, Hex(0x6E4C1A));
    p.setBrush(Qt::NoBrush);
    const double w = std::max(1.0, 0.9 * u);
    p.setPen(QPen(QBrush(rim), w));
    p.drawRoundedRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
}

// A slightly lighter band inside an inset, carrying column heads.
void HeadBand(QPainter& p, const QRectF& r, double u) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Hex(0x5A1208));
    g.setColorAt(1.0, Hex(0x3A0603));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    p.setPen(QPen(Hex(kGoldDeep), std::max(1.0, 0.7 * u)));
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

void Divider(QPainter& p, QPointF a, QPointF b, double u) {
    p.setPen(QPen(Hex(0x7A5620, 150), std::max(0.8, 0.6 * u)));
    p.drawLine(a, b);
}

// A small gold lozenge.
void Lozenge(QPainter& p, QPointF c, double r) {
    QPainterPath d;
    d.moveTo(c.x(), c.y() - r);
    d.lineTo(c.x() + r, c.y());
    d.lineTo(c.x(), c.y() + r);
    d.lineTo(c.x() - r, c.y());
    d.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(kGold));
    p.drawPath(d);
}

// A gold heading; with `ornaments`, fading rules and lozenges fill the rest of the box.
void Heading(QPainter& p, const QString& text, const QRectF& box, double px, double u, bool ornaments,
             Qt::Alignment align, const QString& family) {
    const QRectF room = ornaments ? box.adjusted(12 * u, 0, -12 * u, 0) : box;
    const QFont f = FitFont({text}, room, TextStyle{family, true, false, 0.06}, px);
    DrawLines(p, {text}, room, align, f, GoldText(box), std::max(0.8, 0.8 * u));
    if (!ornaments) return;
    const double w = QFontMetricsF(f).horizontalAdvance(text);
    const double y = box.center().y() + 0.5 * u;
    const double gap = 5 * u;
    const double inner = box.center().x() - w / 2 - gap;
    const double inner2 = box.center().x() + w / 2 + gap;
    if (inner - box.left() < 8 * u) return;
    QLinearGradient left(QPointF(box.left(), y), QPointF(inner, y));
    left.setColorAt(0, Hex(kGold, 0));
    left.setColorAt(1, Hex(kGold, 220));
    QLinearGradient right(QPointF(inner2, y), QPointF(box.right(), y));
    right.setColorAt(0, Hex(kGold, 220));
    right.setColorAt(1, Hex(kGold, 0));
    const double lw = std::max(0.8, 0.7 * u);
    p.setPen(QPen(QBrush(left), lw));
    p.drawLine(QPointF(box.left(), y), QPointF(inner - 3 * u, y));
    p.setPen(QPen(QBrush(right), lw));
    p.drawLine(QPointF(inner2 + 3 * u, y), QPointF(box.right(), y));
    Lozenge(p, QPointF(inner - 1.5 * u, y), 1.8 * u);
    Lozenge(p, QPointF(inner2 + 1.5 * u, y), 1.8 * u);
}

// A cream caption (labels beside values, column heads).
void Caption(QPainter& p, const QStringList& lines, const QRectF& box, double px, double u,
             Qt::Alignment align, unsigned colour, const QFont* font) {
    const QFont f = font ? *font : FitFont(lines, box, TextStyle{}, px);
    DrawLines(p, lines, box, align, f, QBrush(Hex(colour)), std::max(0.7, 0.7 * u));
}

namespace {

// How large a fitted font reads: the condensed face counts a little smaller.
int Reading(const QFont& f) {
    return f.pixelSize() * 10 - (f.family().contains(QStringLiteral("Condensed")) ? 1 : 0);
}

}  // namespace

// One font for a group of captions (so sibling labels match): the smallest of their fits.
QFont SharedFont(const std::vector<std::pair<QString, QRectF>>& items, double px) {
    QFont shared;
    int best = -1;
    for (const auto& [text, box] : items) {
        const QFont f = FitFont({text}, box, TextStyle{}, px);
        if (best < 0 || Reading(f) < best) {
            best = Reading(f);
            shared = f;
        }
    }
    return shared;
}

// Like Caption, choosing among several line breaks the one that allows the largest font.
void CaptionBest(QPainter& p, const std::vector<QStringList>& choices, const QRectF& box, double px, double u) {
    QStringList best = choices.front();
    int bestPx = 0;
    for (const QStringList& lines : choices) {
        const QFont f = FitFont(lines, box, TextStyle{}, px);
        const int size = Reading(f);
        if (size > bestPx) {
            bestPx = size;
            best = lines;
        }
    }
    Caption(p, best, box, px, u);
}

}  // namespace korval::paint
