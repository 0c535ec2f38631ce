// A network game this window hosts: the server runs inside the game, on a
// port of this computer that others can reach, with the room's game kept in
// the data folder (rede/) after every completed action, as a server keeps
// it. What the host needs to open the game again with the same links (the
// room's code, the port, the seats' tokens) is kept beside it in a file only
// its owner may read; the server itself keeps only the tokens' hashes.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/join_link.h"
#include "room/protocol.h"
#include "room/room.h"

namespace korval {

namespace server {
class Server;
}

class HostedGame {
public:
    // The seats as the host chose them; `here[i]`: the person of seat i+1
    // plays at this window (else the seat is invited).
    struct Setup {
        protocol::Create create;
        std::array<bool, 3> here{};
    };
    // What is kept of a hosted game between two starts.
    struct Record {
        QString code;
        quint16 port = 0;
        std::array<QString, 3> tokens;  // empty: no person seat
        std::array<bool, 3> here{};
        QString spectator;
        std::array<QString, 3> names;
    };
    // One link to send: a seat's name (empty for the spectators) and its address.
    struct Invite {
        QString name;
        QString link;
    };

    // The hosted games live in `dataFolder`/rede; the page's files are
    // served from `webDir`; the server listens on `bind` (every address of
    // this computer by default).
    HostedGame(QString dataFolder, QString webDir, QString bind = QStringLiteral("0.0.0.0"));
    ~HostedGame();
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    // What every room of the server gets besides its autosave (its clock,
    // its computers' pace); the defaults: the real clock, the usual pace.
    void SetRoomOptions(RoomOptions options) { rooms_ = std::move(options); }

    // The first port tried when none is asked for.
    static constexpr quint16 kDefaultPort = 8765;
    // Why the seats cannot make a room (the start screen's rules), or nothing.
    static std::optional<QString> Refusal(const protocol::Create& create);

    // The hosted game kept from an earlier start, if any (a damaged record is
    // passed over).
    std::optional<Record> Kept() const;
    // Starts the server and a new room; `port` 0 tries kDefaultPort, then
    // any free one. False with the reason (Portuguese).
    bool Create(const Setup& setup, quint16 port, QString* why);
    // Starts the server again with the kept game, on its port when that is
    // still free (`port` non-zero: that one). False with the reason, also
    // when the game is over or its files are gone.
    bool Resume(quint16 port, QString* why);
    // The kept game is given up: its files go.
    void Discard();
    // Tells every remote player that the host closed the game, and stops the
    // server; the game stays kept for the next start.
    void Close();

    bool Running() const { return server_ != nullptr; }
    // The server while it runs (tests read its room).
    server::Server* RunningServer() const { return server_.get(); }
    // Where the kept game's room keeps its game (the saved-game format).
    QString SavedGamePath(const Record& record) const;
    quint16 Port() const { return record_.port; }
    const Record& record() const { return record_; }
    // The invited seats' links and the spectators', at `address`.
    std::vector<Invite> Invites(const QString& address) const;
    // The links of the seats played at this window, over the loopback; the
    // spectators' when none is.
    std::vector<client::JoinLink> HereLinks() const;
    // The addresses of this computer others may reach it at: the local
    // network's first, the loopback last.
    static QStringList Addresses();

private:
    QString RoomsDir() const;
    QString RecordPath() const;
    bool Listen(quint16 port, QString* why);
    bool WriteRecord(QString* why) const;
    QString Link(const QString& address, const QString& token) const;

    QString dataFolder_;
    QString webDir_;
    QString bind_;
    RoomOptions rooms_;
    std::unique_ptr<server::Server> server_;
    Record record_;
};

}  // namespace korval
