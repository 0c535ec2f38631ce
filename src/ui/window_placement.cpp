#include "ui/window_placement.h"

#include <algorithm>
#include <initializer_list>

namespace korval {

long long Overlap(const Area& a, const Area& b) {
    const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

Area PlaceBeside(const Area& owner, int screenWidth, int screenHeight, int fullWidth, int minWidth, int height,
                 int gap) {
    // The frame of the window manager sits on the window's edges: keep
    // `gap` free between the window and the screen's edges.
    auto fitX = [&](int x, int w) { return std::max(gap, std::min(x, screenWidth - gap - w)); };
    auto fitY = [&](int y) { return std::max(gap, std::min(y, screenHeight - gap - height)); };
    auto narrowed = [&](int room) { return std::clamp(room, minWidth, fullWidth); };

    const int ownerRight = owner.left + owner.width, ownerBottom = owner.top + owner.height;
    const int rightWidth = narrowed(screenWidth - gap - ownerRight - gap);
    const int leftWidth = narrowed(owner.left - gap - gap);
    std::initializer_list<Area> spots = {
        // Beside: level with the owner, at the top or at the bottom of the screen.
        {fitX(ownerRight + gap, rightWidth), fitY(owner.top), rightWidth, height},
        {fitX(owner.left - gap - leftWidth, leftWidth), fitY(owner.top), leftWidth, height},
        {fitX(ownerRight + gap, rightWidth), fitY(0), rightWidth, height},
        {fitX(owner.left - gap - leftWidth, leftWidth), fitY(0), leftWidth, height},
        {fitX(ownerRight + gap, rightWidth), fitY(screenHeight), rightWidth, height},
        {fitX(owner.left - gap - leftWidth, leftWidth), fitY(screenHeight), leftWidth, height},
        // Below and above: under the owner's right edge, or at the screen's sides.
        {fitX(ownerRight - fullWidth, fullWidth), fitY(ownerBottom + gap), fullWidth, height},
        {fitX(0, fullWidth), fitY(ownerBottom + gap), fullWidth, height},
        {fitX(screenWidth, fullWidth), fitY(ownerBottom + gap), fullWidth, height},
        {fitX(ownerRight - fullWidth, fullWidth), fitY(owner.top - gap - height), fullWidth, height},
    };
    Area best = *spots.begin();
    long long bestCover = Overlap(owner, best);
    for (const Area& spot : spots) {
        const long long cover = Overlap(owner, spot);
        if (cover < bestCover || (cover == bestCover && spot.width > best.width)) {
            best = spot;
            bestCover = cover;
        }
    }
    return best;
}

}  // namespace korval
