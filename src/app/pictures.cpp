// The game's pictures, painted with QPainter paths, gradients and DejaVu
// text. Every picture is laid out in its own twip (or unit) coordinates and
// mapped onto the target rectangle, so it stays sharp at any window scale.
// This file only dispatches picture ids to their painters.
#include "app/pictures.h"

#include "app/bank_pictures.h"
#include "app/picture_painters.h"
#include "app/policy_picture.h"

#include <functional>
#include <map>

namespace korval {

namespace {

using Painter = std::function<void(QPainter&, int, const QRectF&, double)>;

struct Picture {
    Painter paint;
    bool opaque = false;  // covers its whole rectangle (a form's backdrop)
};

const Picture* Find(const std::string& id) {
    static const std::map<std::string, Picture> pictures = {
        {"board", {[](QPainter& q, int, const QRectF& r, double s) { PaintBoard(q, r, s); }, true}},
        {"start", {[](QPainter& q, int, const QRectF& r, double s) { PaintStart(q, r, s); }, true}},
        {"levels", {[](QPainter& q, int, const QRectF& r, double s) { PaintLevels(q, r, s); }, true}},
        {"help", {[](QPainter& q, int, const QRectF& r, double) { PaintHelp(q, r); }}},
        {"exit", {[](QPainter& q, int, const QRectF& r, double) { PaintExit(q, r); }}},
        {"dealers", {[](QPainter& q, int c, const QRectF& r, double) { PaintDealer(q, c, r); }}},
        {"world0", {[](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 0, r); }}},
        {"world1", {[](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 1, r); }}},
        {"world2", {[](QPainter& q, int, const QRectF& r, double) { PaintGlobe(q, 2, r); }}},
        {"victory", {[](QPainter& q, int c, const QRectF& r, double) { PaintVictory(q, c, r); }}},
        {"icon", {[](QPainter& q, int, const QRectF& r, double) { PaintIcon(q, r); }}},
        {"charts", {[](QPainter& q, int, const QRectF& r, double) { PaintChartIcon(q, r); }}},
        {"bank", {[](QPainter& q, int, const QRectF& r, double s) { PaintBankBackdrop(q, r, s); }, true}},
        {"remittance", {[](QPainter& q, int, const QRectF& r, double) { PaintRemittance(q, r); }}},
        {"policy", {[](QPainter& q, int, const QRectF& r, double s) { PaintPolicyCertificate(q, r, s); }, true}},
    };
    const auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : &it->second;
}

}  // namespace

void PaintPicture(QPainter& p, const std::string& id, int cell, const QRectF& rect, double scale) {
    if (rect.isEmpty()) return;
    const Picture* picture = Find(id);
    if (!picture) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    picture->paint(p, cell, rect, scale > 0 ? scale : 1.0);
    p.restore();
}

bool PictureIsOpaque(const std::string& id) {
    const Picture* picture = Find(id);
    return picture && picture->opaque;
}

}  // namespace korval
