// korval-server: hosts rooms with no window; the page's files and the
// rooms on one port.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <cstdio>

#include "media/about.h"
#include "server/command_line.h"
#include "server/epoll_dispatcher.h"
#include "server/fiber_host.h"
#include "server/server.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void Print(std::FILE* to, const QString& text) { std::fputs(qUtf8Printable(text), to); }

// The links of a room made with --create, one for each person and one for
// the spectators. The token lies after '#', so no page request carries it.
void PrintLinks(const korval::server::RoomRegistry::Made& made, const korval::protocol::Create& setup,
                const QString& bind, quint16 port) {
    const QHostAddress address(bind);
    const QString host = address == QHostAddress::AnyIPv4 || address == QHostAddress::Any
                             ? QStringLiteral("ENDERECO-DESTA-MAQUINA")
                             : bind;
    const QString base = QStringLiteral("http://%1:%2/#room=%3&seat=").arg(host).arg(port).arg(made.code);
    Print(stdout, QStringLiteral("Convites da sala:\n"));
    for (std::size_t i = 0; i < 3; ++i)
        if (!made.tokens[i].isEmpty())
            Print(stdout, QStringLiteral("  %1: %2%3\n").arg(QString::fromStdString(setup.seats[i].name), base,
                                                               made.tokens[i]));
    Print(stdout, QStringLiteral("  Espectadores: %1%2\n").arg(base, made.spectator));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setEventDispatcher(new korval::server::EpollDispatcher);
    QCoreApplication app(argc, argv);
    const korval::server::CommandLine line =
        korval::server::ParseCommandLine(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    if (line.help) {
        Print(stdout, korval::server::Usage());
        return 0;
    }
    if (line.version) {
        Print(stdout, QStringLiteral("korval-server %1.%2.%3\n").arg(korval::kVersionMajor).arg(korval::kVersionMinor).arg(korval::kVersionRevision));
        return 0;
    }
    if (!line.error.isEmpty()) {
        Print(stderr, QStringLiteral("korval-server: %1\n\n%2").arg(line.error, korval::server::Usage()));
        return 2;
    }
    // Ctrl+C and a service stop end the event loop, so every room stops
    // with its game kept. A handler may only set a flag; the loop looks at it.
    for (const int sig : {SIGINT, SIGTERM}) std::signal(sig, [](int) { gStop = 1; });
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
        if (gStop) QCoreApplication::quit();
    });
    stopWatch.start(200);

    // Every room a fiber of this one thread, beside the sockets.
    korval::server::ServerOptions options = line.options;
    options.rooms.host = std::make_shared<korval::server::FiberHost>();
    korval::server::Server server(options);
    QString why;
    if (!server.Start(&why)) {
        Print(stderr, QStringLiteral("korval-server: %1\n").arg(why));
        return 1;
    }
    if (line.options.create) {
        const auto made = server.Rooms().Create(*line.options.create, &why);
        if (!made) {
            Print(stderr, QStringLiteral("korval-server: %1\n").arg(why));
            return 1;
        }
        PrintLinks(*made, *line.options.create, line.options.bind, server.Port());
    }
    return app.exec();
}
