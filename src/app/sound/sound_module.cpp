// korval-sound: the cues through Qt Multimedia and the music through a
// General MIDI synthesizer. Whatever fails here (no sound server, no device,
// no file) stays silent.
#include <fluidsynth.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "app/sound_device.h"

namespace korval {
namespace {

// A cue as a sound effect. It counts as sounding for its whole length from
// the moment it was asked to play, whether or not the device has begun.
class EffectVoice : public CuePlayer::Voice {
public:
    EffectVoice(const QString& file, qint64 lengthMs) : lengthMs_(lengthMs) {
        effect_.setSource(QUrl::fromLocalFile(file));
        effect_.setVolume(0.8f);
    }
    bool Sounding() const override {
        return effect_.isPlaying() || (started_.isValid() && started_.elapsed() < lengthMs_);
    }
    void Start() override {
        started_.start();
        effect_.play();
    }

private:
    QSoundEffect effect_;
    QElapsedTimer started_;
    qint64 lengthMs_;
};

// The music: a General MIDI synthesizer on the audio output, its sounds from
// a SoundFont, playing one track file at a time.
class Device : public SoundDevice {
public:
    explicit Device(const char* soundFont) {
        // The synthesizer reports on stderr; the game stays quiet instead.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
        if (!soundFont || !*soundFont) return;
        settings_ = new_fluid_settings();
        if (!settings_) return;
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) return;
        // Only outputs that give up at once when there is no sound server.
        for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
            if (fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK) continue;
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_) break;
        }
        if (driver_ && fluid_synth_sfload(synth_, soundFont, 1) != FLUID_FAILED) ready_ = true;
    }
    ~Device() override {
        StopTrack();
        if (driver_) delete_fluid_audio_driver(driver_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    std::unique_ptr<CuePlayer::Voice> MakeCue(const QString& waveFile, qint64 lengthMs) override {
        return std::make_unique<EffectVoice>(waveFile, lengthMs);
    }

    bool StartTrack(const QString& path) override {
        if (!ready_) return false;
        StopTrack();
        player_ = new_fluid_player(synth_);
        if (!player_) return false;
        if (fluid_player_add(player_, QFile::encodeName(path).constData()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            StopTrack();
            return false;
        }
        return true;
    }

    void StopTrack() override {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
            player_ = nullptr;
        }
        if (synth_) fluid_synth_all_notes_off(synth_, -1);
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    bool ready_ = false;
};

}  // namespace
}  // namespace korval

extern "C" Q_DECL_EXPORT korval::SoundDevice* korval_open_sound(const char* soundFont) {
    return new korval::Device(soundFont);
}
