#include "room/room_autosave.h"

#include "saves/saved_game.h"
#include "ui/saved_games.h"

namespace korval {

void RoomAutosave::Checkpoint(Session& session) {
    if (!session.FindOpen("Form1")) return;
    const bool finished = GameFinished(session.game.s);
    // A game over by its rules is written once more, marked finished, even
    // with its victory screen open.
    if (!finished && !BoardInPlay(session)) return;
    Write(session, finished);
}

void RoomAutosave::Finish(Session& session) {
    if (session.FindOpen("Form1")) Write(session, true);
}

void RoomAutosave::Write(Session& session, bool finished) {
    const bool changed = EncodeSavedGameHead(session.game, session.Music(), finished, head_);
    HistoryDelta history = follower_.Follow(session.game.s.History);
    const bool ok = writer_.LastOutcome().ok;
    // A hover or a refused click changes nothing; after a failure every
    // action tries again.
    if (ok && !changed && !history.restart && history.rows.empty()) return;
    writer_.Submit({path_, head_.head, std::move(history)});
    // Unlike the window, a room waits for the disk: its players are told of
    // an action only once it is kept.
    if (wait_) wait_([this] { return writer_.Idle(); });
    else writer_.Flush();
}

}  // namespace korval
