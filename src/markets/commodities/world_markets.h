#pragma once

namespace korval {
struct Game;

// Every holding on exchange `market` (1 America, 2 Europe, 3 Asia) grows by
// that exchange's index, in percent.
void ApplyWorldMarketReturn(Game& g, int market);
}  // namespace korval
