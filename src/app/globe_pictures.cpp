// The world-market globes (100 × 100 unit box).
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstddef>
#include <vector>

namespace korval {

using namespace paint;

namespace {

// A point in degrees; `Project` turns both fields into radians.
struct LatLon {
    double lat, lon;
};
using Outline = std::vector<LatLon>;

// Each outline is one closed ring: `PaintGlobe` joins its last vertex back to the first, so the
// first vertex is not repeated at the end. The table is a function-local static, built on the
// first call and shared by reference afterwards. Longitudes may pass 180 (Eurasia has 190) because
// `Project` uses them only through sine and cosine of a difference, so {66, 190} lands where {66,
// -170} would.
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
    // Degrees-to-radians factor.
    const double d = kPi / 180;
    // `lam` is measured from the view's centre longitude, so the centre of the view lands on x =
    // 0.
    const double phi = g.lat * d, lam = (g.lon - lon0) * d, phi0 = lat0 * d;
    // x and y are the point's position on the unit disc as seen from above the point (lat0, lon0);
    // a point at the view centre gives x = 0, y = 0.
    double x = std::cos(phi) * std::sin(lam);
    double y = std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lam);
    // `c` is the cosine of the angle between the point and the view centre: 1 at the centre, 0 on
    // the horizon, negative behind the globe.
    const double c = std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lam);
    // The vector (x, y) keeps its direction and is scaled to length 1, so a hidden point sits on
    // the rim at the same bearing. An outline that crosses the horizon then runs along the rim
    // instead of folding back over the front.
    if (c < 0) {
        const double len = std::hypot(x, y);
        // The length is zero only for the exact antipode of the view centre; that point stays at
        // the origin.
        if (len > 0) x /= len, y /= len;
    }
    // y is negated because painter y grows downward, so north is drawn up.
    return {x, -y};
}

}  // namespace

// `region` selects one of three fixed viewpoints and must be 0, 1 or 2. All coordinates below are
// in the 100 × 100 box that `MapUnits` sets over `rect`.
void PaintGlobe(QPainter& p, int region, const QRectF& rect) {
    MapUnits(p, rect, 100, 100);
    struct View {
        double lat, lon;
    };
    // Each view is the latitude and longitude drawn at the centre of the disc.
    const View views[] = {{12, -78}, {30, 14}, {22, 102}};
    const View v = views[region];
    const QPointF c(50, 50);
    // R = 42 leaves room for the rim. The ring is drawn at R + 2 with a 5-unit pen, reaching out
    // to 46.5, and the outer line at 46.8 ± 0.6 reaches 47.4, still inside the 50-unit half box.
    const double R = 42;

    // Ocean.
    QRadialGradient sea(QPointF(38, 36), 62);
    // The highlight centre is up and left of the disc centre, so the lightest water is at the
    // upper left.
    sea.setColorAt(0, Hex(0x3C7CC0));
    sea.setColorAt(0.6, Hex(0x16427A));
    sea.setColorAt(1, Hex(0x081A38));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    // The ocean fills the whole disc before clipping is set; everything from here to `restore` is
    // clipped to the same disc.
    p.drawEllipse(c, R, R);

    QPainterPath disc;
    disc.addEllipse(c, R, R);
    // The save pairs with the `restore` before the ring, which undoes the clip so the ring can be
    // drawn outside the disc.
    p.save();
    p.setClipPath(disc);
    // Maps a projected point from the unit disc into box units. For example, projected (1, 0)
    // becomes (50 + 42, 50) = (92, 50).
    auto toUnits = [&](LatLon g) {
        const QPointF q = Project(g, v.lat, v.lon);
        return QPointF(c.x() + q.x() * R, c.y() + q.y() * R);
    };
    // Graticule.
    p.setPen(QPen(QColor(200, 230, 255, 55), 0.8));
    p.setBrush(Qt::NoBrush);
    // Five parallels, at -60, -30, 0, 30 and 60. Each is sampled every 3° over the 180° of
    // longitude facing the viewer, which is 61 points. Samples that still fall behind the globe,
    // because the view is tilted, are pushed to the rim by `Project` and hidden by the clip.
    for (double lat = -60; lat <= 60; lat += 30) {
        QPainterPath line;
        bool started = false;
        for (double lon = v.lon - 90; lon <= v.lon + 90; lon += 3) {
            const QPointF q = toUnits({lat, lon});
            // The first sample starts the path; each later one extends it.
            started ? line.lineTo(q) : line.moveTo(q);
            started = true;
        }
        p.drawPath(line);
    }
    // Meridians fall on multiples of 30°, starting at the first one at least 90° west of the view.
    // For lon = -78: floor(-2.6) = -3, so -90 - 90 gives -180, and the loop runs from -180 to 0.
    for (double lon = std::floor(v.lon / 30) * 30 - 90; lon <= v.lon + 90; lon += 30) {
        QPainterPath line;
        bool started = false;
        for (double lat = -90; lat <= 90; lat += 3) {
            // `remainder` wraps the offset into [-180, 180]. A meridian more than 90° from the
            // centre is wholly on the far side, so its path stays empty and draws nothing. With
            // the view at lon -78, the meridian at -180 gives an offset of -102 and is skipped;
            // -150 gives -72 and is drawn.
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
    // Round caps and joins keep the sharp turns of short subdivided edges from spiking.
    p.setPen(QPen(Hex(0x4A2E08), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    for (const Outline& o : Continents()) {
        QPainterPath shape;
        const std::size_t n = o.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The modulo joins the last vertex back to the first, closing the ring.
            const LatLon a = o[i], b = o[(i + 1) % n];
            // Each edge is split into 4 pieces, interpolated in latitude and longitude before
            // projecting. The edge {65, -168} to {71, -156} is sampled at {65, -168}, {66.5,
            // -165}, {68, -162} and {69.5, -159}. Its end point k = 1 is the next edge's first
            // sample.
            for (int s = 0; s < 4; ++s) {
                const double k = s / 4.0;
                const QPointF q = toUnits({a.lat + (b.lat - a.lat) * k, a.lon + (b.lon - a.lon) * k});
                (i == 0 && s == 0) ? shape.moveTo(q) : shape.lineTo(q);
            }
        }
        // Closing the subpath adds the final segment back to the ring's first sample.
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
    // Removes the disc clip and returns pen and brush to their state before `save`.
    p.restore();

    // Brass ring.
    QLinearGradient ring(QPointF(10, 10), QPointF(90, 90));
    ring.setColorAt(0, Hex(kGoldLight));
    ring.setColorAt(0.5, Hex(kGold));
    ring.setColorAt(1, Hex(kGoldDeep));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(ring), 5));
    // The 5-unit pen at R + 2 covers radii 41.5 to 46.5, overlapping the 42-unit disc by half a
    // unit so the clipped edge of the ocean and land is hidden under the ring.
    p.drawEllipse(c, R + 2, R + 2);
    p.setPen(QPen(Hex(0x2A0800), 1.2));
    // A thin dark line at 46.8 covers 46.2 to 47.4, just outside the ring's outer edge.
    p.drawEllipse(c, R + 4.8, R + 4.8);
}

}  // namespace korval
