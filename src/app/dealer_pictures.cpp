// The black-market dealers (each cell drawn in a 100 × 127 unit box).
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace korval {

using namespace paint;

namespace {

// The tint is at the centre and has a third of its brightness at 0.6 of the 85-unit radius
// (darker(300)). The bottom corners, about 95 units from the centre, lie past the radius and take
// the last colour.
void DealerBackdrop(QPainter& p, unsigned tint) {
    QRadialGradient g(QPointF(50, 46), 85);
    g.setColorAt(0, Hex(tint));
    g.setColorAt(0.6, Hex(tint).darker(300));
    g.setColorAt(1, Hex(0x050505));
    p.fillRect(QRectF(0, 0, 100, 127), g);
}

// Starts and ends at y 134, below the 127-unit box. Once Clothes lifts it by 5, the bottom is at
// 129, still past the edge, so the clip in PaintDealer cuts it and no gap shows under the clothes.
QPainterPath Shoulders() {
    QPainterPath s;
    s.moveTo(2, 134);
    s.cubicTo(4, 104, 18, 95, 36, 92);
    s.lineTo(64, 92);
    s.cubicTo(82, 95, 96, 104, 98, 134);
    s.closeSubpath();
    return s;
}

// Drawn on the unshifted grid, from 70 to 90, so the neck reaches under the chin while the clothes
// drawn after it are lifted.
void Neck(QPainter& p, const QColor& skin) {
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(125));
    p.drawRect(QRectF(42, 70, 16, 20));
}

// Neck and clothes; the clothes sit a little higher than the grid they are drawn on.
class Clothes {
public:
    // The neck is painted before save, so it is not moved. The translate applies to everything
    // drawn while the object lives. Each dealer closes this block before drawing the head, so the
    // head lies over the collar and stays on the grid.
    Clothes(QPainter& p, const QColor& skin) : p_(p) {
        Neck(p, skin);
        p.save();
        p.translate(0, -5);
    }
    ~Clothes() { p_.restore(); }
    // A copy would restore twice for one save.
    Clothes(const Clothes&) = delete;
    Clothes& operator=(const Clothes&) = delete;

private:
    QPainter& p_;
};

// The ears are drawn first, at 50 ± (rx + 1) and 2 below cy, so the face ellipse covers their
// inner halves; with rx 17 they sit at 32 and 68. The gradient centre is 6 left of and 6 above the
// face centre. The pen and the gradient brush stay set afterwards.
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

// The whites are 1.5 × size wide and 1.05 × size high. Both irises sit 0.4 units right of centre,
// so the two eyes look the same way. With spread 7 the eyes are centred at x 43 and 57.
void Eyes(QPainter& p, double y, double spread = 7, double size = 2.3) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50 - spread, y), size * 1.5, size * 1.05);
    p.drawEllipse(QPointF(50 + spread, y), size * 1.5, size * 1.05);
    p.setBrush(Hex(0x2A1A10));
    p.drawEllipse(QPointF(50 - spread + 0.4, y), size * 0.85, size * 0.85);
    p.drawEllipse(QPointF(50 + spread + 0.4, y), size * 0.85, size * 0.85);
}

// An open path stroked with no brush: a curve from 6 above y down to 2 below it, then 3 units to
// the right.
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
    // The cap is drawn after the head, whose top is at y 39 (centre 58 minus 19). The dome rises
    // to about y 35.5 and covers that top.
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
    // The cross is centred at (50, 40); FlatCap keeps each arm exactly 10 units long.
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
    // Painted before the dress and the head, so those cover its middle and only its sides show.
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
    // The fringe lies over the head from x 33 to 67. Its lower edge rises to y 44 near x 58 and
    // drops to 52 at x 36, so it hangs lower on the left.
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
    // The gold pen stays set for the lenses, which gives them gold rims. The bridge runs from 47
    // to 53, half a unit into each lens, and the lenses are drawn over it.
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
    // Centred on the ears, which Head puts at 50 ± 16.5 (rx 15.5 plus 1) and y 58, but 8 units
    // lower.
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
        // Shirt, tie and lapels are each painted over the one before. The lapels meet at (50,
        // 122), just below the tie's point at 121.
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
    // At alpha 60 the shade darkens the skin without hiding it. The two curves leave a crescent
    // along the jaw.
    p.setBrush(QColor(40, 20, 10, 60));
    QPainterPath jaw;
    jaw.moveTo(34, 62);
    jaw.cubicTo(36, 84, 64, 84, 66, 62);
    jaw.cubicTo(60, 70, 40, 70, 34, 62);
    p.drawPath(jaw);
    // Heavy brows, narrow eyes.
    p.setPen(QPen(Hex(0x1A0E08), 2.4, Qt::SolidLine, Qt::RoundCap));
    // Each brow is lower at its inner end, nearer the nose.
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
    // Brim first, then the crown over its upper half, then the band. With its centre at y 44 and a
    // half-height of 6.5, the brim crosses the head's top at y 38.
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
    // The white fades from alpha 150 to nothing. It lies on the crown's upper left, near Head's
    // own highlight.
    QRadialGradient shine(QPointF(43, 40), 8);
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QPointF(43, 40), 8, 5);
    p.setBrush(Hex(0x9A9A9A));
    // The tufts rise from y 58 at x 33 and 67, just inside the ears, which Head puts at 50 ± 18.5.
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
    // Rims of radius 6 are centred on the eyes (50 ± 7, y 57). The alpha-40 fill lets the eyes
    // show through, and the temples run out to x 33 and 67.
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
    // One closed shape: the outer curve goes from jaw to chin at y 84 and back up. The inner edge
    // is cut up to y 56, so the cheeks and the mouth show within.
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
    // Centred on the right-hand eye (57, 59). The chain starts at the monocle's lower right edge
    // and hangs to y 98 on the coat.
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
    // The lightest stop is at 0.35 of the 35-to-65 span, about x 45.5, so the sheen lies left of
    // centre.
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
    // Drawn last, over the crown's foot at y 44 and the band's lower edge.
    p.drawEllipse(QPointF(50, 44), 24, 4.5);
}

}  // namespace

// The clip holds shapes that reach past the 100 × 127 box, such as the shoulders, inside the cell.
// A cell outside 0 to 4 draws nothing and gets no frame.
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
    // The rectangle is inset 1 unit and drawn with a 2-unit pen, so the stroke spans 0 to 2 and 98
    // to 100 and stays inside the clip.
    p.setPen(QPen(Hex(kGoldDeep), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 98, 125));
}

}  // namespace korval
