/*
 * Keeps a saved game's history as text built one row at a time, and follows a running game's
 * history to tell which rows such a text lacks. Follow returns a HistoryDelta: when restart is set
 * the text is rebuilt from rows, otherwise rows are appended to it.
 */
#include "saves/history_text.h"

#include "saves/saved_history.h"

namespace korval {

void HistoryText::Clear() {
    text_.clear();
    starts_.clear();
}

void HistoryText::Append(const HistoryRow& row) {
    starts_.push_back(text_.size());
    text_ += ",\n  [";
    AppendHistoryRow(text_, row);
    text_ += ']';
}

void HistoryText::AddPieces(std::vector<std::string_view>& pieces) const {
    if (starts_.empty()) {
        pieces.emplace_back("[]");
        return;
    }
    // Only the newest kMaxSavedHistoryRows rows go out: with 5 rows and a limit of 3, first is 2
    // and the text from starts_[2] onward is used.
    const std::size_t first = starts_.size() > kMaxSavedHistoryRows ? starts_.size() - kMaxSavedHistoryRows : 0;
    pieces.emplace_back("[");
    // The first row kept goes without the comma that joins it to the one before.
    pieces.push_back(std::string_view(text_).substr(starts_[first] + 1));
    pieces.emplace_back("\n ]");
}

HistoryDelta HistoryFollower::Follow(const History& history) {
    HistoryDelta delta;
    // The history counts as grown only when no Restart is pending, it has no fewer rows than were
    // sent, and its first row and the last row sent are unchanged. With nothing sent yet, only a
    // pending restart forces a full send.
    const bool grew = !restart_ && history.size() >= sent_ &&
                      (sent_ == 0 || (history.front() == first_ && history[sent_ - 1] == last_));
    const std::size_t from = grew ? sent_ : 0;
    delta.restart = !grew;
    delta.rows.assign(history.begin() + static_cast<std::ptrdiff_t>(from), history.end());
    restart_ = false;
    sent_ = history.size();
    if (!history.empty()) {
        first_ = history.front();
        last_ = history.back();
    }
    return delta;
}

}  // namespace korval
