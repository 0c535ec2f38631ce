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

// Raw 16-bit stereo samples of a Standard MIDI File; empty when FluidSynth fails.
QByteArray Render(const std::vector<std::uint8_t>& midi, const QString& soundFont) {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    // The game's gain; the player follows the samples written, not the clock.
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
    QByteArray pcm;
    if (player && fluid_synth_sfload(synth, QFile::encodeName(soundFont).constData(), 1) != FLUID_FAILED &&
        fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
        constexpr int kBlock = 1024;
        std::vector<std::int16_t> block(2 * kBlock);
        int tail = kTailSeconds * kRate / kBlock;
        for (int n = 0; n < kLongestSeconds * kRate / kBlock && tail > 0; ++n) {
            if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) --tail;
            fluid_synth_write_s16(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
            pcm.append(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size() * 2));
        }
    }
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return pcm;
}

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
    for (const char* track : kTrackNames) {
        const std::vector<std::uint8_t> midi = ComposeTrack(track);
        // A track already rendered from the same notes and SoundFont is not rendered again.
        const QString cached = cache + QStringLiteral("/music-") + Key(midi, soundFont) + QStringLiteral(".ogg");
        if (!QFileInfo(cached).isFile()) {
            const QByteArray pcm = Render(midi, soundFont);
            if (pcm.isEmpty() || !Encode(opusenc, pcm, cached + QStringLiteral(".part")) ||
                !QFile::rename(cached + QStringLiteral(".part"), cached)) {
                std::fprintf(stderr, "korval-web-assets: cannot render %s with %s\n", track, qPrintable(soundFont));
                ok = false;
                continue;
            }
        }
        ok = CopyFile(cached, out + QStringLiteral("/music/") + QString::fromLatin1(track) + QStringLiteral(".ogg")) && ok;
    }
    return ok;
}

}  // namespace korval::web
