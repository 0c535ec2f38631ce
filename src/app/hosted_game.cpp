/*
 * Hosts a network game on this machine: a local server holding a single room, plus a JSON record
 * in the data folder's "rede" subfolder that keeps the room code, port, seat keys, names, which
 * seats play here and the spectator key. `Create` checks the setup, clears old files, starts
 * listening, opens the room and writes the record. `Resume` reads the record back, listens again,
 * checks that the room is still playable and rewrites the record. `Link`, `Invites` and
 * `HereLinks` build join URLs from `record_`, so they need a successful `Create` or `Resume`
 * first. `Addresses` lists the host addresses to offer, best first.
 */
#include "app/hosted_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSaveFile>
#include <algorithm>

#include "server/server.h"

namespace korval {

namespace {

// Sent to every client when the host closes the server.
const char* const kHostClosed = "O anfitrião encerrou o jogo";
// A record larger than this is not ours.
constexpr qint64 kMostRecord = 16 * 1024;

// A key must have 1 to `kMaxCode` characters, each an ASCII letter, digit, "_" or "-". Keys end up
// in join URLs, and the room code in a file name, so "abc-1" passes while "a b" or "a/b" fails.
bool ValidKey(const QString& s) {
    if (s.isEmpty() || s.size() > static_cast<int>(protocol::kMaxCode)) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
               c == u'-';
    });
}

// The local network's addresses first (the private ranges before the
// others), the loopback last.
int Rank(const QHostAddress& a) {
    // Ranks: 0 private, 1 other, 2 link-local, 3 loopback; lower sorts first.
    if (a.isLoopback()) return 3;
    // A non-IPv4 address converts to 0, which matches none of the private tests.
    const quint32 v4 = a.toIPv4Address();
    const bool privateUse = (v4 >> 24) == 10 || (v4 >> 20) == ((172u << 4) | 1u) || (v4 >> 16) == ((192u << 8) | 168u);
    if (privateUse) return 0;
    if (a.isLinkLocal()) return 2;
    return 1;
}

}  // namespace

HostedGame::HostedGame(QString dataFolder, QString webDir, QString bind)
    : dataFolder_(std::move(dataFolder)), webDir_(std::move(webDir)), bind_(std::move(bind)) {}

HostedGame::~HostedGame() = default;

// The server keeps its room data in this same folder, and `Discard` empties it.
QString HostedGame::RoomsDir() const { return QDir(dataFolder_).absoluteFilePath(QStringLiteral("rede")); }
QString HostedGame::RecordPath() const {
    return QDir(RoomsDir()).absoluteFilePath(QStringLiteral("anfitriao.json"));
}

QString HostedGame::SavedGamePath(const Record& record) const {
    return QDir(RoomsDir()).absoluteFilePath(record.code + QStringLiteral(".korval"));
}

// Returns the parser's reason when it finds the message malformed. Any other parse result means
// the Create is accepted.
std::optional<QString> HostedGame::Refusal(const protocol::Create& create) {
    // The room's own check of a Create, the one every client meets.
    const auto checked = protocol::ParseClientMessage(protocol::Encode(protocol::ClientMessage{create}));
    if (const auto* bad = std::get_if<protocol::Malformed>(&checked)) return QString::fromStdString(bad->reason);
    return std::nullopt;
}

// Any failure gives no record: a missing or unreadable file, more than 16 KiB, or invalid fields.
// Unparsable JSON yields an empty object, so its empty code fails `ValidKey`.
std::optional<HostedGame::Record> HostedGame::Kept() const {
    QFile file(RecordPath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostRecord) return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    Record r;
    r.code = o.value(QLatin1String("code")).toString();
    // A missing or non-numeric port reads as 0 and is rejected below.
    const int port = o.value(QLatin1String("port")).toInt(0);
    r.spectator = o.value(QLatin1String("spectator")).toString();
    const QJsonArray seats = o.value(QLatin1String("seats")).toArray();
    if (!ValidKey(r.code) || !ValidKey(r.spectator) || port < 1 || port > 65535 || seats.size() != 3)
        return std::nullopt;
    r.port = static_cast<quint16>(port);
    for (std::size_t i = 0; i < 3; ++i) {
        const QJsonObject seat = seats[static_cast<int>(i)].toObject();
        r.tokens[i] = seat.value(QLatin1String("token")).toString();
        r.here[i] = seat.value(QLatin1String("here")).toBool();
        // Overlong names are cut to `kMaxSeatName` rather than rejecting the record.
        r.names[i] = seat.value(QLatin1String("name")).toString().left(static_cast<int>(protocol::kMaxSeatName));
        // A seat may have no key, but a key that is present must be valid.
        if (!r.tokens[i].isEmpty() && !ValidKey(r.tokens[i])) return std::nullopt;
    }
    return r;
}

// `QSaveFile` writes to a temporary file and replaces the record only on `commit`, so any failed
// step leaves the old record intact. `why` must not be null.
bool HostedGame::WriteRecord(QString* why) const {
    QJsonArray seats;
    for (std::size_t i = 0; i < 3; ++i)
        seats.append(QJsonObject{{QStringLiteral("token"), record_.tokens[i]},
                                 {QStringLiteral("here"), record_.here[i]},
                                 {QStringLiteral("name"), record_.names[i]}});
    const QJsonObject o{{QStringLiteral("code"), record_.code},
                        {QStringLiteral("port"), record_.port},
                        {QStringLiteral("seats"), seats},
                        {QStringLiteral("spectator"), record_.spectator}};
    // The links are the seats' keys: only the host's account may read them.
    QSaveFile file(RecordPath());
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(QJsonDocument(o).toJson()) < 0 || !file.commit()) {
        *why = QStringLiteral("não foi possível guardar os convites em %1").arg(RecordPath());
        return false;
    }
    return true;
}

// Each try builds a fresh server with at most one room. A port of 0 lets the system choose, and
// `record_.port` takes the port actually bound. With `port` = 0, the tries are `kDefaultPort` and
// then 0. On failure, `why` holds the last try's reason.
bool HostedGame::Listen(quint16 port, QString* why) {
    // The default port when it is free, else any the system gives.
    const std::vector<quint16> tries = port ? std::vector<quint16>{port} : std::vector<quint16>{kDefaultPort, 0};
    for (const quint16 p : tries) {
        server::ServerOptions options;
        options.port = p;
        options.bind = bind_;
        options.dataDir = RoomsDir();
        options.maxRooms = 1;
        options.webDir = webDir_;
        options.rooms = rooms_;
        auto candidate = std::make_unique<server::Server>(options);
        if (candidate->Start(why)) {
            server_ = std::move(candidate);
            record_.port = server_->Port();
            return true;
        }
    }
    return false;
}

bool HostedGame::Create(const Setup& setup, quint16 port, QString* why) {
    if (const auto refusal = Refusal(setup.create)) {
        *why = *refusal;
        return false;
    }
    // One hosted game at a time: a kept one gives way to the new.
    if (!server_) Discard();
    if (!server_ && !Listen(port, why)) return false;
    const auto made = server_->Rooms().Create(setup.create, why);
    if (!made) {
        // The server is dropped even if it was already listening before this call.
        server_.reset();
        return false;
    }
    // The fields, in order, are code, port, seat keys, here flags, spectator key and names; the
    // flags and names are filled just below.
    record_ = Record{made->code, server_->Port(), made->tokens, {}, made->spectator, {}};
    for (std::size_t i = 0; i < 3; ++i) {
        // A seat counts as played here only when the setup asks for it and the room gave the seat
        // a key.
        record_.here[i] = setup.here[i] && !made->tokens[i].isEmpty();
        record_.names[i] = QString::fromStdString(setup.create.seats[i].name);
    }
    return WriteRecord(why);
}

bool HostedGame::Resume(quint16 port, QString* why) {
    const auto kept = Kept();
    if (!kept) {
        *why = QStringLiteral("nenhum jogo em rede guardado");
        return false;
    }
    record_ = *kept;
    // With a port given, only that port is tried. With 0, the saved port comes first, then the
    // default and then any port, through `Listen(0)`.
    if (!Listen(port ? port : kept->port, why) && !(port == 0 && Listen(0, why))) return false;
    const auto opened = server_->Rooms().Find(record_.code, record_.spectator);
    // A room that is gone or finished ends the resume: the server stops and the saved files are
    // deleted.
    if (!opened || opened->room->Finished()) {
        server_.reset();
        Discard();
        *why = QStringLiteral("o jogo em rede guardado já terminou");
        return false;
    }
    // Another port changes the links; the record follows.
    return WriteRecord(why);
}

// Removes every file, but not subfolders, in the rooms folder, including the record and any saved
// game.
void HostedGame::Discard() {
    // One hosted game at a time: the folder holds its files only.
    const QDir dir(RoomsDir());
    for (const QString& name : dir.entryList(QDir::Files)) QFile::remove(dir.absoluteFilePath(name));
}

// Does nothing without a server. The record stays on disk, so `Resume` can reopen the game.
void HostedGame::Close() {
    if (!server_) return;
    server_->GoAway(QString::fromUtf8(kHostClosed));
    server_.reset();
}

QString HostedGame::Link(const QString& address, const QString& token) const {
    const QHostAddress a(address);
    const QString host = a.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(address) : address;
    return QStringLiteral("http://%1:%2/#room=%3&seat=%4").arg(host).arg(record_.port).arg(record_.code, token);
}

// One invite for each seat that has a key and is not played here, then the spectator link last
// with an empty name.
std::vector<HostedGame::Invite> HostedGame::Invites(const QString& address) const {
    std::vector<Invite> invites;
    for (std::size_t i = 0; i < 3; ++i)
        if (!record_.tokens[i].isEmpty() && !record_.here[i])
            invites.push_back({record_.names[i], Link(address, record_.tokens[i])});
    invites.push_back({QString(), Link(address, record_.spectator)});
    return invites;
}

// Links aimed at the loopback address are parsed back into `JoinLink`s, and any that fail to parse
// are dropped. With no seat here, the spectator link is used, so the host can still watch.
std::vector<client::JoinLink> HostedGame::HereLinks() const {
    std::vector<client::JoinLink> links;
    const auto add = [&](const QString& token) {
        auto parsed = client::ParseJoinLink(Link(QStringLiteral("127.0.0.1"), token));
        if (auto* link = std::get_if<client::JoinLink>(&parsed)) links.push_back(std::move(*link));
    };
    for (std::size_t i = 0; i < 3; ++i)
        if (record_.here[i]) add(record_.tokens[i]);
    if (links.empty()) add(record_.spectator);
    return links;
}

// Only IPv4 addresses of interfaces that are up and running are listed. Loopback is added if
// absent. The stable sort keeps interface order within each rank, and duplicate address strings
// appear once.
QStringList HostedGame::Addresses() {
    std::vector<QHostAddress> found;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (!(nic.flags() & QNetworkInterface::IsUp) || !(nic.flags() & QNetworkInterface::IsRunning)) continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) found.push_back(entry.ip());
    }
    const QHostAddress loopback(QHostAddress::LocalHost);
    if (std::none_of(found.begin(), found.end(), [&](const QHostAddress& a) { return a == loopback; }))
        found.push_back(loopback);
    std::stable_sort(found.begin(), found.end(),
                     [](const QHostAddress& a, const QHostAddress& b) { return Rank(a) < Rank(b); });
    QStringList addresses;
    for (const QHostAddress& a : found)
        if (!addresses.contains(a.toString())) addresses << a.toString();
    return addresses;
}

}  // namespace korval
