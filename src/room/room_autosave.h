// Keeps a room's game in its file after each completed action, with the
// window's autosave rules: only when the board is in play, written off the
// room's thread, and only when something was changed.
#pragma once

#include <string>

#include "saves/autosave_writer.h"
#include "saves/history_text.h"
#include "ui/session.h"

namespace korval {

class RoomAutosave {
public:
    explicit RoomAutosave(std::string path) : path_(std::move(path)) {}

    // The board is in play (the caller knows no question or computer turn is
    // open): written, and back only once it is on disk.
    void Checkpoint(Session& session);
    // The game is over: written once more, marked finished.
    void Finish(Session& session);

private:
    void Write(Session& session, bool finished);

    std::string path_;
    std::string lastHead_;
    HistoryFollower follower_;
    AutosaveWriter writer_;
};

}  // namespace korval
