// Keeps a room's game in its file after each completed action, with the
// window's autosave rules: only when the board is in play, written off the
// room's thread, and only when something was changed.
#pragma once

#include <functional>
#include <string>

#include "saves/autosave_writer.h"
#include "saves/history_text.h"
#include "saves/saved_game.h"
#include "ui/session.h"

namespace korval {

class RoomAutosave {
public:
    // How the room waits for the disk: until `done` says the write is over.
    // `wake` is told (on the writer's thread) each time it may be.
    using Wait = std::function<void(const std::function<bool()>& done)>;
    // With a `pool`, its threads write and flush (autosave_pool.h).
    explicit RoomAutosave(std::string path, Wait wait = nullptr, std::function<void()> wake = nullptr,
                          std::shared_ptr<AutosavePool> pool = nullptr)
        : path_(std::move(path)), wait_(std::move(wait)), writer_(nullptr, std::move(wake), std::move(pool)) {}

    // The board is in play (the caller knows no question or computer turn is
    // open): written, and back only once it is on disk.
    void Checkpoint(Session& session);
    // The game is over: written once more, marked finished.
    void Finish(Session& session);

private:
    void Write(Session& session, bool finished);

    std::string path_;
    Wait wait_;  // null: the writer's own Flush
    SavedHeadCache head_;  // the last head, and how it was made
    HistoryFollower follower_;
    AutosaveWriter writer_;
};

}  // namespace korval
