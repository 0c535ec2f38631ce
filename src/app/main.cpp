// korval: the game in its windows.
//
//   korval [--seed N] [--scale F] [--record FILE] [--mute] [--fast-computer] [GAME.korval]
//
// GAME.korval opens that saved game at once; without it, an interrupted
// game in the data folder is offered first.
// --mute, or KORVAL_AUDIO=0 in the environment, keeps the program away from
// the audio output altogether.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/audio.h"
#include "app/game_keeper.h"
#include "app/computer_turns.h"
#include "app/look.h"
#include "app/pictures.h"
#include "app/qt_renderer.h"
#include "ui/recorder.h"
#include "ui/session.h"

namespace {

struct Options {
    std::optional<std::uint64_t> seed;
    double scale = 0;  // 0: from the screen
    std::string record;
    bool mute = false;
    std::string game;  // a saved game to open
    bool fastComputer = false;  // computer players act with no pause
};

int Usage() {
    std::cerr << "usage: korval [--seed N] [--scale F] [--record FILE] [--mute] [--fast-computer] [GAME.korval]\n";
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mute") {
            o.mute = true;
            continue;
        }
        if (arg == "--fast-computer") {
            o.fastComputer = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            if (!o.game.empty()) return false;
            o.game = arg;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--seed") {
            const unsigned long long n = std::strtoull(value, &end, 10);
            if (*end != '\0' || *value == '-' || *value == '\0') return false;
            o.seed = n;
        } else if (arg == "--scale") {
            o.scale = std::strtod(value, &end);
            if (*end != '\0' || !(o.scale >= 0.5 && o.scale <= 6)) return false;
        } else if (arg == "--record") {
            o.record = value;
        } else {
            return false;
        }
    }
    return true;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        korval::PaintPicture(p, "icon", 0, QRectF(0, 0, size, size), size / 32.0);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Qt takes its own options (-platform, ...) out of argv first.
    QApplication app(argc, argv);
    if (!ParseOptions(argc, argv, options)) return Usage();

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("korval"));
    QApplication::setWindowIcon(ProgramIcon());

    double scale = options.scale;
    if (scale <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        scale = korval::ChooseScale(screen ? screen->availableGeometry().height() : 768);
    }
    // Message boxes and menus in the game's own font, at its scale.
    QApplication::setFont(korval::MakeFont(korval::Font{}, false, scale));

    // A recording names its seed, so the clock's seed is drawn here.
    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else if (!options.record.empty()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    }

    std::unique_ptr<korval::Audio> audio;
    if (!options.mute && korval::AudioWanted()) audio = std::make_unique<korval::Audio>();

    korval::QtRenderer renderer(scale);
    renderer.SetAudio(audio.get());
    korval::Session session(renderer);
    renderer.Attach(session);
    if (options.seed || !options.record.empty()) session.game.random.Seed(seed);
    std::unique_ptr<korval::Recorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<korval::Recorder>(options.record, seed);
        renderer.SetRecorder(recorder.get());
    }

    korval::GameKeeper keeper(renderer, session, korval::GameKeeper::DefaultDataFolder());
    // Seats the start screen gives to the computer play through the same events.
    korval::ComputerTurns computers(renderer, session, options.fastComputer ? 0 : 400);

    renderer.Dispatch("", [&session] { session.Start(); });
    if (renderer.Ended()) return 0;
    if (!options.game.empty())
        keeper.Open(QString::fromLocal8Bit(options.game.c_str()));
    else
        keeper.OfferInterruptedGame();
    if (renderer.Ended()) return 0;
    const int status = QApplication::exec();
    keeper.Flush();
    if (recorder) recorder->Flush();
    return status;
}
