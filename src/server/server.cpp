/*
 * Serves one port for both protocols. HttpFront answers GET and HEAD with the page's files and
 * lets WebSocket upgrades through; Qt then emits newWebSocketConnection, and Accept checks each
 * socket's Origin and per-address count before wrapping it in a child Connection. Start must
 * follow construction: it restores the rooms, sets up TLS, listens and starts the sweep timer.
 * GoAway closes the listeners and waits for the Connection children to report Gone.
 */
#include "server/server.h"

#include <QAbstractHttpServer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QWebSocket>
#include <utility>

#include "room/form_state.h"
#include "server/connection.h"
#include "server/origin.h"
#include "server/tls.h"

namespace korval::server {

namespace {

// Finished rooms are closed and their files removed this often.
constexpr int kSweepMs = 1000;

}  // namespace

void LogLine(const QString& line) { qInfo("korval-server: %s", qUtf8Printable(line)); }

// The HTTP side: GET and HEAD of the page's files; anything else is 404.
class HttpFront : public QAbstractHttpServer {
public:
    explicit HttpFront(const QString& webDir) : files_(webDir, LayoutJson) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        // A WebSocket upgrade: Qt 6.4 hands the socket over to
        // newWebSocketConnection once a handler accepts it, with no answer written.
        if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
        const auto method = request.method();
        // Returning false leaves the request unhandled, and missingHandler answers 404.
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) return false;
        // The path is passed still percent-encoded; a path FileServer does not know gets 404.
        const std::optional<FileReply> file = files_.Get(request.url().path(QUrl::FullyEncoded).toLatin1());
        if (!file) return false;
        QHttpServerResponder responder = makeResponder(request, socket);
        // HEAD gets the same headers with an empty body.
        responder.write(method == QHttpServerRequest::Method::Head ? QByteArray() : file->body,
                        {{"Content-Type", file->contentType},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Cache-Control", "no-cache"}});
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        makeResponder(request, socket)
            .write(QByteArray("404"), {{"Content-Type", "text/plain"}},
                   QHttpServerResponder::StatusCode::NotFound);
    }

private:
    FileServer files_;
};

Server::Server(ServerOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      registry_(std::make_unique<RoomRegistry>(options_.dataDir, options_.maxRooms, options_.rooms, LogLine)),
      front_(std::make_unique<HttpFront>(options_.webDir)) {
    connect(front_.get(), &QAbstractHttpServer::newWebSocketConnection, this, &Server::Accept);
    // Fires every kSweepMs once Start has started the timer.
    connect(&sweep_, &QTimer::timeout, this, [this] { registry_->Sweep(); });
}

Server::~Server() {
    // The rooms stop before anything they hand messages to.
    registry_.reset();
    front_.reset();
}

bool Server::Start(QString* why) {
    // Rooms are restored before listening, so no client can reach the registry half-loaded.
    if (!registry_->Open(why)) return false;
    // TLS only when a certificate is given, and it is set before listen.
    if (!options_.tlsCert.isEmpty() && !SetUpTls(*front_, options_.tlsCert, options_.tlsKey, why)) return false;
    const QHostAddress address(options_.bind);
    if (address.isNull()) {
        *why = QStringLiteral("endereço inválido: %1").arg(options_.bind);
        return false;
    }
    // listen gives the bound port, so with port 0 port_ is the one the system chose; 0 means
    // failure. port_ is also the loopback port OriginAllowed accepts.
    port_ = front_->listen(address, options_.port);
    if (port_ == 0) {
        *why = QStringLiteral("não foi possível escutar em %1:%2").arg(options_.bind).arg(options_.port);
        return false;
    }
    sweep_.start(kSweepMs);
    LogLine(QStringLiteral("escutando em %1:%2").arg(options_.bind).arg(port_));
    return true;
}

void Server::GoAway(const QString& reason, int waitMs) {
    for (QTcpServer* listening : front_->servers()) listening->close();  // nobody new comes in meanwhile
    // Accept parents every Connection to this Server, so direct children are exactly the open
    // connections.
    const QList<Connection*> open = findChildren<Connection*>(QString(), Qt::FindDirectChildrenOnly);
    if (open.isEmpty()) return;
    QEventLoop wait;
    int left = static_cast<int>(open.size());
    for (Connection* c : open) {
        // &wait is the context, so these connections drop when `wait` leaves scope, and a later
        // Gone cannot touch `left`.
        connect(c, &Connection::Gone, &wait, [&wait, &left] {
            if (--left == 0) wait.quit();
        });
        c->GoAway(reason);
    }
    // The loop ends after waitMs even if some connection never reports Gone.
    QTimer::singleShot(waitMs, &wait, &QEventLoop::quit);
    wait.exec();
}

void Server::Accept() {
    while (front_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = front_->nextPendingWebSocketConnection();
        if (!socket) continue;
        // Read before the socket moves into the Connection.
        const QString address = socket->peerAddress().toString();
        const QString origin = socket->origin();
        const QString host = QString::fromLatin1(socket->request().rawHeader("Host"));
        // Made even for a refused socket, so that Refuse can send the reason.
        auto* connection = new Connection(std::move(socket), *registry_, options_.limits, this);
        if (!OriginAllowed(origin, host, port_, options_.origin)) {
            connection->Refuse(QStringLiteral("origem não permitida"));
            continue;
        }
        // operator[] inserts 0 for a new address. Only connections counted here get the decrement
        // below, so refused ones leave the count untouched. With the default of 16, the 17th at
        // once from one address is refused.
        int& count = perAddress_[address];
        if (count >= options_.limits.connectionsPerAddress) {
            connection->Refuse(QStringLiteral("conexões demais deste endereço"));
            continue;
        }
        ++count;
        connect(connection, &Connection::Gone, this, [this, address] {
            // The entry is removed at zero, so past addresses do not pile up.
            if (--perAddress_[address] <= 0) perAddress_.remove(address);
        });
    }
}

}  // namespace korval::server
