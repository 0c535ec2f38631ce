// The cues as wave files, made by the game's own synthesis; the music
// tracks played through FluidSynth with the game's SoundFont and settings,
// then encoded as Opus in an Ogg file for browsers.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <fluidsynth.h>
#include <memory>
#include <vector>

#include "app/audio.h"
#include "export.h"
#include "media/cues.h"
#include "media/music.h"

namespace korval::web {

namespace {

constexpr int kRate = 44100;
constexpr int kTailSeconds = 2;        // the last notes' release
constexpr int kLongestSeconds = 600;   // a track that never ends stops here

// FluidSynth with the game's SoundFont and gain, the SoundFont loaded once
// for every track (a General MIDI one weighs up to 150 MB).
class Synth {
public:
    explicit Synth(const QString& soundFont) {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        // The player follows the samples written, not the clock.
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        synth_ = new_fluid_synth(settings_);
        ready_ = synth_ && fluid_synth_sfload(synth_, QFile::encodeName(soundFont).constData(), 1) != FLUID_FAILED;
    }
    ~Synth() {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // Raw 16-bit stereo samples of a Standard MIDI File, from a silent
    // synthesizer; empty when FluidSynth fails.
    QByteArray Render(const std::vector<std::uint8_t>& midi) {
        QByteArray pcm;
        if (!ready_ || fluid_synth_system_reset(synth_) != FLUID_OK) return pcm;
        fluid_player_t* player = new_fluid_player(synth_);
        if (player && fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK &&
            fluid_player_play(player) == FLUID_OK) {
            constexpr int kBlock = 1024;
            std::vector<std::int16_t> block(2 * kBlock);
            int tail = kTailSeconds * kRate / kBlock;
            for (int n = 0; n < kLongestSeconds * kRate / kBlock && tail > 0; ++n) {
                if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) --tail;
                fluid_synth_write_s16(synth_, kBlock, block.data(), 0, 2, block.data(), 1, 2);
                pcm.append(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size() * 2));
            }
        }
        if (player) delete_fluid_player(player);
        return pcm;
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    bool ready_ = false;
};

// Opus in Ogg from raw samples, by opusenc; false when it fails.
bool Encode(const QString& opusenc, const QByteArray& pcm, const QString& path) {
    QProcess encoder;
    encoder.start(opusenc, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("--raw-rate"),
                            QString::number(kRate), QStringLiteral("--raw-chan"), QStringLiteral("2"),
                            QStringLiteral("--raw-bits"), QStringLiteral("16"), QStringLiteral("--bitrate"),
                            QStringLiteral("64"), QStringLiteral("-"), path});
    if (!encoder.waitForStarted()) return false;
    encoder.write(pcm);
    encoder.closeWriteChannel();
    return encoder.waitForFinished(120000) && encoder.exitStatus() == QProcess::NormalExit && encoder.exitCode() == 0;
}

// What a rendering depends on: the track, the SoundFont file as it stands.
QString Key(const std::vector<std::uint8_t>& midi, const QString& soundFont) {
    const QFileInfo font(soundFont);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(midi.data()), static_cast<qsizetype>(midi.size())));
    hash.addData(QFile::encodeName(font.canonicalFilePath()));
    hash.addData(QByteArray::number(font.size()) + ' ' + QByteArray::number(font.lastModified().toSecsSinceEpoch()));
    return QString::fromLatin1(hash.result().toHex().left(24));
}

}  // namespace

bool ExportCues(const QString& out) {
    bool ok = true;
    for (const char* name : kCueNames) {
        const std::vector<std::uint8_t> wave = WaveFile(SynthesizeCue(name), kCueRate);
        const QByteArray data(reinterpret_cast<const char*>(wave.data()), static_cast<qsizetype>(wave.size()));
        ok = WriteFile(out + QStringLiteral("/sounds/") + QString::fromLatin1(name) + QStringLiteral(".wav"), data) && ok;
    }
    return ok;
}

bool ExportMusic(const QString& out, const QString& cache) {
    const QString soundFont = FindSoundFont();
    if (soundFont.isEmpty()) {
        std::printf("korval-web-assets: no General MIDI SoundFont (KORVAL_SOUNDFONT or timgm6mb-soundfont): "
                    "the page plays no music\n");
        return true;
    }
    const QString opusenc = QStandardPaths::findExecutable(QStringLiteral("opusenc"));
    if (opusenc.isEmpty()) {
        std::printf("korval-web-assets: no opusenc (opus-tools): the page plays no music\n");
        return true;
    }
    bool ok = true;
    std::unique_ptr<Synth> synth;  // made only when a track must be rendered
    for (const char* track : kTrackNames) {
        const std::vector<std::uint8_t> midi = ComposeTrack(track);
        // A track already rendered from the same notes and SoundFont is not rendered again.
        const QString cached = cache + QStringLiteral("/music-") + Key(midi, soundFont) + QStringLiteral(".ogg");
        if (!QFileInfo(cached).isFile()) {
            if (!synth) synth = std::make_unique<Synth>(soundFont);
            const QByteArray pcm = synth->Render(midi);
            if (pcm.isEmpty() || !Encode(opusenc, pcm, cached + QStringLiteral(".part")) ||
                !QFile::rename(cached + QStringLiteral(".part"), cached)) {
                std::fprintf(stderr, "korval-web-assets: cannot render %s with %s\n", track, qPrintable(soundFont));
                ok = false;
                continue;
            }
        }
        KeepInCache(cached);
        ok = CopyFile(cached, out + QStringLiteral("/music/") + QString::fromLatin1(track) + QStringLiteral(".ogg")) && ok;
    }
    return ok;
}

}  // namespace korval::web
