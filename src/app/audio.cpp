#include "app/audio.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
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

bool AudioWanted() {
    const QByteArray value = qgetenv("KORVAL_AUDIO").trimmed().toLower();
    return !(value == "0" || value == "off" || value == "no");
}

Audio::Audio() {
    // Without an output there is nothing to prepare: every cue is dropped.
    if (!dir_.isValid() || QMediaDevices::defaultAudioOutput().isNull()) return;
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

void Audio::StartTrack(const std::string&) {}

void Audio::StopTrack(const std::string&) {}

}  // namespace korval
