// The game played at this computer: the session with its autosave, its
// computer players and the recording the command line asks for. The window
// holds one from the start; a network game takes the window over from it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "app/command_line.h"
#include "app/computer_turns.h"
#include "app/game_keeper.h"
#include "ui/recorder.h"
#include "ui/session.h"

namespace korval {

class QtRenderer;

class LocalGame {
public:
    // `seed` counts when the command line fixes one or records.
    LocalGame(QtRenderer& renderer, const QString& dataFolder, const Options& options, std::uint64_t seed);
    ~LocalGame();
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;

    // Waits for the autosave and the recording in flight.
    void Flush();

    Session session;
    std::unique_ptr<Recorder> recorder;
    GameKeeper keeper;
    // Seats the start screen gives to the computer play through the same events.
    ComputerTurns computers;

private:
    QtRenderer& renderer_;
};

}  // namespace korval
