/*
 * Worker threads take writers from a shared queue and call WriteNext, putting a writer with
 * another game back at the end so that games take turns. A separate flusher thread wakes every
 * flushEvery_, or when stopping, and syncs each folder written since its last round. Each writer's
 * KeptSlots reads the two flush counters.
 */
#include "saves/autosave_pool.h"

#include "saves/autosave_writer.h"
#include "saves/save_file.h"

namespace korval {

AutosavePool::AutosavePool(int threads, std::chrono::milliseconds flushEvery) : flushEvery_(flushEvery) {
    // A count below 1 still starts one worker.
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([this] { Work(); });
    flusher_ = std::thread([this] { Flusher(); });
}

AutosavePool::~AutosavePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    flushWake_.notify_all();
    for (std::thread& t : threads_) t.join();
    flusher_.join();
}

void AutosavePool::Schedule(AutosaveWriter* writer) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(writer);
    }
    wake_.notify_one();
}

void AutosavePool::Written(const std::string& folder) {
    std::lock_guard lock(mutex_);
    unflushed_.insert(folder);
}

void AutosavePool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        // Writers are gone before the pool: stopping finds the queue empty.
        if (queue_.empty()) return;
        AutosaveWriter* writer = queue_.front();
        queue_.pop_front();
        lock.unlock();
        // A writer with another game waiting goes to the back of the queue,
        // behind the other games.
        if (writer->WriteNext()) Schedule(writer);
        lock.lock();
    }
}

void AutosavePool::Flusher() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The folders are taken under the lock and synced without it, so Written never waits on
        // the disk. last is read before unlocking, so the round that sees stopping still syncs the
        // final writes before the thread returns.
        flushWake_.wait_for(lock, flushEvery_, [this] { return stopping_; });
        std::set<std::string> folders;
        folders.swap(unflushed_);
        const bool last = stopping_;
        lock.unlock();
        if (!folders.empty()) {
            ++flushesStarted_;
            SyncFolders({folders.begin(), folders.end()});
            ++flushesDone_;
        }
        lock.lock();
        if (last) return;
    }
}

}  // namespace korval
