// The history and the standings as scripts read them:
//   History(N).FIELD   a field of the row kept at the end of pregão N
//   History.Count      how many rows the history holds
//   NetFortune(p)      player p's net fortune as the state stands
//   Standings          the ranking at the end of the last pregão
#pragma once

#include <optional>
#include <string>

namespace korval {

struct GameState;

// Nullopt for a name that is none of these; a RuleError for a pregão the
// history does not hold or an index out of range.
std::optional<std::string> HistoryValue(const GameState& s, const std::string& name);

}  // namespace korval
