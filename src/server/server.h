// korval-server's one port: the page's files over HTTP and the rooms over
// WebSocket, with Qt's HTTP server handing over the upgraded connections.
#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>
#include <memory>

#include "server/file_server.h"
#include "server/room_registry.h"
#include "server/server_options.h"

namespace korval::server {

class HttpFront;

class Server : public QObject {
    Q_OBJECT
public:
    explicit Server(ServerOptions options, QObject* parent = nullptr);
    // Closes every room first (their threads stop; their games stay kept).
    ~Server() override;

    // Brings back the kept rooms and listens; false with the reason.
    bool Start(QString* why);
    quint16 Port() const { return port_; }
    RoomRegistry& Rooms() { return *registry_; }
    // Tells every client the server is going, with the reason, and waits
    // (at most `waitMs`) for their connections to close; the rooms' games
    // stay kept, and the clients may come back when the server does.
    void GoAway(const QString& reason, int waitMs = 1000);

private:
    void Accept();

    ServerOptions options_;
    std::unique_ptr<RoomRegistry> registry_;
    std::unique_ptr<HttpFront> front_;
    QHash<QString, int> perAddress_;
    QTimer sweep_;
    quint16 port_ = 0;
};

// Every line the server logs goes through here (never a code or a token).
void LogLine(const QString& line);

}  // namespace korval::server
