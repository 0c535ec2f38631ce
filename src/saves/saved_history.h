// The pregão history inside a saved game: one array of whole numbers per row,
// amounts as Money's raw ten-thousandths, so that a row reads back exactly.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/history.h"

namespace korval {

// The most rows a file keeps: the newest ones, so that every file the game
// writes stays within the size it accepts back.
inline constexpr std::size_t kMaxSavedHistoryRows = 20000;

// `[[row], [row], ...]` on one line per row.
std::string EncodeHistory(const History& history);
// The numbers of one row, comma-separated, as EncodeHistory writes them.
void AppendHistoryRow(std::string& out, const HistoryRow& row);
// Checks every row (counts, ranges, pregões in rising order) and returns them;
// throws SaveError naming "history" on the first fault.
History DecodeHistory(const nlohmann::json& rows);

}  // namespace korval
