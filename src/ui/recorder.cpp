#include "ui/recorder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ui/words.h"

namespace korval {

Recorder::Recorder(std::string path, std::uint64_t seed) : path_(std::move(path)) {
    lines_.push_back("seed " + std::to_string(seed));
}

void Recorder::Begin(const std::string& line) {
    dirty_ = true;
    lines_.push_back(line);
    open_.push_back(lines_.size() - 1);
}

void Recorder::End(bool keep) {
    if (open_.empty()) return;
    // Nothing ran inside an event that left no trace, so its line is the last.
    if (!keep && open_.back() + 1 == lines_.size()) lines_.pop_back();
    open_.pop_back();
}

void Recorder::Answered(Answer answer) {
    if (answer == Answer::Ok) return;
    dirty_ = true;
    const std::string line = FormatInput(InputEvent::Reply(answer));
    if (open_.empty()) {
        lines_.push_back(line);
        return;
    }
    // The replay queues answers and each box takes the oldest, so this one
    // goes just before the innermost running event, after the answers of the
    // boxes its nested events raised earlier (those move up with it).
    const std::size_t at = open_.back();
    std::vector<std::string> queued;
    for (std::size_t i = at + 1; i < lines_.size();) {
        if (lines_[i].rfind("answer ", 0) == 0) {
            queued.push_back(lines_[i]);
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    queued.push_back(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), queued.begin(), queued.end());
    open_.back() += queued.size();
}

std::string Recorder::Script() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size();) {
        std::size_t run = 1;
        const bool tick = lines_[i].rfind("tick ", 0) == 0;
        while (tick && i + run < lines_.size() && lines_[i + run] == lines_[i]) ++run;
        if (run > 1) {
            InputEvent ticks = ParseInput(lines_[i]);
            ticks.number *= static_cast<long long>(run);
            out += FormatInput(ticks) + "\n";
        } else {
            out += lines_[i] + "\n";
        }
        i += run;
    }
    return out;
}

std::string Recorder::TakeFinished() {
    if (!open_.empty() || lines_.empty()) return {};
    std::string script = Script();
    lines_.clear();
    dirty_ = true;
    return script;
}

namespace {

// Writes `bytes` to a new file beside `path` and renames it over `path`.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << bytes;
    file.close();
    std::error_code ec;
    if (file) std::filesystem::rename(temp, path, ec);
    if (!file || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool Recorder::Flush() {
    if (path_.empty() || !dirty_) return true;
    dirty_ = !WriteWhole(path_, Script());
    return !dirty_;
}

std::optional<std::string> Recorder::KeepCopyOf(const std::string& savedGame) {
    if (path_.empty()) return std::nullopt;
    std::ifstream in(savedGame, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    const std::string copy = path_ + "." + std::to_string(++copies_) + ".korval";
    if (!WriteWhole(copy, bytes)) return std::nullopt;
    return std::filesystem::absolute(copy).string();
}

}  // namespace korval
