// The history as a spreadsheet file: one line per pregão, ";" between
// columns and "," before decimals, as Brazilian spreadsheets read them.
#pragma once

#include <string>

namespace korval {
struct GameState;
std::string HistoryCsv(const GameState& s);
}  // namespace korval
