/*
 * Submit merges a new job into the one still waiting: its rows are appended, and the newest path
 * and head win. A job that restarts the history replaces it instead. Without a pool, a thread of
 * the writer's own waits in Run; with a pool, Submit queues the writer once, marked by inPool_,
 * and the pool's threads call WriteNext. WritePending takes the job out under the lock, writes it
 * unlocked, records the outcome and runs written_, and done_ wakes Flush and the destructor. Write
 * keeps history_ encoded and joins head, history and tail into one file.
 */
#include "saves/autosave_writer.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "saves/autosave_pool.h"
#include "saves/kept_slots.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"

namespace korval {

AutosaveWriter::AutosaveWriter(std::function<void()> written, std::function<void()> idle,
                               std::shared_ptr<AutosavePool> pool)
    : written_(std::move(written)), idle_(std::move(idle)), pool_(std::move(pool)) {
    if (!pool_) thread_ = std::thread([this] { Run(); });
}

// With a pool, the wait lasts until nothing waits and no pool thread holds this writer. Without
// one, Run leaves only once nothing is pending, so a game that is still waiting is written before
// join returns.
AutosaveWriter::~AutosaveWriter() {
    if (pool_) {
        // The pool's thread is done with this writer only once it has told
        // of its last write.
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !pending_ && !inPool_; });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AutosaveWriter::Submit(Job job) {
    bool schedule = false;
    {
        std::lock_guard lock(mutex_);
        // For example, rows A and B waiting plus a new job with row C leave A, B and C, under the
        // new head. A restart drops the waiting rows, as the history is cleared anyway.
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
        // The writer is queued only once; Schedule is called outside this lock.
        if (pool_ && !inPool_) schedule = inPool_ = true;
    }
    if (schedule) pool_->Schedule(this);
    if (!pool_) wake_.notify_all();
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
    // The pieces are the head, the encoded history and the tail; they view job.head and history_,
    // which outlive the write.
    std::vector<std::string_view> pieces{job.head};
    history_.AddPieces(pieces);
    pieces.emplace_back(kSavedGameTail);
    try {
        if (pool_) {
            // The slots are made at the first write with that job's path, and the file's folder is
            // then marked for the pool's next flush.
            if (!slots_)
                slots_ = std::make_unique<KeptSlots>(
                    job.path, [pool = pool_.get()] { return pool->FlushesStarted(); },
                    [pool = pool_.get()] { return pool->FlushesDone(); });
            slots_->Write(pieces);
            pool_->Written(std::filesystem::path(job.path).parent_path().string());
        } else {
            WriteSaveFileAtomically(job.path, pieces);
        }
    } catch (const SaveError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void AutosaveWriter::WritePending(std::unique_lock<std::mutex>& lock) {
    // The job is moved out and pending_ reset before unlocking, so a Submit during the write
    // starts a new pending job.
    Job job = std::move(*pending_);
    pending_.reset();
    // writing_ keeps Idle and Flush from reporting done in the middle of a write.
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
}

bool AutosaveWriter::WriteNext() {
    std::unique_lock lock(mutex_);
    WritePending(lock);
    // inPool_ stays true, so a Submit meanwhile does not queue the writer again.
    if (pending_) return true;  // still in the pool's hands
    done_.notify_all();
    if (idle_) {
        lock.unlock();
        idle_();
        lock.lock();
    }
    // Another game may have come while the idle was told.
    if (pending_) return true;
    // Cleared under the lock with nothing pending, so the next Submit schedules again; the second
    // notify wakes a destructor waiting for this.
    inPool_ = false;
    done_.notify_all();
    return false;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, nothing left
        WritePending(lock);
        done_.notify_all();
        // idle_ runs only when no game came during the write.
        if (idle_ && !pending_) {
            lock.unlock();
            idle_();
            lock.lock();
        }
    }
}

}  // namespace korval
