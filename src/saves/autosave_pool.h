// The threads that write the autosaves of many games at once (a server's
// rooms): a few threads for them all instead of one each, each game kept
// in copies overwritten in place (kept_slots.h), and the disk flushed for
// all of them together. A game written through the pool is kept as soon as
// its write returns, whatever becomes of the program (the kernel holds it);
// the pool brings the files to the disk about once a second, so a power cut
// takes at most that last second.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace korval {

class AutosaveWriter;

class AutosavePool {
public:
    explicit AutosavePool(int threads = 2, std::chrono::milliseconds flushEvery = std::chrono::milliseconds(1000));
    // Every writer has gone before the pool; the last writes reach the disk.
    ~AutosavePool();
    AutosavePool(const AutosavePool&) = delete;
    AutosavePool& operator=(const AutosavePool&) = delete;

    // The flushes of the disk begun and ended so far.
    std::uint64_t FlushesStarted() const { return flushesStarted_.load(); }
    std::uint64_t FlushesDone() const { return flushesDone_.load(); }

private:
    friend class AutosaveWriter;
    // `writer` has a game waiting and is not in the queue yet.
    void Schedule(AutosaveWriter* writer);
    // A file was written in `folder`: it is flushed at the next round.
    void Written(const std::string& folder);
    void Work();
    void Flusher();

    std::mutex mutex_;
    std::condition_variable wake_, flushWake_;
    std::deque<AutosaveWriter*> queue_;
    std::set<std::string> unflushed_;
    std::atomic<std::uint64_t> flushesStarted_{0}, flushesDone_{0};
    bool stopping_ = false;
    std::chrono::milliseconds flushEvery_;
    std::vector<std::thread> threads_;
    std::thread flusher_;
};

}  // namespace korval
