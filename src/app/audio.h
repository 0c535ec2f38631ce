// The game's sounds on the machine's audio output: the cues, made when the
// program starts, and the music tracks next to the program. Whatever fails
// here (no sound server, no device, no file) stays silent.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/cue_player.h"

namespace korval {

class MusicPlayer;

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void PlayCue(const std::string& cue);
    void StartTrack(const std::string& track);
    void StopTrack(const std::string& track);

private:
    QTemporaryDir dir_;  // the cues' wave files while the program runs
    CuePlayer cues_;
    std::unique_ptr<MusicPlayer> music_;
};

// False when the players asked for silence: KORVAL_AUDIO=0 (or "off").
bool AudioWanted();

}  // namespace korval
