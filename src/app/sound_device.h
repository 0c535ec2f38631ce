// The half of the game's sounds that needs the audio libraries (Qt
// Multimedia and FluidSynth). It is built as a module of its own,
// korval-sound, which the program loads on a worker thread once its start
// screen shows, and only when the machine has a sound output: the program
// starts without those libraries.
#pragma once

#include <QString>
#include <memory>

#include "app/cue_player.h"

namespace korval {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // On the program's main thread: a cue from a wave file of `lengthMs`.
    virtual std::unique_ptr<CuePlayer::Voice> MakeCue(const QString& waveFile, qint64 lengthMs) = 0;
    // Plays the MIDI file at `path` from its start; false when it cannot.
    virtual bool StartTrack(const QString& path) = 0;
    virtual void StopTrack() = 0;
};

// The module's one entry point, "korval_open_sound": opens the music
// synthesizer with the SoundFont `soundFont` (none: the music stays silent)
// on the calling thread, which may be any.
using OpenSoundDevice = SoundDevice* (*)(const char* soundFont);

}  // namespace korval
