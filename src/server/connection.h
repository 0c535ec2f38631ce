// One WebSocket connection with its limits: the rate of its messages, their
// size and kind, the time it has for its first one. It is bound to the one
// room and seat its Join opened and never reaches another.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocketProtocol>
#include <memory>
#include <string>

#include "server/rate_limit.h"
#include "server/room_registry.h"
#include "server/server_options.h"

class QWebSocket;

namespace korval::server {

class Connection : public QObject {
    Q_OBJECT
public:
    // `server` owns the connection, `registry` and `limits`, and closes its
    // rooms before it goes.
    Connection(std::unique_ptr<QWebSocket> socket, RoomRegistry& registry, const Limits& limits, QObject* server);
    ~Connection() override;

    // Closes at once with the reason (Origin, too many connections).
    void Refuse(const QString& reason);
    // A message from the room, on this connection's thread.
    void Send(const std::string& message);
    // The room dropped this client (its seat opened elsewhere, the room closed).
    void CloseWith(const QString& reason);
    // The server goes (its host closed the game): the client may come back
    // later with the same link.
    void GoAway(const QString& reason);

signals:
    // The socket is gone; the connection deletes itself after this.
    void Gone();

private:
    class Client;
    void Close(QWebSocketProtocol::CloseCode code, const QString& reason);
    void OnText(const QString& text);
    void OnBinary();
    void OnDisconnected();
    void SendError(const QString& reason);
    qint64 Now() const;

    std::unique_ptr<QWebSocket> socket_;
    RoomRegistry& registry_;
    const Limits& limits_;
    RateLimit rate_;
    QTimer firstMessage_;
    QTimer closing_;
    bool created_ = false;
    std::weak_ptr<Room> room_;
    std::shared_ptr<Client> client_;
    bool gone_ = false;
};

}  // namespace korval::server
