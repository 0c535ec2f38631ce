// The board's background: the hall wall, recessed panels behind the controls,
// their headings and captions, and the bank's emblem.
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <utility>
#include <vector>

namespace korval {

using namespace paint;

namespace {

// The bank building above its name; players click this plaque to enter the bank.
void BankEmblem(QPainter& p, const QRectF& box, double u) {
    // The plaque is inset 1.5u inside box and framed by a gold gradient rim, with a thinner inner
    // rule a further 2.2u in.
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
    // b holds the building: 66% of the plate's width, centred, and its height from 9% to 67%; the
    // name goes below.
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
    // The pediment overhangs b by 2% of the plate width on each side and takes the top 30% of b.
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

    // The bank's name takes the strip from 72% to 92% of the plate's height; its font is fitted to
    // that strip with 10u passed as the size.
    const QRectF name(plate.left() + 4 * u, plate.top() + H * 0.72, plate.width() - 8 * u, H * 0.2);
    const QFont f = FitFont({U8("BANCO KORVAL")}, name, TextStyle{kSerif, true, false, 0.05}, 10 * u);
    DrawLines(p, {U8("BANCO KORVAL")}, name, Qt::AlignHCenter, f, GoldText(name), 0.8 * u);
}

}  // namespace

void PaintBoard(QPainter& p, const QRectF& rect, double u) {
    // Every position below is in t's 9075 by 6270 frame spread over rect, given to t.R as left,
    // top, right and bottom edges and to t.P as a point.
    const Twips t(rect, 9075, 6270);
    // The wall goes first; panels, bands and text are painted over it in order.
    HallWall(p, rect, u);

    // Recessed panels behind the controls.
    struct Box {
        double l, t, r, b;
    };
    // The boxes are drawn in list order, so a later box covers an earlier one where they overlap.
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
    // The dividers at 6315 and 7650 split the funds' head band into three columns, matching the
    // three fund heading boxes placed below.
    Divider(p, t.P(6315, 278), t.P(6315, 1312), u);
    Divider(p, t.P(7650, 278), t.P(7650, 1312), u);
    HeadBand(p, t.R(2334, 2870, 5706, 3172), u);
    // This single divider in the lot table's head band parts the lots column, which starts at
    // 5018, from the dividends column.
    Divider(p, t.P(5010, 2878), t.P(5010, 3166), u);
    // Three dividers split the world markets panel into four columns, with breaks at 3937, 5025
    // and 6105.
    Divider(p, t.P(3937, 1740), t.P(3937, 2570), u);
    Divider(p, t.P(5025, 1740), t.P(5025, 2570), u);
    Divider(p, t.P(6105, 1740), t.P(6105, 2570), u);
    {
        // The commodities' label column inside the gold panel gets a darker band. Its dividers at
        // 3030 and 3360 cut it into three rows 330 units apart, the same pitch the Ouro, Dólar and
        // TBKs captions use.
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
    {
        // The countdown's caption has only the strip between the bid and the
        // countdown boxes; it has no descenders, so its letters take it all.
        const QRectF strip = t.R(3925, 1020, 4800, 1125);
        const QFont f = FitFont({U8("Encerra em:")}, strip, TextStyle{.inkOnly = true}, 9 * u);
        Caption(p, {U8("Encerra em:")}, strip, 9 * u, u, Qt::AlignHCenter, kCream, &f);
    }

    Heading(p, U8("Fundos de investimento"), t.R(6200, 30, 8000, 260), 10 * u, u, false);
    {
        // The three fund names share the one font SharedFont returns for all three boxes, so they
        // read at a single size.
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
    // The rate column is narrow: its head takes the room the company names'
    // head leaves free, ending over the rates, so that it reads at 8 points.
    Caption(p, {U8("Empresa")}, t.R(2340, 2870, 3420, 3170), 8.5 * u, u);
    // The dividends head runs over two lines, right-aligned so it ends just before the divider at
    // 5010.
    Caption(p, {U8("Dividendos pagos"), U8("por lote")}, t.R(3420, 2872, 4990, 3168), 8 * u, u, Qt::AlignRight);
    // The lots head also takes two lines, at 7.5 points, to fit the narrow column between 5018 and
    // 5707.
    Caption(p, {U8("Lotes"), U8("disponíveis")}, t.R(5018, 2872, 5707, 3168), 7.5 * u, u);
    {
        // The buy and sell captions sit at two heights in the lot prices panel and share one font
        // so both match.
        const QRectF buy = t.R(5850, 3330, 6855, 3570), sell = t.R(5850, 4020, 6855, 4260);
        const QFont f = SharedFont({{U8("Valor para compra"), buy}, {U8("Valor para venda"), sell}}, 8 * u);
        Caption(p, {U8("Valor para compra")}, buy, 8 * u, u, Qt::AlignHCenter, kCream, &f);
        Caption(p, {U8("Valor para venda")}, sell, 8 * u, u, Qt::AlignHCenter, kCream, &f);
    }
    {
        const char* names[3] = {"Ouro", "Dólar", "TBKs"};
        std::vector<std::pair<QString, QRectF>> items;
        // Row k starts at 2715 + 330k, giving 2715, 3045 and 3375: one row for each band cut by
        // the dividers drawn above.
        for (int k = 0; k < 3; ++k) items.push_back({U8(names[k]), t.R(6990, 2715 + 330 * k, 7515, 2985 + 330 * k)});
        const QFont f = SharedFont(items, 9 * u);
        for (const auto& [text, box] : items) Caption(p, {text}, box, 9 * u, u, Qt::AlignHCenter, kGold, &f);
    }
    {
        // The two Valor captions, one in the quota ticker and one in the black market, share a
        // font so they match.
        const QRectF quota = t.R(120, 2730, 525, 3000), dealer = t.R(720, 4785, 1095, 5040);
        const QFont f = SharedFont({{U8("Valor"), quota}, {U8("Valor"), dealer}}, 9 * u);
        Caption(p, {U8("Valor")}, quota, 9 * u, u, Qt::AlignRight, kCream, &f);
        Caption(p, {U8("Valor")}, dealer, 9 * u, u, Qt::AlignRight, kCream, &f);
    }
    Heading(p, U8("Mercado negro"), t.R(120, 3640, 2220, 3930), 10 * u, u, true);
    Caption(p, {U8("Pregão n.")}, t.R(1400, 5200, 2250, 5400), 9 * u, u, Qt::AlignHCenter, kGold);

    // The emblem's plaque sits in the lower left corner, below the black market panel.
    BankEmblem(p, t.R(90, 5235, 1275, 6195), u);

    // A round brass plate behind the exit picture.
    {
        // The plate's pen stays at least one pixel wide when u is small.
        const QRectF plate = t.R(1500, 5728, 2040, 6190);
        QRadialGradient g(plate.center(), plate.width() * 0.6);
        g.setColorAt(0, Hex(0x2A0000));
        g.setColorAt(1, Hex(0x180000));
        p.setBrush(g);
        p.setPen(QPen(Hex(kGoldDeep), std::max(1.0, 0.8 * u)));
        p.drawRoundedRect(plate, 3 * u, 3 * u);
    }
}

}  // namespace korval
