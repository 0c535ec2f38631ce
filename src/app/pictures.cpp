// The game's pictures, painted with QPainter paths, gradients and DejaVu
// text. Every picture is laid out in its own twip (or unit) coordinates and
// mapped onto the target rectangle, so it stays sharp at any window scale.
//
// Look: a dark-red trading hall (#400000) with brass and gold trim; areas
// where controls sit are kept plain, on darker recessed panels.
#include "pictures.h"

#include "app/bank_pictures.h"
#include "app/policy_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace korval {

namespace {

constexpr double kPi = std::numbers::pi;

QColor Hex(unsigned rgb, int alpha = 255) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha);
}

// Palette.
constexpr unsigned kHall = 0x400000;
constexpr unsigned kGold = 0xE6C15A;
constexpr unsigned kGoldLight = 0xFFEFB8;
constexpr unsigned kGoldDeep = 0x9A6B1E;
constexpr unsigned kCream = 0xF4E6C8;

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

QString U8(const char* text) { return QString::fromUtf8(text); }

// Maps a picture's own twip coordinates onto the target rectangle.
class Twips {
public:
    Twips(const QRectF& r, double w, double h) : r_(r), sx_(r.width() / w), sy_(r.height() / h) {}
    double X(double t) const { return r_.left() + t * sx_; }
    double Y(double t) const { return r_.top() + t * sy_; }
    QPointF P(double x, double y) const { return {X(x), Y(y)}; }
    QRectF R(double l, double t, double r, double b) const { return QRectF(P(l, t), P(r, b)); }

private:
    QRectF r_;
    double sx_, sy_;
};

// Draws in a fixed unit box (w × h units) stretched over `rect`.
void MapUnits(QPainter& p, const QRectF& rect, double w, double h) {
    p.translate(rect.topLeft());
    p.scale(rect.width() / w, rect.height() / h);
}

// ---------------------------------------------------------------------------
// Text

QFont MakeFont(const QString& family, int px, bool bold, bool italic = false) {
    QFont f(family);
    f.setPixelSize(std::max(1, px));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

struct TextStyle {
    QString family = kSans;
    bool bold = true;
    bool italic = false;
    double spacing = 0;  // extra letter spacing, as a fraction of the font size
};

// The largest font of at most maxPx pixels in which every line fits the box;
// the condensed face is tried before a smaller size.
QFont FitFont(const QStringList& lines, const QRectF& box, const TextStyle& style, double maxPx) {
    const int top = std::max(4, int(std::floor(maxPx + 0.3)));
    const QString condensed = style.family + QStringLiteral(" Condensed");
    QFont last;
    for (int px = top; px >= 4; --px) {
        for (const QString& family : {style.family, condensed}) {
            QFont f = MakeFont(family, px, style.bold, style.italic);
            if (style.spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing * px);
            const QFontMetricsF fm(f);
            double w = 0;
            for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
            const double h = fm.capHeight() + (lines.size() - 1) * fm.height() * 0.92 + fm.descent();
            last = f;
            if (w <= box.width() && h <= box.height()) return f;
        }
    }
    return last;
}

// Draws lines of text centred vertically on the box (on the capital height,
// so caps sit visually centred), aligned horizontally as asked.
void DrawLines(QPainter& p, const QStringList& lines, const QRectF& box, Qt::Alignment align, const QFont& f,
               const QBrush& brush, double shadow = 0) {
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
QPainterPath FittedTextPath(const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, font, text);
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

// The hall's wall: dark red with a faint lattice and warm light from above.
void HallWall(QPainter& p, const QRectF& r, double u) {
    p.fillRect(r, Hex(kHall));
    p.save();
    p.setClipRect(r);
    const double step = 9 * u;
    const QPen dark(QColor(0, 0, 0, 34), 0.7 * u);
    const QPen light(QColor(255, 140, 100, 11), 0.7 * u);
    const double h = r.height();
    for (double d = -h; d < r.width() + h; d += step) {
        const double x = r.left() + d;
        p.setPen(dark);
        p.drawLine(QPointF(x, r.top()), QPointF(x + h, r.bottom()));
        p.drawLine(QPointF(x, r.top()), QPointF(x - h, r.bottom()));
        p.setPen(light);
        p.drawLine(QPointF(x + 1.2 * u, r.top()), QPointF(x + 1.2 * u + h, r.bottom()));
        p.drawLine(QPointF(x + 1.2 * u, r.top()), QPointF(x + 1.2 * u - h, r.bottom()));
    }
    QRadialGradient glow(QPointF(r.center().x(), r.top() + r.height() * 0.38), r.width() * 0.72);
    glow.setColorAt(0.0, QColor(150, 30, 10, 55));
    glow.setColorAt(0.55, QColor(90, 10, 0, 0));
    glow.setColorAt(1.0, QColor(0, 0, 0, 95));
    p.fillRect(r, glow);
    p.restore();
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
             Qt::Alignment align = Qt::AlignHCenter) {
    const QRectF room = ornaments ? box.adjusted(12 * u, 0, -12 * u, 0) : box;
    const QFont f = FitFont({text}, room, TextStyle{kSans, true, false, 0.06}, px);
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
             Qt::Alignment align = Qt::AlignHCenter, unsigned colour = kCream, const QFont* font = nullptr) {
    const QFont f = font ? *font : FitFont(lines, box, TextStyle{}, px);
    DrawLines(p, lines, box, align, f, QBrush(Hex(colour)), std::max(0.7, 0.7 * u));
}

// How large a fitted font reads: the condensed face counts a little smaller.
int Reading(const QFont& f) {
    return f.pixelSize() * 10 - (f.family().contains(QStringLiteral("Condensed")) ? 1 : 0);
}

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

// ---------------------------------------------------------------------------
// Board

// The bank building above its name; players click this plaque to enter the bank.
void BankEmblem(QPainter& p, const QRectF& box, double u) {
    const QRectF plate = box.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u);
    QLinearGradient back(plate.topLeft(), plate.bottomLeft());
    back.setColorAt(0, Hex(0x2E0604));
    back.setColorAt(1, Hex(0x160000));
    p.setBrush(back);
    QLinearGradient rim(plate.topLeft(), plate.bottomRight());
    rim.setColorAt(0, Hex(kGoldLight));
    rim.setColorAt(0.5, Hex(kGold));
    rim.setColorAt(1, Hex(kGoldDeep));
    p.setPen(QPen(QBrush(rim), 1.2 * u));
    p.drawRoundedRect(plate, 3 * u, 3 * u);
    p.setPen(QPen(Hex(kGoldDeep, 160), 0.6 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(2.2 * u, 2.2 * u, -2.2 * u, -2.2 * u), 2 * u, 2 * u);

    const double W = plate.width(), H = plate.height();
    const QRectF b(plate.left() + W * 0.17, plate.top() + H * 0.09, W * 0.66, H * 0.58);
    QLinearGradient gold(b.topLeft(), b.topRight());
    gold.setColorAt(0.0, Hex(kGoldDeep));
    gold.setColorAt(0.35, Hex(kGoldLight));
    gold.setColorAt(0.7, Hex(kGold));
    gold.setColorAt(1.0, Hex(kGoldDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    // Pediment with a coin in its tympanum.
    QPainterPath ped;
    ped.moveTo(b.left() - W * 0.02, b.top() + b.height() * 0.30);
    ped.lineTo(b.center().x(), b.top());
    ped.lineTo(b.right() + W * 0.02, b.top() + b.height() * 0.30);
    ped.closeSubpath();
    p.drawPath(ped);
    QPainterPath tympanum;
    tympanum.moveTo(b.left() + W * 0.06, b.top() + b.height() * 0.26);
    tympanum.lineTo(b.center().x(), b.top() + b.height() * 0.07);
    tympanum.lineTo(b.right() - W * 0.06, b.top() + b.height() * 0.26);
    tympanum.closeSubpath();
    p.setBrush(Hex(0x3A0A04));
    p.drawPath(tympanum);
    p.setBrush(Hex(kGold));
    const double coin = b.height() * 0.055;
    p.drawEllipse(QPointF(b.center().x(), b.top() + b.height() * 0.19), coin, coin);
    // Entablature.
    p.setBrush(gold);
    p.drawRect(QRectF(b.left() - W * 0.01, b.top() + b.height() * 0.32, b.width() + W * 0.02, b.height() * 0.09));
    // Columns.
    const int columns = 4;
    const double colTop = b.top() + b.height() * 0.44, colBottom = b.top() + b.height() * 0.84;
    const double pitch = b.width() / columns;
    for (int i = 0; i < columns; ++i) {
        const double cx = b.left() + pitch * (i + 0.5);
        const double cw = pitch * 0.42;
        QLinearGradient shaft(QPointF(cx - cw / 2, 0), QPointF(cx + cw / 2, 0));
        shaft.setColorAt(0, Hex(kGoldDeep));
        shaft.setColorAt(0.4, Hex(kGoldLight));
        shaft.setColorAt(1, Hex(kGoldDeep));
        p.setBrush(shaft);
        p.drawRect(QRectF(cx - cw / 2, colTop, cw, colBottom - colTop));
        p.setBrush(gold);
        p.drawRect(QRectF(cx - cw * 0.75, colTop - b.height() * 0.03, cw * 1.5, b.height() * 0.035));
    }
    // Steps.
    p.setBrush(gold);
    p.drawRect(QRectF(b.left() - W * 0.02, colBottom, b.width() + W * 0.04, b.height() * 0.07));
    p.drawRect(QRectF(b.left() - W * 0.06, colBottom + b.height() * 0.085, b.width() + W * 0.12, b.height() * 0.075));

    const QRectF name(plate.left() + 4 * u, plate.top() + H * 0.72, plate.width() - 8 * u, H * 0.2);
    const QFont f = FitFont({U8("BANCO KORVAL")}, name, TextStyle{kSerif, true, false, 0.05}, 10 * u);
    DrawLines(p, {U8("BANCO KORVAL")}, name, Qt::AlignHCenter, f, GoldText(name), 0.8 * u);
}

void PaintBoard(QPainter& p, const QRectF& rect, double u) {
    const Twips t(rect, 9075, 6270);
    HallWall(p, rect, u);

    // Recessed panels behind the controls.
    struct Box {
        double l, t, r, b;
    };
    const Box insets[] = {
        {72, 72, 2133, 3588},      // quota ticker
        {102, 3942, 2238, 5060},   // black market
        {1452, 5400, 2223, 5715},  // pregão number
        {2322, 216, 4818, 1458},   // lot auction
        {4998, 18, 8967, 1325},    // investment funds, headings inside
        {2367, 1726, 7218, 2584},  // world markets
        {8052, 1760, 9003, 2584},  // FUNCAP shares
        {6957, 2698, 9033, 3662},  // gold, dollar, bank titles
        {6957, 3688, 9033, 4278},  // credit titles and debentures
        {2322, 2866, 5718, 5342},  // lot table with its column heads
        {5817, 3314, 6873, 5328},  // lot prices, buy and sell
        {6888, 4334, 8988, 6228},  // players
        {2250, 5444, 6876, 6256},  // current player
    };
    for (const Box& b : insets) Inset(p, t.R(b.l, b.t, b.r, b.b), u);

    // Column heads of the funds and of the lot table; label column of the commodities.
    HeadBand(p, t.R(5010, 268, 8955, 474), u);
    Divider(p, t.P(6315, 278), t.P(6315, 1312), u);
    Divider(p, t.P(7650, 278), t.P(7650, 1312), u);
    HeadBand(p, t.R(2334, 2870, 5706, 3172), u);
    Divider(p, t.P(4380, 2878), t.P(4380, 3166), u);
    Divider(p, t.P(5010, 2878), t.P(5010, 3166), u);
    Divider(p, t.P(3937, 1740), t.P(3937, 2570), u);
    Divider(p, t.P(5025, 1740), t.P(5025, 2570), u);
    Divider(p, t.P(6105, 1740), t.P(6105, 2570), u);
    {
        const QRectF strip = t.R(6966, 2707, 7536, 3653);
        QLinearGradient g(strip.topLeft(), strip.topRight());
        g.setColorAt(0, Hex(0x4A0C06));
        g.setColorAt(1, Hex(0x300403));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(strip);
        Divider(p, t.P(6975, 3030), t.P(7530, 3030), u);
        Divider(p, t.P(6975, 3360), t.P(7530, 3360), u);
    }

    // Headings.
    Heading(p, U8("MESA DE LEILÃO"), t.R(2340, 10, 4800, 215), 10 * u, u, true);
    Caption(p, {U8("Lance:")}, t.R(2790, 735, 3390, 990), 9 * u, u, Qt::AlignRight);
    Caption(p, {U8("Encerra em:")}, t.R(3960, 985, 4800, 1120), 7 * u, u);

    Heading(p, U8("Fundos de investimento"), t.R(6200, 30, 8000, 260), 10 * u, u, false);
    {
        const std::vector<std::pair<QString, QRectF>> heads = {{U8("Fundo Ultra"), t.R(5040, 270, 6255, 470)},
                                                               {U8("Fundo Federal"), t.R(6375, 270, 7590, 470)},
                                                               {U8("Fnd. Mercantil"), t.R(7710, 270, 8925, 470)}};
        const QFont f = SharedFont(heads, 8.5 * u);
        for (const auto& [text, box] : heads) Caption(p, {text}, box, 8.5 * u, u, Qt::AlignHCenter, kCream, &f);
    }

    Heading(p, U8("BOLSAS INTERNACIONAIS DE MERCADORIAS"), t.R(2340, 1480, 6060, 1720), 10 * u, u, true);
    Heading(p, U8("FUNCAP"), t.R(8040, 1530, 9000, 1760), 11 * u, u, false);
    Caption(p, {U8("Press \"+\"")}, t.R(7200, 2240, 8000, 2440), 8 * u, u, Qt::AlignHCenter, kGold);

    Heading(p, U8("MERCADO DE INVESTIMENTOS"), t.R(2340, 2620, 5700, 2860), 10 * u, u, true);
    Caption(p, {U8("Empresa")}, t.R(2340, 2870, 4365, 3170), 8.5 * u, u);
    CaptionBest(p,
                {{U8("Dividendos"), U8("pagos por lote")},
                 {U8("Dividendos pagos"), U8("por lote")},
                 {U8("Dividendos"), U8("pagos por"), U8("lote")}},
                t.R(4385, 2872, 5005, 3168), 7.5 * u, u);
    Caption(p, {U8("Lotes"), U8("disponíveis")}, t.R(5018, 2872, 5707, 3168), 7.5 * u, u);
    {
        const QRectF buy = t.R(5850, 3330, 6855, 3570), sell = t.R(5850, 4020, 6855, 4260);
        const QFont f = SharedFont({{U8("Valor para compra"), buy}, {U8("Valor para venda"), sell}}, 8 * u);
        Caption(p, {U8("Valor para compra")}, buy, 8 * u, u, Qt::AlignHCenter, kCream, &f);
        Caption(p, {U8("Valor para venda")}, sell, 8 * u, u, Qt::AlignHCenter, kCream, &f);
    }
    {
        const char* names[3] = {"Ouro", "Dólar", "TBKs"};
        std::vector<std::pair<QString, QRectF>> items;
        for (int k = 0; k < 3; ++k) items.push_back({U8(names[k]), t.R(6990, 2715 + 330 * k, 7515, 2985 + 330 * k)});
        const QFont f = SharedFont(items, 9 * u);
        for (const auto& [text, box] : items) Caption(p, {text}, box, 9 * u, u, Qt::AlignHCenter, kGold, &f);
    }
    {
        const QRectF quota = t.R(120, 2730, 525, 3000), dealer = t.R(720, 4785, 1095, 5040);
        const QFont f = SharedFont({{U8("Valor"), quota}, {U8("Valor"), dealer}}, 9 * u);
        Caption(p, {U8("Valor")}, quota, 9 * u, u, Qt::AlignRight, kCream, &f);
        Caption(p, {U8("Valor")}, dealer, 9 * u, u, Qt::AlignRight, kCream, &f);
    }
    Heading(p, U8("Mercado negro"), t.R(120, 3640, 2220, 3930), 10 * u, u, true);
    Caption(p, {U8("Pregão n.")}, t.R(1400, 5200, 2250, 5400), 9 * u, u, Qt::AlignHCenter, kGold);

    BankEmblem(p, t.R(90, 5235, 1275, 6195), u);

    // A round brass plate behind the exit picture.
    {
        const QRectF plate = t.R(1500, 5728, 2040, 6190);
        QRadialGradient g(plate.center(), plate.width() * 0.6);
        g.setColorAt(0, Hex(0x2A0000));
        g.setColorAt(1, Hex(0x180000));
        p.setBrush(g);
        p.setPen(QPen(Hex(kGoldDeep), std::max(1.0, 0.8 * u)));
        p.drawRoundedRect(plate, 3 * u, 3 * u);
    }
}

// ---------------------------------------------------------------------------
// Start screen

// A rising market chart behind the title: a faint grid and a filled line.
void ChartMotif(QPainter& p, const QRectF& area, double u) {
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(QColor(255, 200, 120, 16), std::max(0.6, 0.6 * u)));
    for (int i = 1; i < 16; ++i) {
        const double x = area.left() + area.width() * i / 16;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int i = 1; i < 4; ++i) {
        const double y = area.top() + area.height() * i / 4;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    const int n = 48;
    QPainterPath line;
    for (int i = 0; i < n; ++i) {
        const double k = double(i) / (n - 1);
        const double level = 0.88 - 0.72 * k + 0.07 * std::sin(i * 1.9) + 0.045 * std::sin(i * 0.7 + 1.0);
        const QPointF pt(area.left() + k * area.width(), area.top() + std::clamp(level, 0.04, 0.98) * area.height());
        i == 0 ? line.moveTo(pt) : line.lineTo(pt);
    }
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
    const QFont f = MakeFont(kMono, int(std::lround(strip.height() * 0.62)), true);
    const QFontMetricsF fm(f);
    p.setFont(f);
    const double baseline = strip.center().y() + fm.capHeight() / 2;
    double x = strip.left() + 4 * u;
    int k = 0;
    while (x < strip.right()) {
        const Quote& q = quotes[k++ % std::size(quotes)];
        p.setPen(Hex(0xFFCC55));
        p.drawText(QPointF(x, baseline), QString::fromLatin1(q.name));
        x += fm.horizontalAdvance(QString::fromLatin1(q.name)) + fm.averageCharWidth() * 0.6;
        const QColor c = q.up ? Hex(0x5EE06A) : Hex(0xFF5A46);
        p.setPen(c);
        p.drawText(QPointF(x, baseline), QString::fromLatin1(q.price));
        x += fm.horizontalAdvance(QString::fromLatin1(q.price)) + fm.averageCharWidth() * 0.5;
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

void PaintStart(QPainter& p, const QRectF& rect, double u) {
    const Twips t(rect, 7455, 5760);
    HallWall(p, rect, u);

    // Title area: a warm spotlight, the chart and the tape.
    const QRectF top = t.R(0, 0, 7455, 1500);
    {
        QRadialGradient spot(t.P(3727, 760), t.P(3727, 760).x() - rect.left());
        spot.setColorAt(0, QColor(170, 40, 12, 90));
        spot.setColorAt(1, QColor(170, 40, 12, 0));
        p.fillRect(top, spot);
    }
    ChartMotif(p, t.R(0, 215, 7455, 1480), u);
    TickerTape(p, t.R(0, 0, 7455, 215), u);

    Heading(p, U8("BOLSA DE VALORES"), t.R(2300, 265, 5155, 425), 9 * u, u, true);

    const QRectF titleBox = t.R(900, 520, 6555, 1010);
    QFont serif = MakeFont(kSerif, 100, true);
    serif.setLetterSpacing(QFont::AbsoluteSpacing, 4);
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
    const QPainterPath sub = FittedTextPath(U8("Tradorium"), MakeFont(kSerif, 100, true, true), subBox);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(sub.translated(1.4 * u, 1.6 * u));
    p.setBrush(Hex(kCream));
    p.drawPath(sub);
    {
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
    p.setPen(QPen(Hex(kGoldDeep), std::max(1.0, 0.9 * u)));
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(panel, 5 * u, 5 * u);
    p.setPen(QPen(Hex(kGoldDeep, 110), std::max(0.8, 0.6 * u)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(3 * u, 3 * u, -3 * u, -3 * u), 3.5 * u, 3.5 * u);
    Inset(p, t.R(660, 2930, 5550, 4240), u);
}

// ---------------------------------------------------------------------------
// Difficulty levels

void PaintLevels(QPainter& p, const QRectF& rect, double u) {
    const Twips t(rect, 2250, 2895);
    p.fillRect(rect, Qt::black);
    struct Level {
        const char* name;
        double top, bottom;
    };
    const Level levels[] = {{"Aprendiz", 0, 375},       {"Fácil", 480, 750},
                            {"Médio", 840, 1125},       {"Difícil", 1215, 1620},
                            {"Mestre", 1665, 1980},     {"Mestre dos Mestres", 2055, 2400},
                            {"Supremo", 2475, 2880}};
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
        p.setPen(QPen(QColor(0, 0, 0, 200), 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(at, name);
    }
}

// ---------------------------------------------------------------------------
// Help and exit badges (drawn in a 100 × 100 unit box)

void PaintHelp(QPainter& p, const QRectF& rect) {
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
    const QPainterPath mark = FittedTextPath(QStringLiteral("?"), MakeFont(kSerif, 100, true), QRectF(30, 22, 40, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(mark.translated(2, 2.5));
    QLinearGradient g(QPointF(0, 22), QPointF(0, 78));
    g.setColorAt(0, Hex(0xFFF6D2));
    g.setColorAt(1, Hex(kGold));
    p.setBrush(g);
    p.drawPath(mark);
    QLinearGradient gloss(QPointF(0, 14), QPointF(0, 52));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QRectF(22, 15, 56, 36));
}

void PaintExit(QPainter& p, const QRectF& rect) {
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
    const QRectF label(10, h * 0.64, 80, h * 0.30);
    const QPainterPath word = FittedTextPath(U8("SAIR"), MakeFont(kSans, 100, true), label);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(word.translated(1.5, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(word);
}

// ---------------------------------------------------------------------------
// Black-market dealers (each cell drawn in a 100 × 127 unit box)

void DealerBackdrop(QPainter& p, unsigned tint) {
    QRadialGradient g(QPointF(50, 46), 85);
    g.setColorAt(0, Hex(tint));
    g.setColorAt(0.6, Hex(tint).darker(300));
    g.setColorAt(1, Hex(0x050505));
    p.fillRect(QRectF(0, 0, 100, 127), g);
}

QPainterPath Shoulders() {
    QPainterPath s;
    s.moveTo(2, 134);
    s.cubicTo(4, 104, 18, 95, 36, 92);
    s.lineTo(64, 92);
    s.cubicTo(82, 95, 96, 104, 98, 134);
    s.closeSubpath();
    return s;
}

void Neck(QPainter& p, const QColor& skin) {
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(125));
    p.drawRect(QRectF(42, 70, 16, 20));
}

// Neck and clothes; the clothes sit a little higher than the grid they are drawn on.
class Clothes {
public:
    Clothes(QPainter& p, const QColor& skin) : p_(p) {
        Neck(p, skin);
        p.save();
        p.translate(0, -5);
    }
    ~Clothes() { p_.restore(); }
    Clothes(const Clothes&) = delete;
    Clothes& operator=(const Clothes&) = delete;

private:
    QPainter& p_;
};

void Head(QPainter& p, const QColor& skin, double rx = 17, double ry = 21, double cy = 56) {
    QRadialGradient g(QPointF(44, cy - 6), ry * 1.5);
    g.setColorAt(0, skin.lighter(115));
    g.setColorAt(1, skin.darker(130));
    p.setPen(QPen(skin.darker(190), 1.2));
    p.setBrush(skin.darker(108));
    p.drawEllipse(QPointF(50 - rx - 1, cy + 2), 3.5, 5.5);
    p.drawEllipse(QPointF(50 + rx + 1, cy + 2), 3.5, 5.5);
    p.setBrush(g);
    p.drawEllipse(QPointF(50, cy), rx, ry);
}

void Eyes(QPainter& p, double y, double spread = 7, double size = 2.3) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50 - spread, y), size * 1.5, size * 1.05);
    p.drawEllipse(QPointF(50 + spread, y), size * 1.5, size * 1.05);
    p.setBrush(Hex(0x2A1A10));
    p.drawEllipse(QPointF(50 - spread + 0.4, y), size * 0.85, size * 0.85);
    p.drawEllipse(QPointF(50 + spread + 0.4, y), size * 0.85, size * 0.85);
}

void Nose(QPainter& p, const QColor& skin, double y) {
    QPainterPath n;
    n.moveTo(50, y - 6);
    n.quadTo(47, y + 1, 49, y + 2);
    n.lineTo(52, y + 2);
    p.setPen(QPen(skin.darker(160), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(n);
}

void Kid(QPainter& p) {
    const QColor skin = Hex(0xE2B48C);
    DealerBackdrop(p, 0x1E7A70);
    {
        const Clothes clothes(p, skin);
        // Hoodie with the hood lying round the neck.
        QLinearGradient hood(QPointF(0, 90), QPointF(0, 127));
        hood.setColorAt(0, Hex(0x2FA37A));
        hood.setColorAt(1, Hex(0x145A44));
        p.setPen(QPen(Hex(0x0A2A20), 1.2));
        p.setBrush(hood);
        p.drawPath(Shoulders());
        p.setBrush(Hex(0x22815F));
        QPainterPath collar;
        collar.moveTo(30, 95);
        collar.quadTo(50, 112, 70, 95);
        collar.quadTo(72, 88, 64, 88);
        collar.quadTo(50, 100, 36, 88);
        collar.quadTo(28, 88, 30, 95);
        p.drawPath(collar);
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(45, 102), QPointF(44, 116));
        p.drawLine(QPointF(55, 102), QPointF(56, 116));
    }
    Head(p, skin, 16.5, 19, 58);
    Eyes(p, 59, 6.5, 2.6);
    Nose(p, skin, 64);
    // A cocky grin.
    QPainterPath grin;
    grin.moveTo(43, 69);
    grin.quadTo(51, 75, 58, 67);
    p.setPen(QPen(Hex(0x6A2A1A), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(grin);
    // Cap: red dome, brim over the brow, a "+" on the front.
    QLinearGradient red(QPointF(0, 30), QPointF(0, 52));
    red.setColorAt(0, Hex(0xFF4A3A));
    red.setColorAt(1, Hex(0xA81010));
    QPainterPath dome;
    dome.moveTo(32, 52);
    dome.cubicTo(31, 30, 69, 30, 68, 52);
    dome.closeSubpath();
    p.setPen(QPen(Hex(0x3A0000), 1.2));
    p.setBrush(red);
    p.drawPath(dome);
    QPainterPath brim;
    brim.moveTo(29, 51);
    brim.quadTo(50, 45, 74, 50);
    brim.quadTo(82, 53, 78, 57);
    brim.quadTo(52, 52, 31, 56);
    brim.quadTo(27, 55, 29, 51);
    p.setBrush(Hex(0xC01A12));
    p.drawPath(brim);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(50, 35), QPointF(50, 45));
    p.drawLine(QPointF(45, 40), QPointF(55, 40));
}

void Veronica(QPainter& p) {
    const QColor skin = Hex(0xF0C8A8);
    DealerBackdrop(p, 0x7A1E6E);
    // Long dark-auburn hair behind.
    QLinearGradient hair(QPointF(0, 30), QPointF(0, 110));
    hair.setColorAt(0, Hex(0x6A2014));
    hair.setColorAt(1, Hex(0x2A0804));
    QPainterPath back;
    back.moveTo(50, 32);
    back.cubicTo(20, 32, 24, 70, 20, 104);
    back.quadTo(34, 110, 42, 100);
    back.lineTo(58, 100);
    back.quadTo(66, 110, 80, 104);
    back.cubicTo(76, 70, 80, 32, 50, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    p.drawPath(back);
    {
        const Clothes clothes(p, skin);
        // Dress with a V neck and a gold chain.
        QLinearGradient dress(QPointF(0, 92), QPointF(0, 127));
        dress.setColorAt(0, Hex(0xA0308C));
        dress.setColorAt(1, Hex(0x4A0A40));
        p.setPen(QPen(Hex(0x20001A), 1.2));
        p.setBrush(dress);
        p.drawPath(Shoulders());
        QPainterPath vee;
        vee.moveTo(40, 92);
        vee.lineTo(50, 112);
        vee.lineTo(60, 92);
        vee.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(skin.darker(115));
        p.drawPath(vee);
        p.setPen(QPen(Hex(kGold), 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath chain;
        chain.moveTo(42, 92);
        chain.quadTo(50, 104, 58, 92);
        p.drawPath(chain);
    }
    Head(p, skin, 15.5, 20, 56);
    // Hair over the crown, the fringe swept to one side.
    QPainterPath fringe;
    fringe.moveTo(33, 60);
    fringe.cubicTo(29, 30, 71, 28, 67, 60);
    fringe.cubicTo(66, 52, 63, 46, 58, 44);
    fringe.cubicTo(52, 50, 44, 50, 36, 52);
    fringe.quadTo(34, 55, 33, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    p.drawPath(fringe);
    // Sunglasses.
    p.setPen(QPen(Hex(kGold), 1.2));
    p.drawLine(QPointF(47, 56), QPointF(53, 56));
    QLinearGradient lens(QPointF(0, 51), QPointF(0, 61));
    lens.setColorAt(0, Hex(0x4A4A5A));
    lens.setColorAt(0.5, Hex(0x0A0A12));
    lens.setColorAt(1, Hex(0x1A1A2A));
    p.setBrush(lens);
    p.drawRoundedRect(QRectF(35, 51.5, 12.5, 9.5), 4, 4);
    p.drawRoundedRect(QRectF(52.5, 51.5, 12.5, 9.5), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 54), QPointF(41, 53.5));
    p.drawLine(QPointF(55.5, 54), QPointF(58.5, 53.5));
    // Red lips.
    QPainterPath lips;
    lips.moveTo(44.5, 68.5);
    lips.quadTo(50, 65.5, 55.5, 68.5);
    lips.quadTo(50, 73, 44.5, 68.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0xD0102A));
    p.drawPath(lips);
    // Gold earrings.
    p.setBrush(Hex(kGold));
    p.drawEllipse(QPointF(33.5, 66), 1.9, 1.9);
    p.drawEllipse(QPointF(66.5, 66), 1.9, 1.9);
}

void Alvaro(QPainter& p) {
    const QColor skin = Hex(0xC89068);
    DealerBackdrop(p, 0x8A5A14);
    {
        const Clothes clothes(p, skin);
        // Dark suit, white shirt, red tie.
        QLinearGradient suit(QPointF(0, 92), QPointF(0, 127));
        suit.setColorAt(0, Hex(0x4A4A50));
        suit.setColorAt(1, Hex(0x1A1A1E));
        p.setPen(QPen(Hex(0x0A0A0A), 1.2));
        p.setBrush(suit);
        p.drawPath(Shoulders());
        QPainterPath shirt;
        shirt.moveTo(40, 92);
        shirt.lineTo(50, 120);
        shirt.lineTo(60, 92);
        shirt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Hex(0xF2F0EA));
        p.drawPath(shirt);
        QPainterPath tie;
        tie.moveTo(47.5, 94);
        tie.lineTo(52.5, 94);
        tie.lineTo(54, 116);
        tie.lineTo(50, 121);
        tie.lineTo(46, 116);
        tie.closeSubpath();
        p.setBrush(Hex(0xB01818));
        p.drawPath(tie);
        p.setPen(QPen(Hex(0x0A0A0A), 1));
        p.setBrush(Hex(0x34343A));
        QPainterPath lapelL, lapelR;
        lapelL.moveTo(36, 93);
        lapelL.lineTo(44, 93);
        lapelL.lineTo(50, 122);
        lapelL.lineTo(40, 106);
        lapelL.closeSubpath();
        lapelR.moveTo(64, 93);
        lapelR.lineTo(56, 93);
        lapelR.lineTo(50, 122);
        lapelR.lineTo(60, 106);
        lapelR.closeSubpath();
        p.drawPath(lapelL);
        p.drawPath(lapelR);
    }
    Head(p, skin, 17, 20, 58);
    // Stubble on the jaw.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 10, 60));
    QPainterPath jaw;
    jaw.moveTo(34, 62);
    jaw.cubicTo(36, 84, 64, 84, 66, 62);
    jaw.cubicTo(60, 70, 40, 70, 34, 62);
    p.drawPath(jaw);
    // Heavy brows, narrow eyes.
    p.setPen(QPen(Hex(0x1A0E08), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 53), QPointF(47, 54.5));
    p.drawLine(QPointF(53, 54.5), QPointF(62, 53));
    Eyes(p, 58, 7, 1.9);
    Nose(p, skin, 63);
    // Handlebar moustache.
    QPainterPath tache;
    tache.moveTo(50, 66);
    tache.cubicTo(44, 63, 38, 64, 36, 70);
    tache.cubicTo(34, 73, 31, 71, 32, 68);
    tache.cubicTo(35, 74, 44, 71, 50, 69.5);
    tache.cubicTo(56, 71, 65, 74, 68, 68);
    tache.cubicTo(69, 71, 66, 73, 64, 70);
    tache.cubicTo(62, 64, 56, 63, 50, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x140A06));
    p.drawPath(tache);
    // Fedora.
    QLinearGradient felt(QPointF(0, 20), QPointF(0, 48));
    felt.setColorAt(0, Hex(0x8A6238));
    felt.setColorAt(1, Hex(0x4A3018));
    p.setPen(QPen(Hex(0x20140A), 1.2));
    p.setBrush(felt);
    p.drawEllipse(QPointF(50, 44), 31, 6.5);
    QPainterPath crown;
    crown.moveTo(34, 44);
    crown.cubicTo(32, 30, 36, 22, 44, 22);
    crown.quadTo(50, 26, 56, 22);
    crown.cubicTo(64, 22, 68, 30, 66, 44);
    crown.closeSubpath();
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x1E120A));
    QPainterPath band;
    band.moveTo(34.2, 37);
    band.quadTo(50, 39, 65.8, 37);
    band.lineTo(66, 43);
    band.quadTo(50, 45, 34, 43);
    band.closeSubpath();
    p.drawPath(band);
}

void Elias(QPainter& p) {
    const QColor skin = Hex(0xE8BC98);
    DealerBackdrop(p, 0x2A508A);
    {
        const Clothes clothes(p, skin);
        // Brown jacket, light-blue shirt, bow tie.
        QLinearGradient coat(QPointF(0, 92), QPointF(0, 127));
        coat.setColorAt(0, Hex(0x7A5A3A));
        coat.setColorAt(1, Hex(0x3A2A1A));
        p.setPen(QPen(Hex(0x1A1008), 1.2));
        p.setBrush(coat);
        p.drawPath(Shoulders());
        QPainterPath shirt;
        shirt.moveTo(38, 92);
        shirt.lineTo(50, 114);
        shirt.lineTo(62, 92);
        shirt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Hex(0xBCD8F0));
        p.drawPath(shirt);
        QPainterPath bow;
        bow.moveTo(50, 99);
        bow.lineTo(41, 94);
        bow.lineTo(41, 104);
        bow.closeSubpath();
        bow.moveTo(50, 99);
        bow.lineTo(59, 94);
        bow.lineTo(59, 104);
        bow.closeSubpath();
        p.setBrush(Hex(0xB01818));
        p.drawPath(bow);
        p.drawEllipse(QPointF(50, 99), 2.4, 2.4);
        // Bald head with a shine and grey tufts over the ears.
    }
    Head(p, skin, 17.5, 22, 55);
    QRadialGradient shine(QPointF(43, 40), 8);
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QPointF(43, 40), 8, 5);
    p.setBrush(Hex(0x9A9A9A));
    QPainterPath tuftL, tuftR;
    tuftL.moveTo(33, 58);
    tuftL.cubicTo(30, 50, 32, 44, 36, 42);
    tuftL.cubicTo(35, 48, 36, 54, 37, 58);
    tuftL.closeSubpath();
    tuftR.moveTo(67, 58);
    tuftR.cubicTo(70, 50, 68, 44, 64, 42);
    tuftR.cubicTo(65, 48, 64, 54, 63, 58);
    tuftR.closeSubpath();
    p.drawPath(tuftL);
    p.drawPath(tuftR);
    // Round wire glasses.
    Eyes(p, 57, 7, 1.8);
    p.setPen(QPen(Hex(0xD8D8E0), 1.5));
    p.setBrush(QColor(180, 220, 255, 40));
    p.drawEllipse(QPointF(43, 57), 6, 6);
    p.drawEllipse(QPointF(57, 57), 6, 6);
    p.drawLine(QPointF(49, 56.5), QPointF(51, 56.5));
    p.drawLine(QPointF(37, 56), QPointF(33, 55));
    p.drawLine(QPointF(63, 56), QPointF(67, 55));
    Nose(p, skin, 64);
    // A thin, knowing smile.
    QPainterPath mouth;
    mouth.moveTo(45, 70);
    mouth.quadTo(51, 72, 56, 68.5);
    p.setPen(QPen(Hex(0x6A2A1A), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void Samuelson(QPainter& p) {
    const QColor skin = Hex(0xE8C4A8);
    DealerBackdrop(p, 0x2A6A30);
    {
        const Clothes clothes(p, skin);
        // Black frock coat, white shirt, dark cravat.
        QLinearGradient coat(QPointF(0, 92), QPointF(0, 127));
        coat.setColorAt(0, Hex(0x30303A));
        coat.setColorAt(1, Hex(0x08080C));
        p.setPen(QPen(Hex(0x000000), 1.2));
        p.setBrush(coat);
        p.drawPath(Shoulders());
        QPainterPath shirt;
        shirt.moveTo(40, 92);
        shirt.lineTo(50, 118);
        shirt.lineTo(60, 92);
        shirt.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Hex(0xF4F2EC));
        p.drawPath(shirt);
        p.setBrush(Hex(0x5A1020));
        p.drawEllipse(QPointF(50, 100), 4, 5);
    }
    Head(p, skin, 16.5, 20.5, 58);
    // Wrinkles.
    p.setPen(QPen(skin.darker(150), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(43, 49.5), QPointF(57, 49.5));
    p.drawLine(QPointF(44, 52), QPointF(56, 52));
    // White hair, sideburns and a bushy white moustache and beard.
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0xF2F2F2));
    QPainterPath beard;
    beard.moveTo(33.5, 54);
    beard.cubicTo(32, 72, 40, 84, 50, 84);
    beard.cubicTo(60, 84, 68, 72, 66.5, 54);
    beard.lineTo(63, 56);
    beard.cubicTo(63, 66, 60, 70, 56, 70);
    beard.quadTo(50, 66, 44, 70);
    beard.cubicTo(40, 70, 37, 66, 37, 56);
    beard.closeSubpath();
    p.drawPath(beard);
    QPainterPath tache;
    tache.moveTo(50, 66);
    tache.cubicTo(44, 63, 38, 66, 39, 71);
    tache.cubicTo(44, 70, 47, 69, 50, 68);
    tache.cubicTo(53, 69, 56, 70, 61, 71);
    tache.cubicTo(62, 66, 56, 63, 50, 66);
    p.setBrush(Hex(0xE0E0E0));
    p.drawPath(tache);
    // Bushy brows, eyes, and a monocle on a chain.
    p.setPen(QPen(Hex(0xF0F0F0), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 55), QPointF(47, 55.5));
    p.drawLine(QPointF(53, 55.5), QPointF(62, 55));
    Eyes(p, 59, 7, 1.8);
    Nose(p, skin, 64);
    p.setPen(QPen(Hex(kGold), 1.5));
    p.setBrush(QColor(255, 255, 255, 35));
    p.drawEllipse(QPointF(57, 59), 5.5, 5.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(kGold), 0.9));
    QPainterPath chain;
    chain.moveTo(62, 62);
    chain.cubicTo(70, 74, 68, 88, 60, 98);
    p.drawPath(chain);
    // Top hat.
    QLinearGradient silk(QPointF(35, 0), QPointF(65, 0));
    silk.setColorAt(0, Hex(0x0A0A0E));
    silk.setColorAt(0.35, Hex(0x4A4A58));
    silk.setColorAt(1, Hex(0x0A0A0E));
    p.setPen(QPen(Hex(0x000000), 1.2));
    p.setBrush(silk);
    QPainterPath crown;
    crown.moveTo(37, 44);
    crown.lineTo(35, 8);
    crown.quadTo(50, 5, 65, 8);
    crown.lineTo(63, 44);
    crown.closeSubpath();
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x6A1020));
    p.drawRect(QRectF(36.6, 35, 26.8, 6));
    p.setPen(QPen(Hex(0x000000), 1.2));
    p.setBrush(silk);
    p.drawEllipse(QPointF(50, 44), 24, 4.5);
}

void PaintDealer(QPainter& p, int cell, const QRectF& rect) {
    MapUnits(p, rect, 100, 127);
    p.setClipRect(QRectF(0, 0, 100, 127));
    switch (cell) {
        case 0: Kid(p); break;
        case 1: Veronica(p); break;
        case 2: Alvaro(p); break;
        case 3: Elias(p); break;
        case 4: Samuelson(p); break;
        default: return;
    }
    p.setPen(QPen(Hex(kGoldDeep), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 98, 125));
}

// ---------------------------------------------------------------------------
// World-market globes (100 × 100 unit box)

struct LatLon {
    double lat, lon;
};
using Outline = std::vector<LatLon>;

const std::vector<Outline>& Continents() {
    static const std::vector<Outline> land = {
        // North and Central America.
        {{65, -168}, {71, -156}, {70, -141}, {69, -129}, {68, -114}, {69, -98},  {67, -87},  {62, -93},  {58, -94},
         {55, -82},  {51, -79},  {58, -77},  {62, -78},  {60, -65},  {55, -60},  {52, -56},  {47, -53},  {45, -61},
         {43, -66},  {41, -70},  {39, -74},  {35, -76},  {32, -81},  {27, -80},  {25, -80.5}, {29, -83}, {30, -88},
         {29, -94},  {26, -97},  {22, -97},  {19, -96},  {18, -91},  {21, -87},  {16, -88},  {15, -83},  {11, -83.7},
         {9, -79},   {8, -77},   {8, -80},   {7, -82},   {9, -85},   {13, -88},  {16, -95},  {20, -105}, {23, -110},
         {32, -117}, {35, -121}, {40, -124}, {46, -124}, {49, -125}, {54, -131}, {58, -136}, {60, -145}, {59, -152},
         {57, -158}, {55, -163}, {60, -165}},
        // Greenland.
        {{60, -44}, {65, -40}, {70, -22}, {76, -19}, {81, -12}, {83, -35}, {82, -60}, {78, -72}, {76, -68}, {70, -54},
         {65, -52}},
        // Cuba.
        {{23, -84}, {23, -80}, {21, -76}, {20, -74.5}, {20, -77.5}, {22, -81}},
        // South America.
        {{12, -72},  {11, -64},  {8, -60},   {5, -52},   {0, -50},   {-2, -44},  {-5, -36},  {-8, -35},  {-13, -39},
         {-20, -40}, {-23, -42}, {-28, -48}, {-33, -53}, {-35, -57}, {-38, -57}, {-41, -63}, {-45, -65}, {-50, -68},
         {-54, -68}, {-55, -70}, {-53, -74}, {-45, -74}, {-37, -73}, {-30, -71}, {-18, -70}, {-14, -76}, {-6, -81},
         {-2, -80},  {1, -79},   {7, -77},   {9, -76},   {11, -75}},
        // Eurasia.
        {{37, -9},   {43, -9},   {44, -1},   {47, -2},   {48, -5},   {50, 2},    {53, 5},    {54, 9},    {57, 8},
         {55, 12},   {59, 11},   {58, 6},    {62, 5},    {66, 13},   {70, 20},   {71, 28},   {69, 33},   {67, 41},
         {68, 44},   {69, 60},   {73, 70},   {73, 80},   {76, 100},  {77, 105},  {73, 113},  {72, 130},  {70, 150},
         {69, 170},  {66, 190},  {64, 178},  {60, 170},  {57, 163},  {51, 157},  {57, 156},  {59, 152},  {59, 143},
         {54, 141},  {48, 140},  {43, 135},  {39, 128},  {35, 129},  {35, 126},  {38, 126},  {40, 122},  {37, 122},
         {35, 120},  {31, 122},  {27, 120},  {23, 117},  {22, 113},  {21, 108},  {17, 107},  {12, 109},  {10, 106},
         {9, 105},   {10, 104},  {13, 100},  {8, 100},   {2, 103},   {1, 104},   {4, 101},   {8, 98},    {13, 98},
         {16, 97},   {17, 95},   {22, 91},   {22, 88},   {20, 86},   {15, 80},   {10, 79.5}, {8, 77},    {13, 74},
         {20, 73},   {22, 69},   {25, 66},   {25, 58},   {27, 56},   {24, 52},   {22, 59},   {17, 55},   {13, 45},
         {17, 42},   {22, 39},   {28, 34},   {30, 32.5}, {31, 34},   {35, 36},   {37, 36},   {36, 30},   {37, 27},
         {40, 26},   {38, 24},   {37, 22},   {40, 20},   {42, 19},   {45, 13},   {44, 12.5}, {42, 15},   {40, 18},
         {38, 16},   {38, 15.5}, {41, 13},   {44, 9},    {43, 5},    {43, 3},    {41, 1},    {38, 0},    {36.5, -5}},
        // Great Britain and Ireland.
        {{50, -5}, {51, 1}, {53, 0}, {56, -2}, {58, -3}, {58.5, -5}, {56, -6}, {54, -3}, {52, -4}, {51, -5}},
        {{52, -10}, {54, -10}, {55, -7}, {54, -6}, {52, -6}},
        // Iceland.
        {{64, -22}, {66, -23}, {66.5, -15}, {64.5, -14}},
        // Africa.
        {{35, -6},  {37, 10},   {33, 11},   {30, 19},   {32, 21},   {31, 30},   {30, 32.5}, {22, 37},  {15, 40},
         {12, 43},  {11, 51},   {2, 46},    {-5, 40},   {-10, 40},  {-15, 41},  {-20, 35},  {-25, 33}, {-30, 31},
         {-34, 26}, {-35, 20},  {-30, 17},  {-22, 14},  {-17, 12},  {-12, 14},  {-6, 12},   {-1, 9},   {4, 9},
         {6, 2},    {5, -2},    {4, -7},    {7, -12},   {9, -13},   {12, -17},  {15, -17},  {21, -17}, {26, -15},
         {28, -13}, {31, -10}},
        // Madagascar.
        {{-12, 49}, {-16, 50}, {-25, 47}, {-24, 44}, {-16, 44}},
        // Japan.
        {{31, 130}, {34, 132}, {35, 136}, {38, 139}, {41, 141}, {45, 142}, {43, 145}, {40, 142}, {36, 141}, {35, 139},
         {33, 135}},
        // Sumatra, Java, Borneo, New Guinea.
        {{5, 95}, {-6, 106}, {-4, 102}, {2, 99}},
        {{-6, 106}, {-8, 114}, {-8.5, 114}, {-7, 106}},
        {{7, 117}, {1, 119}, {-4, 116}, {-3, 111}, {1, 109}, {4, 113}},
        {{-1, 131}, {-3, 141}, {-9, 147}, {-10, 150}, {-6, 147}, {-8, 139}, {-4, 133}},
        // Australia.
        {{-11, 142}, {-17, 141}, {-15, 136}, {-12, 136}, {-12, 131}, {-15, 129}, {-14, 126}, {-20, 119},
         {-22, 114}, {-26, 113}, {-32, 115}, {-35, 117}, {-34, 124}, {-32, 131}, {-35, 136}, {-38, 140},
         {-38, 146}, {-37, 150}, {-33, 152}, {-28, 153}, {-24, 151}, {-19, 147}, {-15, 145}},
    };
    return land;
}

// Orthographic projection onto the unit disc; points on the far side are
// pushed to the rim, which clips the land along the horizon.
QPointF Project(LatLon g, double lat0, double lon0) {
    const double d = kPi / 180;
    const double phi = g.lat * d, lam = (g.lon - lon0) * d, phi0 = lat0 * d;
    double x = std::cos(phi) * std::sin(lam);
    double y = std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lam);
    const double c = std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lam);
    if (c < 0) {
        const double len = std::hypot(x, y);
        if (len > 0) x /= len, y /= len;
    }
    return {x, -y};
}

void PaintGlobe(QPainter& p, int region, const QRectF& rect) {
    MapUnits(p, rect, 100, 100);
    struct View {
        double lat, lon;
    };
    const View views[] = {{12, -78}, {30, 14}, {22, 102}};
    const View v = views[region];
    const QPointF c(50, 50);
    const double R = 42;

    // Ocean.
    QRadialGradient sea(QPointF(38, 36), 62);
    sea.setColorAt(0, Hex(0x3C7CC0));
    sea.setColorAt(0.6, Hex(0x16427A));
    sea.setColorAt(1, Hex(0x081A38));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, R, R);

    QPainterPath disc;
    disc.addEllipse(c, R, R);
    p.save();
    p.setClipPath(disc);
    auto toUnits = [&](LatLon g) {
        const QPointF q = Project(g, v.lat, v.lon);
        return QPointF(c.x() + q.x() * R, c.y() + q.y() * R);
    };
    // Graticule.
    p.setPen(QPen(QColor(200, 230, 255, 55), 0.8));
    p.setBrush(Qt::NoBrush);
    for (double lat = -60; lat <= 60; lat += 30) {
        QPainterPath line;
        bool started = false;
        for (double lon = v.lon - 90; lon <= v.lon + 90; lon += 3) {
            const QPointF q = toUnits({lat, lon});
            started ? line.lineTo(q) : line.moveTo(q);
            started = true;
        }
        p.drawPath(line);
    }
    for (double lon = std::floor(v.lon / 30) * 30 - 90; lon <= v.lon + 90; lon += 30) {
        QPainterPath line;
        bool started = false;
        for (double lat = -90; lat <= 90; lat += 3) {
            const double dl = std::remainder(lon - v.lon, 360.0);
            if (std::abs(dl) > 90) continue;
            const QPointF q = toUnits({lat, lon});
            started ? line.lineTo(q) : line.moveTo(q);
            started = true;
        }
        p.drawPath(line);
    }
    // Land, with edges subdivided so coasts bend with the sphere.
    QLinearGradient gold(QPointF(0, 10), QPointF(0, 90));
    gold.setColorAt(0, Hex(0xF6D77A));
    gold.setColorAt(1, Hex(0xB88428));
    p.setPen(QPen(Hex(0x4A2E08), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    for (const Outline& o : Continents()) {
        QPainterPath shape;
        const std::size_t n = o.size();
        for (std::size_t i = 0; i < n; ++i) {
            const LatLon a = o[i], b = o[(i + 1) % n];
            for (int s = 0; s < 4; ++s) {
                const double k = s / 4.0;
                const QPointF q = toUnits({a.lat + (b.lat - a.lat) * k, a.lon + (b.lon - a.lon) * k});
                (i == 0 && s == 0) ? shape.moveTo(q) : shape.lineTo(q);
            }
        }
        shape.closeSubpath();
        p.drawPath(shape);
    }
    // Night side and shine.
    QRadialGradient shade(QPointF(36, 32), 68);
    shade.setColorAt(0, QColor(255, 255, 255, 60));
    shade.setColorAt(0.35, QColor(255, 255, 255, 0));
    shade.setColorAt(0.75, QColor(0, 0, 0, 40));
    shade.setColorAt(1, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(c, R, R);
    p.restore();

    // Brass ring.
    QLinearGradient ring(QPointF(10, 10), QPointF(90, 90));
    ring.setColorAt(0, Hex(kGoldLight));
    ring.setColorAt(0.5, Hex(kGold));
    ring.setColorAt(1, Hex(kGoldDeep));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(ring), 5));
    p.drawEllipse(c, R + 2, R + 2);
    p.setPen(QPen(Hex(0x2A0800), 1.2));
    p.drawEllipse(c, R + 4.8, R + 4.8);
}

// ---------------------------------------------------------------------------
// Victory animation (240 × 180 unit box); every motion has period 1 in `phase`.

QPainterPath Star(QPointF c, double r, int points, double inner, double turn) {
    QPainterPath s;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + kPi * i / points - kPi / 2;
        const double rr = (i % 2 == 0) ? r : r * inner;
        const QPointF q(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i == 0 ? s.moveTo(q) : s.lineTo(q);
    }
    s.closeSubpath();
    return s;
}

void Coin(QPainter& p, QPointF c, double r, double turn, int alpha) {
    const double squash = std::abs(std::cos(turn));
    const double w = std::max(r * squash, r * 0.12);
    QLinearGradient g(QPointF(c.x() - w, 0), QPointF(c.x() + w, 0));
    const bool face = std::cos(turn) >= 0;
    g.setColorAt(0, Hex(face ? kGoldLight : kGold, alpha));
    g.setColorAt(1, Hex(kGoldDeep, alpha));
    p.setPen(QPen(Hex(0x5A3A08, alpha), 0.9));
    p.setBrush(g);
    p.drawEllipse(c, w, r);
    if (squash > 0.45) {
        p.setPen(QPen(Hex(0x8A5A10, alpha), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, w * 0.7, r * 0.7);
        QFont f = MakeFont(kSerif, std::max(1, int(r * 1.1)), true);
        f.setStretch(std::max(1, int(100 * squash)));
        p.setFont(f);
        p.setPen(Hex(0x7A4A08, alpha));
        p.drawText(QRectF(c.x() - w, c.y() - r, 2 * w, 2 * r), Qt::AlignCenter, QStringLiteral("K"));
    }
}

QPainterPath TrophyCup() {
    QPainterPath cup;
    cup.moveTo(88, 34);
    cup.lineTo(152, 34);
    cup.cubicTo(152, 70, 140, 90, 124, 96);
    cup.lineTo(116, 96);
    cup.cubicTo(100, 90, 88, 70, 88, 34);
    cup.closeSubpath();
    return cup;
}

void PaintVictory(QPainter& p, int frame, const QRectF& rect) {
    MapUnits(p, rect, 240, 180);
    p.setClipRect(QRectF(0, 0, 240, 180));
    const double phase = (((frame % 16) + 16) % 16) / 16.0;
    const QPointF centre(120, 72);
    const double tau = 2 * kPi;

    p.fillRect(QRectF(0, 0, 240, 180), Qt::black);
    QRadialGradient glow(centre, 110);
    glow.setColorAt(0, QColor(150, 90, 10, 170));
    glow.setColorAt(0.45, QColor(90, 20, 0, 90));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, 240, 180), glow);

    // Turning rays: twelve, so a twelfth of a turn closes the loop.
    const int rays = 12;
    const double spin = phase * tau / rays;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < rays; ++i) {
        const double a = spin + tau * i / rays;
        const double half = tau / rays / 4;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre.x() + 200 * std::cos(a - half), centre.y() + 200 * std::sin(a - half));
        ray.lineTo(centre.x() + 200 * std::cos(a + half), centre.y() + 200 * std::sin(a + half));
        ray.closeSubpath();
        QRadialGradient g(centre, 130);
        g.setColorAt(0, QColor(255, 220, 120, 95));
        g.setColorAt(1, QColor(255, 200, 80, 0));
        p.setBrush(g);
        p.drawPath(ray);
    }

    // Rising coins behind the trophy.
    struct Rise {
        double x, offset, size, spin;
    };
    const Rise coins[] = {{22, 0.00, 7, 1},  {52, 0.55, 6, 2}, {80, 0.25, 5, 1}, {168, 0.70, 6, 2},
                          {192, 0.15, 7, 1}, {218, 0.45, 5, 2}, {38, 0.85, 5, 2}, {205, 0.92, 6, 1}};
    for (const Rise& c : coins) {
        const double k = std::fmod(phase + c.offset, 1.0);
        const double y = 196 - k * 216;
        const int alpha = int(255 * std::min(1.0, std::min(k * 5, (1 - k) * 4)));
        const double sway = 4 * std::sin(tau * (k + c.offset));
        Coin(p, QPointF(c.x + sway, y), c.size, tau * (c.spin * phase + c.offset), alpha);
    }

    // Plinth.
    QLinearGradient wood(QPointF(0, 128), QPointF(0, 160));
    wood.setColorAt(0, Hex(0x5A1A0A));
    wood.setColorAt(1, Hex(0x2A0804));
    p.setPen(QPen(Hex(0x1A0400), 1));
    p.setBrush(wood);
    p.drawRect(QRectF(92, 132, 56, 26));
    p.drawRect(QRectF(86, 156, 68, 8));
    QLinearGradient plate(QPointF(104, 0), QPointF(136, 0));
    plate.setColorAt(0, Hex(kGoldDeep));
    plate.setColorAt(0.5, Hex(kGoldLight));
    plate.setColorAt(1, Hex(kGoldDeep));
    p.setBrush(plate);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(102, 138, 36, 13));
    {
        const QPainterPath num = FittedTextPath(U8("1º"), MakeFont(kSerif, 60, true), QRectF(110, 140, 20, 9));
        p.setBrush(Hex(0x4A2A04));
        p.drawPath(num);
    }

    // The cup.
    QLinearGradient gold(QPointF(86, 0), QPointF(154, 0));
    gold.setColorAt(0.0, Hex(0x8A5A14));
    gold.setColorAt(0.3, Hex(0xFFF0B0));
    gold.setColorAt(0.55, Hex(0xE8B848));
    gold.setColorAt(1.0, Hex(0x7A4A0C));
    // Handles: a dark outline stroke, then the gold.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(0x4A2A04), 9.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath hl, hr;
    hl.moveTo(90, 42);
    hl.cubicTo(66, 40, 66, 72, 100, 80);
    hr.moveTo(150, 42);
    hr.cubicTo(174, 40, 174, 72, 140, 80);
    p.drawPath(hl);
    p.drawPath(hr);
    p.setPen(QPen(QBrush(gold), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(hl);
    p.drawPath(hr);
    p.setPen(QPen(Hex(0x4A2A04), 1.2));
    p.setBrush(gold);
    p.drawRect(QRectF(114, 96, 12, 20));
    QPainterPath foot;
    foot.moveTo(100, 132);
    foot.cubicTo(104, 120, 112, 116, 120, 116);
    foot.cubicTo(128, 116, 136, 120, 140, 132);
    foot.closeSubpath();
    p.drawPath(foot);
    const QPainterPath cup = TrophyCup();
    p.drawPath(cup);
    p.drawEllipse(QPointF(120, 34), 32, 5);
    p.setBrush(Hex(0x6A4008));
    p.drawEllipse(QPointF(120, 34), 28, 3.4);
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0xB01818));
    p.drawPath(Star(QPointF(120, 58), 11, 5, 0.45, 0));
    p.setBrush(Hex(0xFFE070));
    p.drawPath(Star(QPointF(120, 58), 6.5, 5, 0.45, 0));

    // A band of light sweeping across the cup once per loop.
    {
        p.save();
        p.setClipPath(cup);
        const double x = -20 + phase * 300;
        QLinearGradient sweep(QPointF(x - 14, 0), QPointF(x + 14, 0));
        sweep.setColorAt(0, QColor(255, 255, 255, 0));
        sweep.setColorAt(0.5, QColor(255, 255, 240, 190));
        sweep.setColorAt(1, QColor(255, 255, 255, 0));
        QTransform skew;
        skew.translate(0, 65);
        skew.shear(-0.45, 0);
        skew.translate(0, -65);
        p.setTransform(skew, true);
        p.fillRect(QRectF(x - 14, 20, 28, 90), sweep);
        p.restore();
    }

    // Twinkling stars round the cup.
    struct Twinkle {
        double x, y, size, offset;
    };
    const Twinkle twinkles[] = {{70, 26, 7, 0.0}, {170, 22, 8, 0.33}, {182, 92, 6, 0.66}, {60, 100, 6, 0.5},
                                {120, 12, 5, 0.16}, {148, 118, 5, 0.83}, {96, 112, 4, 0.25}};
    for (const Twinkle& s : twinkles) {
        const double k = std::sin(tau * (phase + s.offset));
        if (k <= 0) continue;
        const double r = s.size * k;
        QRadialGradient halo(QPointF(s.x, s.y), r * 1.6);
        halo.setColorAt(0, QColor(255, 250, 220, int(200 * k)));
        halo.setColorAt(1, QColor(255, 230, 150, 0));
        p.setBrush(halo);
        p.drawEllipse(QPointF(s.x, s.y), r * 1.6, r * 1.6);
        p.setBrush(QColor(255, 255, 240));
        p.drawPath(Star(QPointF(s.x, s.y), r, 4, 0.22, phase * kPi / 2));
    }
}

// ---------------------------------------------------------------------------
// Program icon (100 × 100 unit box)

void PaintIcon(QPainter& p, const QRectF& rect) {
    const double side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    MapUnits(p, square, 100, 100);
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
    p.restore();

    // The gold K.
    const QPainterPath k = FittedTextPath(QStringLiteral("K"), MakeFont(kSerif, 100, true), QRectF(18, 14, 58, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(k.translated(2.5, 3));
    QLinearGradient gold(QPointF(0, 14), QPointF(0, 86));
    gold.setColorAt(0, Hex(0xFFF6D2));
    gold.setColorAt(0.5, Hex(0xF0C860));
    gold.setColorAt(0.56, Hex(0xC8922E));
    gold.setColorAt(1, Hex(0xF2CF70));
    p.setPen(QPen(Hex(0x2A0800), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(k);
}

}  // namespace

void PaintPicture(QPainter& p, const std::string& id, int cell, const QRectF& rect, double scale) {
    if (rect.isEmpty()) return;
    const double u = scale > 0 ? scale : 1.0;
    static const std::map<std::string, std::function<void(QPainter&, int, const QRectF&, double)>> painters = {
        {"board", [](QPainter& q, int, const QRectF& r, double s) { PaintBoard(q, r, s); }},
        {"start", [](QPainter& q, int, const QRectF& r, double s) { PaintStart(q, r, s); }},
        {"levels", [](QPainter& q, int, const QRectF& r, double s) { PaintLevels(q, r, s); }},
        {"help", [](QPainter& q, int, const QRectF& r, double) { PaintHelp(q, r); }},
        {"exit", [](QPainter& q, int, const QRectF& r, double) { PaintExit(q, r); }},
        {"dealers", [](QPainter& q, int c, const QRectF& r, double) { PaintDealer(q, c, r); }},
        {"world0", [](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 0, r); }},
        {"world1", [](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 1, r); }},
        {"world2", [](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 2, r); }},
        {"victory", [](QPainter& q, int c, const QRectF& r, double) { PaintVictory(q, c, r); }},
        {"icon", [](QPainter& q, int, const QRectF& r, double) { PaintIcon(q, r); }},
        {"bank", [](QPainter& q, int, const QRectF& r, double s) { PaintBankBackdrop(q, r, s); }},
        {"remittance", [](QPainter& q, int, const QRectF& r, double) { PaintRemittance(q, r); }},
        {"policy", [](QPainter& q, int, const QRectF& r, double s) { PaintPolicyCertificate(q, r, s); }},
    };
    const auto it = painters.find(id);
    if (it == painters.end()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    it->second(p, cell, rect, u);
    p.restore();
}

}  // namespace korval
