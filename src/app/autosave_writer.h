// Writes autosaves off the user-interface thread: a click never waits for
// the disk. Only the newest game waiting is written; an older one that had
// no turn yet is dropped, as the newer one holds all of it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace korval {

class AutosaveWriter {
public:
    AutosaveWriter();
    // Writes what still waits, then stops.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Hands `bytes` over to be written atomically to `path`.
    void Submit(std::string path, std::string bytes);
    // Returns once everything handed over is on disk (or failed).
    void Flush();
    // False once a write has failed (the disk full, the folder gone).
    bool Healthy() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<std::pair<std::string, std::string>> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool healthy_ = true;
    std::thread thread_;
};

}  // namespace korval
