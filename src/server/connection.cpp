/*
 * Serves one WebSocket peer of the room server. A connection starts unbound, with a timer that
 * closes it unless a Join or Create succeeds in time. A Join binds it to a room seat through a
 * Client, which the room uses to send messages back, and later events are posted to that room.
 * Every text is checked for size, rate and form before it is acted on. A disconnect makes the
 * connection leave its room, emit Gone and delete itself later.
 */
#include "server/connection.h"

#include <QElapsedTimer>
#include <QWebSocket>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "room/protocol.h"

namespace korval::server {

namespace {

const QString kUnknown = QStringLiteral("sala ou convite desconhecido");
// A peer that never answers our close is dropped after this.
constexpr int kCloseWaitMs = 5000;

qint64 SteadyMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

}  // namespace

// The room's view of this connection. The room calls it on its own thread
// (or as a fiber of this one); its messages wait in a queue that one queued
// call carries over to the socket's thread, however many the room sent
// meanwhile (an event sends several at once: the reply, the changes, a cue),
// and a connection already gone there is never touched.
class Connection::Client : public RoomClient, public std::enable_shared_from_this<Client> {
public:
    Client(Connection* connection, QObject* home) : connection_(connection), home_(home) {}
    void Deliver(const std::string& message) override { Queue({false, message}); }
    void Close(const std::string& reason) override { Queue({true, reason}); }

private:
    struct Item {
        bool close = false;
        std::string text;  // the message, or the reason for closing
    };

    void Queue(Item item) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            // Only the item that finds the queue empty schedules a Drain, and later items wait for
            // it. Because Drain swaps the queue out, the first item after that schedules a fresh
            // Drain.
            first = queue_.empty();
            queue_.push_back(std::move(item));
        }
        if (!first) return;
        QMetaObject::invokeMethod(
            home_,
            [self = weak_from_this()] {
                if (auto client = self.lock()) client->Drain();
            },
            Qt::QueuedConnection);
    }

    // On the socket's thread.
    void Drain() {
        std::deque<Item> items;
        {
            std::lock_guard lock(mutex_);
            items.swap(queue_);
        }
        for (Item& item : items) {
            // Stops once the Connection is deleted, since the QPointer then reads null.
            if (!connection_) return;
            if (item.close) connection_->CloseWith(QString::fromStdString(item.text));
            else connection_->Send(item.text);
        }
        // The burst leaves in one write now, not at the loop's next turn.
        if (connection_ && !connection_->gone_) connection_->socket_->flush();
    }

    const QPointer<Connection> connection_;
    QObject* const home_;  // the server, on the socket's thread: it outlives every room
    std::mutex mutex_;
    std::deque<Item> queue_;
};

Connection::Connection(std::unique_ptr<QWebSocket> socket, RoomRegistry& registry, const Limits& limits,
                       QObject* parent)
    : QObject(parent),
      socket_(std::move(socket)),
      registry_(registry),
      limits_(limits),
      rate_(limits.messagesPerSecond, limits.burst) {
    // The socket itself refuses larger frames and messages before OnText sees them.
    socket_->setMaxAllowedIncomingFrameSize(protocol::kMaxClientMessage);
    socket_->setMaxAllowedIncomingMessageSize(protocol::kMaxClientMessage);
    connect(socket_.get(), &QWebSocket::textMessageReceived, this, &Connection::OnText);
    connect(socket_.get(), &QWebSocket::binaryMessageReceived, this, &Connection::OnBinary);
    connect(socket_.get(), &QWebSocket::disconnected, this, &Connection::OnDisconnected);

    firstMessage_.setSingleShot(true);
    connect(&firstMessage_, &QTimer::timeout, this,
            [this] { CloseWith(QStringLiteral("nenhuma sala aberta a tempo")); });
    // Closes the connection unless a Join or Create succeeds within limits.firstMessageMs; each of
    // those stops this timer.
    firstMessage_.start(limits.firstMessageMs);

    closing_.setSingleShot(true);
    connect(&closing_, &QTimer::timeout, this, [this] { socket_->abort(); });
}

Connection::~Connection() {
    // Leaves the room if the connection is still bound to one, as when it is deleted without a
    // disconnect.
    if (auto room = room_.lock()) room->Leave(client_);
}

// A clock given in the limits replaces the steady one, whose time counts from its first use.
qint64 Connection::Now() const { return limits_.clock ? limits_.clock() : SteadyMs(); }

void Connection::Refuse(const QString& reason) { CloseWith(reason); }

void Connection::CloseWith(const QString& reason) { Close(QWebSocketProtocol::CloseCodePolicyViolated, reason); }

void Connection::GoAway(const QString& reason) { Close(QWebSocketProtocol::CloseCodeGoingAway, reason); }

void Connection::Close(QWebSocketProtocol::CloseCode code, const QString& reason) {
    // Only the first close counts: later reasons are dropped while a close is under way or after
    // the socket is gone.
    if (closing_.isActive() || gone_) return;
    firstMessage_.stop();
    socket_->close(code, reason);
    closing_.start(kCloseWaitMs);
}

void Connection::Send(const std::string& message) {
    // Once a close has begun nothing more is sent, so an error meant to go with a close must be
    // sent before it, as OnBinary does.
    if (gone_ || closing_.isActive()) return;
    socket_->sendTextMessage(QString::fromStdString(message));
}

void Connection::SendError(const QString& reason) {
    Send(protocol::Encode(protocol::ServerMessage{protocol::Error{reason.toStdString()}}));
}

void Connection::OnBinary() {
    SendError(QStringLiteral("mensagens binárias não são aceitas"));
    CloseWith(QStringLiteral("mensagem binária"));
}

void Connection::OnText(const QString& text) {
    if (closing_.isActive() || gone_) return;
    const QByteArray bytes = text.toUtf8();
    if (static_cast<std::size_t>(bytes.size()) > protocol::kMaxClientMessage) {
        CloseWith(QStringLiteral("mensagem grande demais"));
        return;
    }
    if (!rate_.Take(Now())) {
        // Over the rate, the peer gets an error until RefusedInARow reaches refusalsBeforeClose;
        // then the connection closes.
        if (rate_.RefusedInARow() >= limits_.refusalsBeforeClose)
            CloseWith(QStringLiteral("mensagens demais"));
        else
            SendError(QStringLiteral("mensagens demais: espere um pouco"));
        return;
    }
    auto parsed = protocol::ParseClientMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A malformed message is answered with its reason, and the connection stays open.
    if (const auto* bad = std::get_if<protocol::Malformed>(&parsed)) {
        SendError(QString::fromStdString(bad->reason));
        return;
    }
    const auto& message = std::get<protocol::ClientMessage>(parsed);
    const bool bound = client_ != nullptr;

    if (const auto* join = std::get_if<protocol::Join>(&message)) {
        if (bound) {
            SendError(QStringLiteral("esta conexão já abriu um lugar"));
            return;
        }
        const auto opened =
            registry_.Find(QString::fromStdString(join->room), QString::fromStdString(join->token));
        // An unknown room or token is answered and then closed, in that order so the error still
        // goes out.
        if (!opened) {
            SendError(kUnknown);
            CloseWith(kUnknown);
            return;
        }
        firstMessage_.stop();
        room_ = opened->room;
        // The Client is shared so the room can hold it and Queue can use weak_from_this.
        client_ = std::make_shared<Client>(this, parent());
        opened->room->Join(opened->seat, client_);
        return;
    }
    if (const auto* create = std::get_if<protocol::Create>(&message)) {
        // A connection makes at most one room, and none once it holds a seat. created_ does not
        // bind it, so it may still Join with a token from the answer.
        if (bound || created_) {
            SendError(QStringLiteral("esta conexão já criou uma sala"));
            return;
        }
        QString why;
        const auto made = registry_.Create(*create, &why);
        if (!made) {
            SendError(why);
            return;
        }
        created_ = true;
        firstMessage_.stop();
        protocol::Created answer;
        answer.room = made->code.toStdString();
        for (std::size_t i = 0; i < 3; ++i) answer.tokens[i] = made->tokens[i].toStdString();
        answer.spectator = made->spectator.toStdString();
        Send(protocol::Encode(protocol::ServerMessage{answer}));
        return;
    }
    const auto& event = std::get<protocol::Event>(message);
    const auto room = room_.lock();
    if (!room) {
        // Bound but with no live room means the room closed under it; unbound means no seat was
        // opened yet.
        SendError(bound ? QStringLiteral("a sala fechou") : QStringLiteral("abra um lugar numa sala primeiro"));
        return;
    }
    room->Post(client_, event);
}

void Connection::OnDisconnected() {
    if (gone_) return;
    gone_ = true;
    firstMessage_.stop();
    closing_.stop();
    if (auto room = room_.lock()) room->Leave(client_);
    // Reset so that the destructor, run after deleteLater, does not leave the room a second time.
    room_.reset();
    emit Gone();
    deleteLater();
}

}  // namespace korval::server
