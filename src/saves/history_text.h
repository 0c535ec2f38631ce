// The history's part of a saved game, kept encoded: each row is turned into
// text once, when it is added, so that writing a long game again costs only
// the rows added since (the autosave runs after every action).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/history.h"

namespace korval {

class HistoryText {
public:
    void Clear();
    void Append(const HistoryRow& row);
    std::size_t Rows() const { return starts_.size(); }
    // Adds to `pieces` the text EncodeHistory writes for the rows added so
    // far (the newest kMaxSavedHistoryRows of them); views into this object,
    // valid until it next changes.
    void AddPieces(std::vector<std::string_view>& pieces) const;

private:
    std::string text_;                 // every row as ",\n  [n,n,...]"
    std::vector<std::size_t> starts_;  // where each row begins in text_
};

// What a HistoryText elsewhere lacks of a game's history: the rows added
// since it was last told, or all of them when it must start again (another
// game opened, a new game begun).
struct HistoryDelta {
    bool restart = false;
    std::vector<HistoryRow> rows;
};

// Follows the history of the running game for a HistoryText kept elsewhere
// (on the autosave's thread). A pregão only appends a row; anything else
// (fewer rows, a different first or last-known row) starts again.
class HistoryFollower {
public:
    HistoryDelta Follow(const History& history);
    // The next Follow sends the whole history.
    void Restart() { restart_ = true; }

private:
    bool restart_ = true;
    std::size_t sent_ = 0;
    HistoryRow first_, last_;
};

}  // namespace korval
