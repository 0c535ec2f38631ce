// The board's small chart icon: three bars and a rising line in the players'
// colours on a dark tile (100 × 100 unit box).
#include "app/picture_painters.h"

#include "app/paint_kit.h"

#include <QPainterPath>


namespace korval {

using namespace paint;

void PaintChartIcon(QPainter& p, const QRectF& rect) {
    MapSquareUnits(p, rect);
    p.setPen(QPen(Hex(kGold), 5));
    p.setBrush(Hex(0x202028));
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 12, 12);
    const unsigned colors[3] = {0xFFFF80, 0x80FF80, 0x80FFFF};
    const double heights[3] = {30, 48, 38};
    p.setPen(QPen(Hex(0x000000), 2));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(Hex(colors[i]));
        p.drawRect(QRectF(18 + 23 * i, 84 - heights[i], 17, heights[i]));
    }
    QPainterPath line;
    line.moveTo(14, 58);
    line.lineTo(38, 40);
    line.lineTo(58, 48);
    line.lineTo(86, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Hex(0xFF6040), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
}

}  // namespace korval
