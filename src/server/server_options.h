// What a server is started with: the command line's choices and the limits
// every connection keeps to.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "room/protocol.h"
#include "room/room.h"

namespace korval::server {

struct Limits {
    double messagesPerSecond = 20;
    double burst = 40;
    // Messages refused in a row (over the rate) before the connection is closed.
    int refusalsBeforeClose = 40;
    int connectionsPerAddress = 16;
    // A connection whose first message is not a Join or a Create by then is closed.
    int firstMessageMs = 10000;
    // Milliseconds for the rate; null for the steady clock (tests hold it still).
    std::function<qint64()> clock;
};

struct ServerOptions {
    quint16 port = 8765;
    QString bind = QStringLiteral("127.0.0.1");
    QString dataDir;  // empty: rooms are not kept across a restart
    int maxRooms = 100;
    QString webDir;
    QString origin;  // one more allowed Origin (a reverse proxy's address)
    QString tlsCert;
    QString tlsKey;
    std::optional<protocol::Create> create;  // a room made at start, its links printed
    Limits limits;
    // Every room's clock and pace (tests hold the clock still).
    RoomOptions rooms;
};

}  // namespace korval::server
