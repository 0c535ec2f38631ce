// Writes what the players do as a korval-script, so that a game played in
// the window or by computer players can be replayed headless: every player event and timer tick as
// one line, and the answer of every question box queued before the event
// that raised it.
#pragma once

#include <cstdint>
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
    // Rewrites the file with the whole script if it changed since the last
    // time; false when it cannot be written.
    bool Flush();

    const std::vector<std::string>& Lines() const { return lines_; }


private:
    std::string path_;
    std::vector<std::string> lines_;
    std::vector<std::size_t> open_;  // lines of the events being handled
    bool dirty_ = true;
};

}  // namespace korval
