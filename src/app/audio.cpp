#include "app/audio.h"

#include <fluidsynth.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "media/cues.h"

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

}  // namespace

// The music: a General MIDI synthesizer playing the track files. It opens the
// output and loads its sounds when the first track starts; when that fails it
// stays silent for the rest of the run.
class MusicPlayer {
public:
    MusicPlayer() = default;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;
    ~MusicPlayer() {
        StopPlaying();
        if (driver_) delete_fluid_audio_driver(driver_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    // Opens the file `track` next to the program and plays it from the start.
    void Start(const std::string& track) {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdString(track));
        if (!QFileInfo(path).isFile() || !Ready()) return;
        StopPlaying();
        player_ = new_fluid_player(synth_);
        if (!player_) return;
        if (fluid_player_add(player_, QFile::encodeName(path).constData()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            StopPlaying();
            return;
        }
        playing_ = track;
    }

    // Stops `track` if it is the one playing.
    void Stop(const std::string& track) {
        if (player_ && track == playing_) StopPlaying();
    }

private:
    bool Ready() {
        if (synth_ && driver_) return true;
        if (failed_) return false;
        failed_ = true;
        // The synthesizer reports on stderr; the game stays quiet instead.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
        const QString font = FindSoundFont();
        if (font.isEmpty()) return false;
        settings_ = new_fluid_settings();
        if (!settings_) return false;
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) return false;
        // Only outputs that give up at once when there is no sound server.
        for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
            if (fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK) continue;
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_) break;
        }
        if (!driver_) return false;
        if (fluid_synth_sfload(synth_, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) return false;
        failed_ = false;
        return true;
    }

    // A General MIDI SoundFont: KORVAL_SOUNDFONT, else the system's.
    static QString FindSoundFont() {
        QStringList candidates;
        const QString chosen = qEnvironmentVariable("KORVAL_SOUNDFONT");
        if (!chosen.isEmpty()) candidates << chosen;
        candidates << QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")
                   << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")
                   << QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")
                   << QStringLiteral("/usr/share/soundfonts/default.sf2");
        for (const QString& path : candidates)
            if (QFileInfo(path).isFile()) return path;
        return {};
    }

    void StopPlaying() {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
            player_ = nullptr;
        }
        if (synth_) fluid_synth_all_notes_off(synth_, -1);
        playing_.clear();
    }

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::string playing_;
    bool failed_ = false;
};

bool AudioWanted() {
    const QByteArray value = qgetenv("KORVAL_AUDIO").trimmed().toLower();
    return !(value == "0" || value == "off" || value == "no");
}

Audio::Audio() {
    // Without an output there is nothing to prepare: every cue and track is dropped.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    music_ = std::make_unique<MusicPlayer>();
    if (!dir_.isValid()) return;
    for (const char* name : kCueNames) {
        const std::vector<std::int16_t> samples = SynthesizeCue(name);
        const std::vector<std::uint8_t> wave = WaveFile(samples, kCueRate);
        const QString path = dir_.filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) continue;
        const auto size = static_cast<qint64>(wave.size());
        if (file.write(reinterpret_cast<const char*>(wave.data()), size) != size) continue;
        file.close();
        const qint64 ms = static_cast<qint64>(samples.size()) * 1000 / kCueRate;
        cues_.Add(name, std::make_unique<EffectVoice>(path, ms));
    }
}

Audio::~Audio() = default;

void Audio::PlayCue(const std::string& cue) { cues_.Play(cue); }

void Audio::StartTrack(const std::string& track) {
    if (music_) music_->Start(track);
}

void Audio::StopTrack(const std::string& track) {
    if (music_) music_->Stop(track);
}

}  // namespace korval
