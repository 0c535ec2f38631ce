// The charts of a game's history: which series each chart shows and how its
// points come out of the history rows. Used by the charts window and the
// end screens.
#pragma once

#include <string>

#include "ui/chart.h"

namespace korval {

struct GameState;

enum class ChartKind { NetFortune, Composition, QuotaPrices, Commodities, IndexesAndFunds, DividendRates };
inline constexpr int kChartKinds = 6;

// The chart's name as its tab shows it ("Patrimônio").
const char* ChartTabName(ChartKind kind);

// Brings `chart` up to the history: the whole of it when the kind or the
// player (for the composition) changed or the history was replaced, else
// only the rows it has not seen; then fits the axes to the last `window`
// pregões (0: all).
void UpdateChart(ChartData& chart, const GameState& s, ChartKind kind, int player, int window);

// The players who took part in the game, in seat order.
std::vector<int> PlayersOfGame(const GameState& s);
// A player's name without the blanks of its 21-character field.
std::string PlayerName(const GameState& s, int p);

}  // namespace korval
