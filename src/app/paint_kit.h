// The shared painting kit of the game's pictures: palette, coordinate
// mapping, fitted text and the trading hall's surfaces.
//
// Look: a dark-red trading hall (#400000) with brass and gold trim; areas
// where controls sit are kept plain, on darker recessed panels.
#pragma once
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <numbers>
#include <utility>
#include <vector>

namespace korval::paint {

inline constexpr double kPi = std::numbers::pi;

inline QColor Hex(unsigned rgb, int alpha = 255) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), alpha);
}

// Palette.
inline constexpr unsigned kHall = 0x400000;
inline constexpr unsigned kGold = 0xE6C15A;
inline constexpr unsigned kGoldLight = 0xFFEFB8;
inline constexpr unsigned kGoldDeep = 0x9A6B1E;
inline constexpr unsigned kCream = 0xF4E6C8;

inline const QString kSans = QStringLiteral("DejaVu Sans");
inline const QString kSerif = QStringLiteral("DejaVu Serif");
inline const QString kMono = QStringLiteral("DejaVu Sans Mono");
// The faces the forms' own controls use: a picture shown with them (the start
// screen) that keeps to these loads no other face before it shows.
inline const QString kCondensed = QStringLiteral("DejaVu Sans Condensed");

inline QString U8(const char* text) { return QString::fromUtf8(text); }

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
void MapUnits(QPainter& p, const QRectF& rect, double w, double h);
// Draws in a square box of 100 × 100 units, as large as fits centred in `rect`.
void MapSquareUnits(QPainter& p, const QRectF& rect);

// ---------------------------------------------------------------------------
// Text

QFont MakeFont(const QString& family, int px, bool bold, bool italic = false);

struct TextStyle {
    QString family = kSans;
    bool bold = true;
    bool italic = false;
    double spacing = 0;  // extra letter spacing, as a fraction of the font size
    bool inkOnly = false;  // fit the letters' own ink: no room kept for descenders they lack
};

// The largest font of at most maxPx pixels in which every line fits the box;
// the condensed face is tried before a smaller size.
QFont FitFont(const QStringList& lines, const QRectF& box, const TextStyle& style, double maxPx);

// Draws lines of text centred vertically on the box (on the capital height,
// so caps sit visually centred), aligned horizontally as asked.
void DrawLines(QPainter& p, const QStringList& lines, const QRectF& box, Qt::Alignment align, const QFont& f,
               const QBrush& brush, double shadow = 0);

// A vertical gold gradient for text in the box.
QBrush GoldText(const QRectF& box);

// A path of text fitted (aspect kept) and centred into a box; a slant leans
// it to the right by that much of its height (an upright face made oblique).
QPainterPath FittedTextPath(const QString& text, const QFont& font, const QRectF& box, double slant = 0);

// ---------------------------------------------------------------------------
// Shared surfaces

// The hall's wall: dark red with a faint lattice and warm light from above.
void HallWall(QPainter& p, const QRectF& r, double u);

// A recessed panel with a brass rim, for controls to sit on.
void Inset(QPainter& p, const QRectF& r, double u);

// A slightly lighter band inside an inset, carrying column heads.
void HeadBand(QPainter& p, const QRectF& r, double u);

// A thin brass rule from a to b.
void Divider(QPainter& p, QPointF a, QPointF b, double u);

// A small gold lozenge.
void Lozenge(QPainter& p, QPointF c, double r);

// A gold heading; with `ornaments`, fading rules and lozenges fill the rest of the box.
void Heading(QPainter& p, const QString& text, const QRectF& box, double px, double u, bool ornaments,
             Qt::Alignment align = Qt::AlignHCenter, const QString& family = kSans);

// A cream caption (labels beside values, column heads).
void Caption(QPainter& p, const QStringList& lines, const QRectF& box, double px, double u,
             Qt::Alignment align = Qt::AlignHCenter, unsigned colour = kCream, const QFont* font = nullptr);

// One font for a group of captions (so sibling labels match): the smallest of their fits.
QFont SharedFont(const std::vector<std::pair<QString, QRectF>>& items, double px);

// Like Caption, choosing among several line breaks the one that allows the largest font.
void CaptionBest(QPainter& p, const std::vector<QStringList>& choices, const QRectF& box, double px, double u);

}  // namespace korval::paint
