// Writes what the players do as a korval-script, so that a game played in
// the window or by computer players can be replayed headless: every player event and timer tick as
// one line, and the answer of every question box queued before the event
// that raised it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/services.h"
#include "ui/input.h"

namespace korval {

class Recorder {
public:
    // Keeps the lines in memory; `path` (may be empty) receives them on Flush.
    Recorder(std::string path, std::uint64_t seed);

    // An event starts being handled; events it causes nest inside it.
    void Begin(const std::string& line);
    void Begin(const InputEvent& event) { Begin(FormatInput(event)); }
    // The innermost event is done; unless `keep`, it left no trace and its
    // line goes.
    void End(bool keep = true);
    // The answer of a question box shown while the innermost event runs.
    void Answered(Answer answer);
    // True when `line` would only repeat the last line recorded.
    bool Repeats(const std::string& line) const { return !lines_.empty() && lines_.back() == line; }

    // The script, with runs of ticks of one timer folded into one line.
    std::string Script() const;
    // The script of the events that are over, taken out of the recorder so
    // that a long game is kept on disk rather than in memory; empty while an
    // event runs (its lines may still move).
    std::string TakeFinished();
    // Rewrites the file with the whole script if it changed since the last
    // time, through a new file renamed over it, so that a crash at any
    // instant leaves a whole script; false when it cannot be written.
    bool Flush();
    // A saved game the recording starts from is copied beside it (the
    // original, an autosave, goes on changing): the copy's path, to name in
    // the `load` line, or nothing when the recording is kept in memory only
    // or the copy cannot be made.
    std::optional<std::string> KeepCopyOf(const std::string& savedGame);

    const std::vector<std::string>& Lines() const { return lines_; }


private:
    std::string path_;
    std::vector<std::string> lines_;
    std::vector<std::size_t> open_;  // lines of the events being handled
    bool dirty_ = true;
    int copies_ = 0;
};

}  // namespace korval
