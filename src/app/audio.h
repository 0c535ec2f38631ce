// The game's sounds on the machine's audio output. Nothing of them is made
// while the program starts: Begin(), called once the start screen has been
// painted, makes the cues and loads the sound module (sound_device.h) on a
// worker thread. Until they are ready a cue asked for is dropped, as one is
// while another sounds, and the track asked for waits and then starts.
// Whatever fails (no sound server, no device, no file) stays silent.
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <thread>

#include "app/cue_player.h"
#include "app/sound_device.h"

namespace korval {

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void Begin();
    void PlayCue(const std::string& cue);
    void StartTrack(const std::string& track);
    void StopTrack(const std::string& track);

    // What the worker thread hands over.
    struct Prepared;

private:
    void Ready(Prepared& prepared);

    QObject inbox_;  // takes the worker's result on the main thread
    std::thread worker_;
    std::unique_ptr<QTemporaryDir> dir_;  // the cues' wave files while the program runs
    std::unique_ptr<SoundDevice> device_;
    CuePlayer cues_;
    std::string track_;  // the track asked for: playing, or waiting for the device
};

// False when the players asked for silence: KORVAL_AUDIO=0 (or "off").
bool AudioWanted();

// The General MIDI SoundFont the music plays with: KORVAL_SOUNDFONT, else
// the system's; empty when there is none.
QString FindSoundFont();

}  // namespace korval
