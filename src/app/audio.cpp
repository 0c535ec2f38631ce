/*
 * Prepares sound on a worker thread and hands it to the owning thread. Begin starts the worker,
 * but only when sound output looks possible; the worker loads the sound module, writes each
 * synthesized cue as a wave file into a temporary folder and opens the device. The result is
 * queued to inbox_, where Ready takes the folder and device and registers the cues. A track asked
 * for before then is kept in track_ and started by Ready.
 */
#include "app/audio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <vector>

#include "app/data_files.h"
#include "media/cues.h"

namespace korval {

// The worker's result. It moves into Audio only when a device opened; QTemporaryDir deletes its
// folder when destroyed, so dir_ keeps the cue files alive.
struct Audio::Prepared {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SoundDevice> device;
    struct Cue {
        const char* name;
        QString file;
        // Cue length from samples × 1000 / kCueRate; for example, 8000 samples at 16000 a second
        // give 500.
        qint64 ms;
    };
    std::vector<Cue> cues;
};

namespace {

// False when the machine plainly has no sound output: no sound server to
// reach and no sound card. The audio libraries are not even loaded then.
bool OutputPossible() {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& socket : {runtime + QStringLiteral("/pulse/native"), runtime + QStringLiteral("/pipewire-0"),
                                  QStringLiteral("/run/pulse/native")})
        if (QFileInfo::exists(socket)) return true;
    // Playback PCM nodes are named like pcmC0D0p. QDir::System is needed because device nodes are
    // not regular files.
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System).isEmpty();
#else
    return true;
#endif
}

// The cues as wave files in a folder of their own.
void WriteCues(Audio::Prepared& out) {
    out.dir = std::make_unique<QTemporaryDir>();
    if (!out.dir->isValid()) return;
    for (const char* name : kCueNames) {
        const std::vector<std::int16_t> samples = SynthesizeCue(name);
        const std::vector<std::uint8_t> wave = WaveFile(samples, kCueRate);
        const QString path = out.dir->filePath(QString::fromLatin1(name) + QStringLiteral(".wav"));
        QFile file(path);
        const auto size = static_cast<qint64>(wave.size());
        // A cue whose file fails to write is skipped; the others are still prepared.
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(wave.data()), size) != size)
            continue;
        out.cues.push_back({name, path, static_cast<qint64>(samples.size()) * 1000 / kCueRate});
    }
}

// The worker's part: everything that takes time and needs no window.
std::shared_ptr<Audio::Prepared> Prepare() {
    auto prepared = std::make_shared<Audio::Prepared>();
    QLibrary module(SoundModuleFile());
    const auto open = reinterpret_cast<OpenSoundDevice>(module.resolve("korval_open_sound"));
    // No device is set, so Ready returns without taking anything.
    if (!open) return prepared;  // the module is not there: silence
    WriteCues(*prepared);
    prepared->device.reset(open(QFile::encodeName(FindSoundFont()).constData()));
    return prepared;
}

}  // namespace

QString FindSoundFont() {
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("KORVAL_SOUNDFONT");
    if (!chosen.isEmpty()) candidates << chosen;
    candidates << QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2")
               << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")
               << QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")
               << QStringLiteral("/usr/share/soundfonts/default.sf2");
    // The first existing file wins, with KORVAL_SOUNDFONT tried first. The result is empty when
    // none exists.
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return path;
    return {};
}

bool AudioWanted() {
    const QByteArray value = qgetenv("KORVAL_AUDIO").trimmed().toLower();
    // An unset variable or any other value means audio is wanted.
    return !(value == "0" || value == "off" || value == "no");
}

Audio::Audio() = default;

Audio::~Audio() {
    // The queued hand-over dies with inbox_ if it has not run yet.
    if (worker_.joinable()) worker_.join();
}

void Audio::Begin() {
    // A second call does nothing once a worker has been started.
    if (worker_.joinable() || !OutputPossible()) return;
    worker_ = std::thread([this] {
        std::shared_ptr<Prepared> prepared = Prepare();
        // Queued so Ready runs on inbox_'s thread. The captured shared_ptr keeps Prepared alive
        // until then.
        QMetaObject::invokeMethod(&inbox_, [this, prepared] { Ready(*prepared); }, Qt::QueuedConnection);
    });
}

void Audio::Ready(Prepared& prepared) {
    if (!prepared.device) return;
    dir_ = std::move(prepared.dir);
    device_ = std::move(prepared.device);
    for (const Prepared::Cue& cue : prepared.cues) cues_.Add(cue.name, device_->MakeCue(cue.file, cue.ms));
    // Starts a track requested before the device was ready.
    if (!track_.empty()) StartTrack(track_);
}

void Audio::PlayCue(const std::string& cue) { cues_.Play(cue); }

void Audio::StartTrack(const std::string& track) {
    track_ = track;
    if (!device_) return;  // it starts when the device is ready
    const QString path = ProgramFile(QString::fromStdString(track));
    // Clearing track_ on failure keeps Ready from retrying a missing or unplayable track.
    if (!QFileInfo(path).isFile() || !device_->StartTrack(path)) track_.clear();
}

void Audio::StopTrack(const std::string& track) {
    // A request to stop any other track is ignored.
    if (track != track_) return;
    track_.clear();
    if (device_) device_->StopTrack();
}

}  // namespace korval
