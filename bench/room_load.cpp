// The server under load: N rooms of three people each on the loopback, every
// player sending one event a second, and what the server makes of it: the
// time from an event to its answer and its changes (p50/p90/p99/max), events
// lost, errors, the server's memory per room and the size of a Welcome.
//
//   korval-room-load [--rooms 1000] [--seconds 60] [--data DIR] [--callgrind FILE] [--room-threads]
//   korval-room-load --micro [--data DIR]   the cost of one event in one room, stage by stage
//
// The server runs as a process of its own (this program again, as
// `--serve`), so that its memory and processor are measured apart from the
// clients'. It is korval-server's Server with one limit raised: every client
// here comes from 127.0.0.1, past the connections allowed to one address.
// Its rooms are fibers of its one thread, as korval-server runs them;
// `--room-threads` gives each room a thread of its own instead, to compare.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "load_clients.h"
#include "server/epoll_dispatcher.h"
#include "server/fiber_host.h"
#include "server/server.h"

namespace korval::load {

int RunMicro(const QString& dataDir);

namespace {

struct Options {
    int rooms = 1000;
    int seconds = 60;
    QString data;
    QString callgrind;  // the server runs under callgrind, its profile written here
    bool micro = false;
    bool serve = false;
    bool roomThreads = false;
};

std::optional<Options> Parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--rooms" && hasValue) o.rooms = args[++i].toInt(&ok);
        else if (a == "--seconds" && hasValue) o.seconds = args[++i].toInt(&ok);
        else if (a == "--data" && hasValue) o.data = args[++i];
        else if (a == "--callgrind" && hasValue) o.callgrind = args[++i];
        else if (a == "--micro") o.micro = true;
        else if (a == "--serve") o.serve = true;
        else if (a == "--room-threads") o.roomThreads = true;
        else return std::nullopt;
        if (!ok || o.rooms < 1 || o.rooms > 100000 || o.seconds < 1 || o.seconds > 3600) return std::nullopt;
    }
    return o;
}

// The resident memory of a process, in KiB.
long RssKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Processor time of a process so far, in seconds: in the program, in the kernel.
struct Cpu {
    double user = 0, system = 0;
    Cpu operator-(const Cpu& o) const { return {user - o.user, system - o.system}; }
};
Cpu CpuOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return {fields.value(11).toDouble() / 100.0, fields.value(12).toDouble() / 100.0};  // utime, stime in ticks
}

// Runs the event loop until `done` or `ms` have passed; true when done.
template <typename Done>
bool WaitFor(Done done, int ms) {
    const std::int64_t until = NowNs() + std::int64_t(ms) * 1000000;
    QTimer wake;  // the loop below sleeps until an event, this one at the latest
    wake.start(10);
    while (!done()) {
        if (NowNs() > until) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The server's side: korval-server's Server on a free port of 127.0.0.1;
// prints the port and serves until killed.
int Serve(const Options& o) {
    server::ServerOptions options;
    options.port = 0;
    options.maxRooms = o.rooms;
    options.dataDir = o.data;
    options.limits.connectionsPerAddress = 4 * o.rooms + 16;
    if (!o.roomThreads) options.rooms.host = std::make_shared<server::FiberHost>();
    QTemporaryDir web;
    options.webDir = web.path();
    server::Server server(options);
    QString why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(why));
        return 1;
    }
    std::printf("port %d\n", server.Port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

// Makes the rooms, a few Create messages in flight at a time.
std::vector<protocol::Created> CreateRooms(const QUrl& url, int count, Figures& figures) {
    std::vector<protocol::Created> made;
    std::deque<std::unique_ptr<QWebSocket>> makers;
    protocol::Create setup;
    for (std::size_t i = 0; i < 3; ++i)
        setup.seats[i] = {protocol::SeatChoice::Kind::Person, std::string(1, char('A' + i)) + "nita", ""};
    const QString create = QString::fromStdString(protocol::Encode(protocol::ClientMessage{setup}));
    int asked = 0, answered = 0;
    auto launch = [&] {
        auto socket = std::make_unique<QWebSocket>();
        QWebSocket* s = socket.get();
        QObject::connect(s, &QWebSocket::connected, [s, create] { s->sendTextMessage(create); });
        QObject::connect(s, &QWebSocket::textMessageReceived, [&, s](const QString& text) {
            ++answered;
            const auto parsed = protocol::ParseServerMessage(text.toStdString());
            const auto* m = std::get_if<protocol::ServerMessage>(&parsed);
            if (const auto* c = m ? std::get_if<protocol::Created>(m) : nullptr) made.push_back(*c);
            else ++figures.errorReasons["sala não criada: " + text.left(80).toStdString()];
            s->close();
        });
        s->open(url);
        makers.push_back(std::move(socket));
        ++asked;
    };
    while (answered < count) {
        while (asked < count && asked - answered < 8) launch();
        if (!WaitFor([&, before = answered] { return answered > before; }, 30000)) break;
        while (makers.size() > 64) makers.pop_front();
    }
    return made;
}

int RunLoad(const Options& o) {
    QProcess server;
    QStringList args{"--serve", "--rooms", QString::number(o.rooms)};
    if (o.roomThreads) args << "--room-threads";
    std::unique_ptr<QTemporaryDir> data;  // a fresh folder in DIR, removed at the end
    if (!o.data.isEmpty()) {
        QDir().mkpath(o.data);
        data = std::make_unique<QTemporaryDir>(o.data + "/room-load-XXXXXX");
        args << "--data" << data->path();
    }
    server.setStandardErrorFile(QProcess::nullDevice());  // a line for every room made
    if (o.callgrind.isEmpty()) {
        server.start(QCoreApplication::applicationFilePath(), args);
    } else {
        args.prepend(QCoreApplication::applicationFilePath());
        server.start("valgrind", QStringList{"--tool=callgrind", "--callgrind-out-file=" + o.callgrind} + args);
    }
    if (!server.waitForReadyRead(120000)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const int port = server.readLine().mid(5).trimmed().toInt();
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/").arg(port));
    const qint64 pid = server.processId();
    const long rssBefore = RssKiB(pid);

    Figures figures;
    const std::int64_t createStart = NowNs();
    const std::vector<protocol::Created> made = CreateRooms(url, o.rooms, figures);
    const double createSeconds = double(NowNs() - createStart) / 1e9;
    std::printf("%zu rooms made in %.1f s\n", made.size(), createSeconds);

    std::vector<std::unique_ptr<RoomView>> views;
    std::vector<std::unique_ptr<Player>> players;
    std::uint64_t seed = 1;
    for (std::size_t r = 0; r < made.size(); ++r) {
        views.push_back(std::make_unique<RoomView>());
        for (int seat = 1; seat <= 3; ++seat)
            players.push_back(std::make_unique<Player>(figures, *views.back(), seat, seed++));
    }
    // Joins, a few connections opening at a time.
    std::size_t joined = 0;
    const std::int64_t joinStart = NowNs();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const protocol::Created& room = made[i / 3];
        players[i]->Join(url, {room.room, room.tokens[i % 3]});
        WaitFor([&] {
            while (joined < players.size() && players[joined]->Welcomed()) ++joined;
            return i + 1 - joined < 64;
        }, 30000);
    }
    WaitFor([&] {
        while (joined < players.size() && players[joined]->Welcomed()) ++joined;
        return joined == players.size();
    }, 60000);
    std::printf("%zu of %zu players welcomed in %.1f s\n", joined, players.size(), double(NowNs() - joinStart) / 1e9);
    WaitFor([] { return false; }, 2000);  // the rooms settle
    const long rssJoined = RssKiB(pid);

    // The play: every player one event a second, their seconds spread out.
    std::mt19937_64 phases(7);
    for (auto& p : players) p->Play(std::uniform_int_distribution<int>(0, 999)(phases));
    const Cpu serverCpu0 = CpuOf(pid), clientCpu0 = CpuOf(QCoreApplication::applicationPid());
    const std::uint64_t messages0 = figures.messages, bytes0 = figures.bytes;
    const std::int64_t playStart = NowNs();
    WaitFor([] { return false; }, o.seconds * 1000);
    for (auto& p : players) p->Stop();
    const double playSeconds = double(NowNs() - playStart) / 1e9;
    const Cpu serverCpu = CpuOf(pid) - serverCpu0;
    const double messages = double(figures.messages - messages0), bytes = double(figures.bytes - bytes0);
    const Cpu clientCpu = CpuOf(QCoreApplication::applicationPid()) - clientCpu0;
    // Answers still on their way get a few seconds.
    WaitFor([&] {
        return std::all_of(players.begin(), players.end(), [](const auto& p) { return p->Pending() == 0; });
    }, 10000);
    const long rssEnd = RssKiB(pid);
    for (auto& p : players) p->Close();
    server.terminate();  // no handler: it ends at once (callgrind writes its profile)
    if (!server.waitForFinished(60000)) server.kill();

    std::vector<double>& l = figures.latencyMs;
    std::sort(l.begin(), l.end());
    std::vector<std::size_t>& w = figures.welcomeBytes;
    std::sort(w.begin(), w.end());
    const double rooms = double(std::max<std::size_t>(made.size(), 1));
    std::printf("\nrooms %zu, players %zu, %s, rooms on %s, %.0f s\n", made.size(), players.size(),
                o.data.isEmpty() ? "no --data" : "--data (autosave on every action)",
                o.roomThreads ? "threads of their own" : "fibers of the server's thread", playSeconds);
    std::printf("events sent %llu (%.0f/s), replies %llu: applied %llu, ignored %llu, refused %llu\n",
                (unsigned long long)figures.sent, double(figures.sent) / playSeconds,
                (unsigned long long)figures.replied, (unsigned long long)figures.applied,
                (unsigned long long)figures.ignored, (unsigned long long)figures.refused);
    std::printf("event to reply and changes, ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f   (goal p99 <= 10)\n",
                Percentile(l, 50), Percentile(l, 90), Percentile(l, 99), l.empty() ? 0.0 : l.back());
    for (auto& [kind, times] : figures.latencyByKind) {
        std::sort(times.begin(), times.end());
        std::printf("  %-46s %7zu events  p50 %7.2f  p99 %7.2f  max %7.2f\n", kind.c_str(), times.size(),
                    Percentile(times, 50), Percentile(times, 99), times.back());
    }
    std::printf("server to players: %.0f messages/s, %.0f KB/s, %.1f messages an event\n", messages / playSeconds,
                bytes / playSeconds / 1000, messages / double(std::max<std::uint64_t>(figures.sent, 1)));
    std::printf("lost %llu, errors %llu, connections dropped %llu   (goal 0)\n", (unsigned long long)figures.lost,
                (unsigned long long)figures.errors, (unsigned long long)figures.dropped);
    std::printf("server RSS: %ld KiB before the rooms, %ld after joining, %ld at the end\n", rssBefore, rssJoined,
                rssEnd);
    std::printf("server RSS per room: %.0f KiB (growth %.0f KiB per room)   (goal <= 512)\n", double(rssEnd) / rooms,
                double(rssEnd - rssBefore) / rooms);
    std::printf("welcome bytes: median %zu, max %zu   (goal <= 16384)\n", w.empty() ? 0 : w[w.size() / 2],
                w.empty() ? 0 : w.back());
    std::printf("processor during the play: server %.1f s + %.1f s in the kernel (%.0f %% of one core, %.0f us an "
                "event), clients %.1f s + %.1f s\n",
                serverCpu.user, serverCpu.system, 100 * (serverCpu.user + serverCpu.system) / playSeconds,
                1e6 * (serverCpu.user + serverCpu.system) / double(std::max<std::uint64_t>(figures.sent, 1)),
                clientCpu.user, clientCpu.system);
    for (const auto& [reason, n] : figures.refusals) std::printf("  refused %6llu  %s\n", (unsigned long long)n, reason.c_str());
    for (const auto& [reason, n] : figures.errorReasons) std::printf("  error   %6llu  %s\n", (unsigned long long)n, reason.c_str());
    return 0;
}

}  // namespace
}  // namespace korval::load

int main(int argc, char** argv) {
    // Both sides run on korval-server's own loop: thousands of sockets in
    // one thread, the players' as much as the server's.
    QCoreApplication::setEventDispatcher(new korval::server::EpollDispatcher);
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each phase is told as it ends
    const auto options = korval::load::Parse(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: korval-room-load [--rooms N] [--seconds S] [--data DIR] [--callgrind FILE] [--room-threads] | --micro [--data DIR]\n");
        return 2;
    }
    if (options->serve) return korval::load::Serve(*options);
    if (options->micro) return korval::load::RunMicro(options->data);
    return korval::load::RunLoad(*options);
}
