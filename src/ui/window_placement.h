// Where a tool window stands beside another window on the screen.
#pragma once

namespace korval {

// A rectangle in twips.
struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

// Of the places beside `owner` (right, left, below, above, each also pushed
// into the screen's corners) the one where a window `height` high and
// `fullWidth` wide covers the least of `owner`, wholly on a screen of
// `screenWidth` × `screenHeight`. Beside the owner the window may narrow down
// to `minWidth` to fit the room there; at equal cover the wider one wins.
// `gap` lies between the two windows and along the screen's edges, room
// for the window manager's frames.
Area PlaceBeside(const Area& owner, int screenWidth, int screenHeight, int fullWidth, int minWidth, int height, int gap);

// The part of `a` that `b` covers, in square twips.
long long Overlap(const Area& a, const Area& b);

}  // namespace korval
