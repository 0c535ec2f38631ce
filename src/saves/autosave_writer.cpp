#include "saves/autosave_writer.h"

#include <string_view>
#include <vector>

#include "saves/save_file.h"
#include "saves/saved_game.h"

namespace korval {

AutosaveWriter::AutosaveWriter(std::function<void()> written, std::function<void()> idle)
    : written_(std::move(written)), idle_(std::move(idle)), thread_([this] { Run(); }) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AutosaveWriter::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (pending_ && !job.history.restart) {
            // The rows of the job still waiting are not in the history yet.
            auto& rows = pending_->history.rows;
            rows.insert(rows.end(), std::make_move_iterator(job.history.rows.begin()),
                        std::make_move_iterator(job.history.rows.end()));
            pending_->path = std::move(job.path);
            pending_->head = std::move(job.head);
        } else {
            pending_ = std::move(job);
        }
    }
    wake_.notify_all();
}

bool AutosaveWriter::Idle() const {
    std::lock_guard lock(mutex_);
    return !pending_ && !writing_;
}

void AutosaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_ && !writing_; });
}

AutosaveWriter::Outcome AutosaveWriter::LastOutcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

std::optional<std::string> AutosaveWriter::Write(const Job& job) {
    if (job.history.restart) history_.Clear();
    for (const HistoryRow& row : job.history.rows) history_.Append(row);
    std::vector<std::string_view> pieces{job.head};
    history_.AddPieces(pieces);
    pieces.emplace_back(kSavedGameTail);
    try {
        WriteSaveFileAtomically(job.path, pieces);
    } catch (const SaveError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, nothing left
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        const std::optional<std::string> failure = Write(job);
        lock.lock();
        ++outcome_.writes;
        if (!failure) ++outcome_.successes;
        outcome_.ok = !failure;
        outcome_.reason = failure.value_or("");
        // Told before Flush returns, so that whoever flushed finds it told.
        if (written_) {
            lock.unlock();
            written_();
            lock.lock();
        }
        writing_ = false;
        done_.notify_all();
        if (idle_ && !pending_) {
            lock.unlock();
            idle_();
            lock.lock();
        }
    }
}

}  // namespace korval
