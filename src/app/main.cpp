// korval: the game in its windows. `korval --help` lists the options
// (command_line.cpp). `korval GAME.korval` opens that saved game at once;
// without it, an interrupted game in the data folder is offered first.
// --mute, or KORVAL_AUDIO=0 in the environment, keeps the program away from
// the audio output altogether.
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/audio.h"
#include "app/command_line.h"
#include "app/first_paint.h"
#include "app/look.h"
#include "app/style.h"
#include "app/pictures.h"
#include "app/qt_translations.h"
#include "app/qt_renderer.h"
#include "app/local_game.h"
#include "app/network_play.h"
#include "server/command_line.h"

namespace {

// The program icon, painted at each size the desktop asks for.
class IconEngine : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        p->setRenderHint(QPainter::Antialiasing);
        korval::PaintPicture(*p, "icon", 0, QRectF(rect), rect.width() / 32.0);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine* clone() const override { return new IconEngine; }
};

}  // namespace

int main(int argc, char** argv) {
    // Read before QApplication, which needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const korval::CommandLine line = korval::ParseCommandLine(arguments);
    // stdio rather than iostreams: the streams' start-up is not worth it here.
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    std::fflush(stdout);
    if (!line.run) return line.status;
    const korval::Options& options = line.options;
    if (!korval::DisplayReachable(arguments)) {
        std::fputs("korval: o jogo precisa de uma tela gráfica, e nenhuma foi encontrada "
                   "(a variável DISPLAY ou WAYLAND_DISPLAY está vazia).\n",
                   stderr);
        return 1;
    }

    // Qt takes its own options (-platform, ...) out of argv.
    QApplication app(argc, argv);

    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("korval"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.korval_iii.tradorium"));
    korval::ReportFirstPaint(app);

    double scale = options.scale;
    if (scale <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        scale = korval::ChooseScale(screen ? screen->availableGeometry().height() : 768);
    }
    // Message boxes, menus, file dialogs and the help in the game's own font
    // and style (Fusion, its metrics and icons sized), at its scale.
    QApplication::setStyle(korval::MakeGameStyle(scale));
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

    // The first window shows first; the icon and the sounds come right after.
    korval::AfterFirstPaint(app, [&app, &audio] {
        QApplication::setWindowIcon(QIcon(new IconEngine));
        // Qt's own dialogs speak Portuguese; the start screen has none of their texts.
        korval::LoadQtTranslations(app);
        if (audio) audio->Begin();
#ifdef __GLIBC__
        // What reading the font configuration and laying out the first texts
        // only needed for a while goes back to the system.
        malloc_trim(0);
#endif
    });
    korval::QtRenderer renderer(scale);
    renderer.SetAudio(audio.get());
    const QString dataFolder = korval::GameKeeper::DefaultDataFolder();

    // The game at this computer: the start screen, then the board; it gives
    // the window up when a network game begins.
    auto local = std::make_unique<korval::LocalGame>(renderer, dataFolder, options, seed);
    korval::NetworkPlay network(
        renderer, dataFolder, korval::server::DefaultWebDir(QCoreApplication::applicationDirPath()),
        [&renderer, &local] {
            renderer.Detach();
            renderer.SetRecorder(nullptr);
            local.reset();
        },
        [] { QCoreApplication::quit(); });
    network.ServeStartScreen(local->session);

    if (options.join) {
        // A room far away plays the game; this window draws it and sends the input.
        network.Join(*options.join);
        return QApplication::exec();
    }
    if (options.host) {
        network.Host(options.port, korval::StartScreenSeats(local->session));
        if (network.Playing()) return QApplication::exec();
    }
    renderer.Dispatch("", [&local] { local->session.Start(); });
    if (renderer.Ended()) return 0;
    if (!options.game.isEmpty()) {
        local->keeper.Open(options.game);
    } else if (!options.host && !network.OfferKept()) {
        local->keeper.OfferInterruptedGame();
    }
    if (renderer.Ended()) return 0;
    const int status = QApplication::exec();
    if (local) local->Flush();
    return status;
}
