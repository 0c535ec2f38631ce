/*
 * Turns the form models' twip geometry, fonts and colours into Qt values at a window scale. Pixel
 * edges are rounded one by one through Px; the old font families are mapped to DejaVu faces with a
 * stretch that makes up for whole-pixel sizes; colours are checked and adjusted by the contrast
 * ratio of their relative luminance.
 */
#include "app/look.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korval {

namespace {

// 6270 twips at 15 twips per pixel.
constexpr int kBoardHeightPx = 418;  // 6270 twips at scale 1

struct FontMapping {
    const char* from;
    const char* to;
    // A QFont stretch, in percent of the normal width.
    int stretch;  // percent
};

// The families the game was drawn with, and the families used instead.
// The old sans font is narrow: a condensed face, narrowed a little more,
// keeps texts such as "Nível de dificuldade" and "Cota" inside their boxes.
constexpr FontMapping kFonts[] = {
    {"ms sans serif", "DejaVu Sans", 80},
    {"times new roman", "DejaVu Serif", QFont::SemiCondensed},
    {"verdana", "DejaVu Sans", QFont::Unstretched},
    {"arial", "DejaVu Sans", QFont::SemiCondensed},
};

// The family names are matched in lower case against kFonts, so "Arial" and "arial" map alike.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// kScales rises, so the last scale that fits wins: a height of 1000 allows 850 pixels, 418 × 2 =
// 836 fits and 418 × 2.5 = 1045 does not, giving 2.0. When none fits, kScales[0] stays.
double ChooseScale(int availableHeight) {
    double best = kScales[0];
    for (double s : kScales)
        if (kBoardHeightPx * s <= 0.85 * availableHeight) best = s;
    return best;
}

QRect ControlRect(int left, int top, int width, int height, double scale) {
    // Both edges come from twip positions, not the width, so a neighbour starting at left + width
    // gets the very pixel this right edge has.
    const int x0 = Px(left, scale), y0 = Px(top, scale);
    const int x1 = Px(left + width, scale), y1 = Px(top + height, scale);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect ControlRect(const Control& c, double scale) { return ControlRect(c.left, c.top, c.width, c.height, scale); }

// 96 / 72 turns points into pixels on a 96 dpi screen: 8 points at scale 1.5 gives 16 pixels.
// Never below 1.
int FontPixelSize(double points, double scale) { return std::max(1, qRound(points * 96.0 / 72.0 * scale)); }

namespace {
double Luminance(QColor c) {
    // The sRGB channel linearization of the WCAG relative luminance.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

QString KeepParenthesesWhole(const QString& text) {
    QString out = text;
    // A no-break space joins each parenthesis to its word, so a wrapped line cannot break between
    // them.
    out.replace(QStringLiteral("( "), QStringLiteral("(\u00A0"));
    out.replace(QStringLiteral(" )"), QStringLiteral("\u00A0)"));
    return out;
}

double ContrastRatio(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 added to each side bounds the ratio: black on white gives 1.05 / 0.05 = 21, equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(QColor fore, QColor back, double ratio) {
    if (ContrastRatio(fore, back) >= ratio) return fore;
    float h = 0, sat = 0, light = 0;
    fore.getHslF(&h, &sat, &light);
    // Lightness moves away from the background first: lighter when the text is already the
    // brighter of the two.
    const float away = Luminance(fore) >= Luminance(back) ? 1.0f : -1.0f;
    for (const float step : {0.005f * away, -0.005f * away}) {
        // Steps of 0.005 walk from the starting lightness to 0 or 1; the other direction is tried
        // only when the first never reaches the ratio.
        for (float l = light; l >= 0.0f && l <= 1.0f; l += step) {
            const QColor c = QColor::fromHslF(h, sat, l).toRgb();
            if (ContrastRatio(c, back) >= ratio) return c;
        }
    }
    // No lightness of this hue reaches the ratio: black or white, whichever contrasts more.
    return ContrastRatio(Qt::black, back) > ContrastRatio(Qt::white, back) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor DisabledTextOn(QColor back) {
    // The greys go out from 0x80, one step darker then one lighter, so the first that passes is
    // the one nearest mid grey; 0x00 and 0xFF come last.
    for (int grey : {0x80, 0x70, 0x90, 0x60, 0xA0, 0x50, 0xB0, 0x40, 0xC0, 0x30, 0xD0, 0x20, 0xE0, 0x10, 0xF0, 0x00, 0xFF}) {
        const QColor c(grey, grey, grey);
        if (ContrastRatio(c, back) >= 4.5) return c;
    }
    return ContrastRatio(Qt::black, back) > ContrastRatio(Qt::white, back) ? QColor(Qt::black) : QColor(Qt::white);
}

QFont MakeFont(const Font& font, bool underline, double scale) {
    const std::string key = Lower(font.name);
    QString family = QString::fromStdString(font.name);
    int stretch = QFont::Unstretched;
    for (const FontMapping& m : kFonts) {
        // The mapped names differ, so at most one entry matches; a family not listed keeps its own
        // name, unstretched.
        if (key == m.from) {
            family = QString::fromLatin1(m.to);
            stretch = m.stretch;
        }
    }
    // Pixel sizes are whole: what rounding adds to the height is taken off
    // the width, so that a text is exactly as wide as the scale makes its box.
    const double exact = font.size * 96.0 / 72.0 * scale;
    const int pixels = FontPixelSize(font.size, scale);
    // For 8 points at scale 1 the exact size is 10.67 and the whole size 11, so a stretch of 80
    // becomes qRound(80 × 10.67 / 11) = 78.
    stretch = qRound(stretch * exact / pixels);
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(underline);
    f.setStretch(stretch);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace korval
