/*
 * Runs one worker thread that writes the autosaves handed over by Submit. Submit puts each game
 * into a single pending slot, replacing any game still waiting there. The worker takes the game
 * under the mutex, writes it with the lock released, then clears writing_, folds the result into
 * healthy_ and wakes Flush. The destructor sets stopping_, but the worker still writes a waiting
 * game before it returns.
 */
#include "app/autosave_writer.h"

#include "saves/save_file.h"

namespace korval {

AutosaveWriter::AutosaveWriter() : thread_([this] { Run(); }) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AutosaveWriter::Submit(std::string path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        pending_.emplace(std::move(path), std::move(bytes));
    }
    wake_.notify_all();
}

void AutosaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_ && !writing_; });
}

bool AutosaveWriter::Healthy() const {
    std::lock_guard lock(mutex_);
    return healthy_;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, nothing left
        auto [path, bytes] = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        bool ok = true;
        try {
            WriteSaveFileAtomically(path, bytes);
        } catch (const SaveError&) {
            ok = false;
        }
        lock.lock();
        writing_ = false;
        // One failed write keeps Healthy false from then on.
        healthy_ = healthy_ && ok;
        done_.notify_all();
    }
}

}  // namespace korval
