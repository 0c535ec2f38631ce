// Writes autosaves off the user-interface thread: a click never waits for
// the disk, nor for the file to be put together. The window's thread hands
// over only the head of the file and the history rows added since the last
// autosave; this thread keeps the history encoded and writes the whole.
// Only the newest head waiting is written; an older one that had no turn yet
// is dropped, as the newer one holds all of it (its rows are kept). A writer
// has a thread of its own, or shares the threads of a pool with many others
// (autosave_pool.h).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "saves/history_text.h"

namespace korval {

class AutosavePool;
class KeptSlots;

class AutosaveWriter {
public:
    struct Job {
        std::string path;
        std::string head;  // EncodeSavedGameHead
        HistoryDelta history;
    };
    // How the last write went.
    struct Outcome {
        std::uint64_t writes = 0;     // how many writes have ended so far
        std::uint64_t successes = 0;  // how many of them went well
        bool ok = true;
        std::string reason;  // why it failed, in the players' words
    };

    // `written` runs on the writer's thread after each write (null: nothing);
    // `idle` there too, each time the writer has nothing left to do.
    // With a `pool`, its threads write, and the disk is flushed as the pool does.
    explicit AutosaveWriter(std::function<void()> written = nullptr, std::function<void()> idle = nullptr,
                            std::shared_ptr<AutosavePool> pool = nullptr);
    // Writes what still waits, then stops.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Hands a game over to be written atomically to its path.
    void Submit(Job job);
    // Returns once everything handed over is on disk (or failed).
    void Flush();
    // Everything handed over is on disk (or failed): what Flush waits for.
    bool Idle() const;
    Outcome LastOutcome() const;
    // False while the last write failed (the disk full, the folder gone).
    bool Healthy() const { return LastOutcome().ok; }

private:
    friend class AutosavePool;
    void Run();
    // Takes the game waiting, writes it and tells `written`; the lock is
    // held again on return.
    void WritePending(std::unique_lock<std::mutex>& lock);
    // Writes the game waiting and tells of it; true when another game came
    // meanwhile (the pool's threads).
    bool WriteNext();
    // Brings the history up to `delta` and writes the file; the reason on failure.
    std::optional<std::string> Write(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<Job> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool inPool_ = false;  // queued in the pool, or in the hands of one of its threads
    Outcome outcome_;
    std::function<void()> written_;
    std::function<void()> idle_;
    HistoryText history_;  // only the writer's thread touches it
    std::unique_ptr<KeptSlots> slots_;  // with a pool: the game's copies
    std::shared_ptr<AutosavePool> pool_;
    std::thread thread_;
};

}  // namespace korval
