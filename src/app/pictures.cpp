// The game's pictures, painted with QPainter paths, gradients and DejaVu
// text. Every picture is laid out in its own twip (or unit) coordinates and
// mapped onto the target rectangle, so it stays sharp at any window scale.
// This file only dispatches picture ids to their painters.
#include "pictures.h"

#include "app/bank_pictures.h"
#include "app/picture_painters.h"
#include "app/policy_picture.h"

#include <functional>
#include <map>

namespace korval {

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
        {"charts", [](QPainter& q, int, const QRectF& r, double) { PaintChartIcon(q, r); }},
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

bool PictureIsOpaque(const std::string& id) {
    return id == "board" || id == "start" || id == "levels" || id == "bank" || id == "policy";
}

}  // namespace korval
