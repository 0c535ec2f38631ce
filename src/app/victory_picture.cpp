// The victory animation (240 × 180 unit box); every motion has period 1 in `phase`.
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace korval {

using namespace paint;

namespace {

// The star has 2·points vertices, alternating the outer radius r and the inner radius r·inner. The
// -π/2 starts it pointing straight up, and turn rotates it. With 5 points, that gives ten vertices
// 36° apart.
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
    // The coin turns about its vertical axis. Its horizontal radius follows |cos turn| but never
    // drops below 12% of r, so edge-on coins stay visible. The face side (cos ≥ 0) starts from the
    // lighter gold. The inner ring and letter appear only when the coin is over 45% wide, with the
    // letter stretched to match.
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

// The bowl is symmetric about x=120, from 88 to 152 at the rim. The same path later clips the
// light sweep.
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

}  // namespace

void PaintVictory(QPainter& p, int frame, const QRectF& rect) {
    MapUnits(p, rect, 240, 180);
    p.setClipRect(QRectF(0, 0, 240, 180));
    // The double modulo keeps negative frames in range: frame -1 gives ((-1 % 16) + 16) % 16 = 15,
    // a phase of 15/16. The loop is 16 frames long.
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
    // Over one loop the rays turn by exactly one ray spacing, so frame 16 matches frame 0. Each
    // wedge is half a spacing wide and 200 units long. The farthest corner from the centre is
    // about 161 away, so rays pass every corner.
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
        // Each coin's k is the phase shifted by its offset, and y runs from 196 to -20, so coins
        // enter and leave outside the clip. Alpha fades in over the first fifth and out over the
        // last quarter: k=0.1 gives 127, k=0.9 gives 102. The whole spin counts keep each coin's
        // turn continuous across the loop.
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
    // The plinth is painted before the cup, so the cup's foot overlaps its top.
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
        // The rank mark is fitted inside the gold plate drawn just above.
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
    // Each handle is stroked twice, 9.4 wide in dark and then 7 wide in gold, which leaves 1.2
    // units of dark on each side to match the 1.2 outline pen of the stem and bowl.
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
    // The bowl is drawn after the stem and foot, so it covers the stem's top. The rim is an
    // ellipse with a darker, smaller one inside it. The two stars are drawn red first, then a
    // smaller yellow one on top.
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
        // x runs from -20 to 280 over a loop, so the band is outside the bowl (88–152) for most
        // frames. The shear about y=65 slants it, the cup clip keeps it inside the bowl, and
        // restore undoes both.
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
        // A star shows only while its sine is positive, growing and shrinking with it. It turns by
        // a quarter turn per loop, which a four-pointed star repeats exactly, so the loop closes.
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

}  // namespace korval
