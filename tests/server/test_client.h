// A headless client of a server on the loopback, as a far player's page
// would be: it sends the protocol's messages, keeps every message the server
// sends in order and a copy of the forms they describe. Every wait has a
// bound (a few seconds) and never measures time.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QWebSocket>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "room/form_state.h"
#include "room/protocol.h"

namespace korval::testing {

// How long a test waits for a message that should come.
inline constexpr int kWaitMs = 8000;

class TestClient {
public:
    // Connects to ws://127.0.0.1:port/; Open() tells whether it did.
    explicit TestClient(quint16 port);
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool Open() const;
    void SendText(const QString& text);
    void SendBinary(const QByteArray& bytes);
    void Send(const protocol::ClientMessage& message);
    // An event numbered by this client; its seq.
    std::uint64_t SendEvent(const std::string& line);

    // The next message not yet taken, parsed; nothing when none came in time
    // (or one came that does not parse: Unparsed() counts those).
    std::optional<protocol::ServerMessage> Next(int waitMs = kWaitMs);
    // Takes messages until one of kind T comes (the others are kept in
    // Taken()); nothing when none came in time.
    template <class T>
    std::optional<T> WaitFor(int waitMs = kWaitMs) {
        for (;;) {
            const auto m = Next(waitMs);
            if (!m) return std::nullopt;
            if (const auto* hit = std::get_if<T>(&*m)) return *hit;
        }
    }
    // Takes messages until the Reply to `seq`.
    std::optional<protocol::Reply> ReplyTo(std::uint64_t seq);
    // Sends the event and waits for its Reply.
    std::optional<protocol::Reply> Play(const std::string& line) { return ReplyTo(SendEvent(line)); }
    // Joins and waits for the Welcome; its seat, -1 when none came.
    int JoinAndWait(const protocol::Join& join);
    // Waits for the server to close the connection; its reason.
    QString Closed(int waitMs = kWaitMs);

    // Every message taken so far, in order.
    const std::vector<protocol::ServerMessage>& Taken() const { return taken_; }
    // Messages received and not yet taken.
    int Pending() const { return static_cast<int>(raw_.size()); }
    int Unparsed() const { return unparsed_; }
    // The forms as the messages taken so far describe them; false once a
    // Welcome or Changes did not apply.
    const FormMirror& Mirror() const { return mirror_; }
    bool MirrorSound() const { return mirrorSound_; }
    // The table as the last Welcome or Changes that carried one showed it.
    const protocol::TableState& Table() const { return table_; }
    // A control's property as the mirror shows it; "" when it shows none.
    std::string Show(const std::string& form, const std::string& control, const std::string& property) const;
    // Every property of every control of `form` (its layout's controls) and
    // of the form itself, one "Control.Property = value" line each, as the
    // mirror shows them; empty when the form is not open.
    std::string Dump(const std::string& form) const;
    QWebSocket& Socket() { return socket_; }

private:
    void Keep(const protocol::ServerMessage& m);

    QWebSocket socket_;
    std::deque<QString> raw_;
    std::vector<protocol::ServerMessage> taken_;
    FormMirror mirror_;
    bool mirrorSound_ = true;
    protocol::TableState table_;
    int unparsed_ = 0;
    std::uint64_t seq_ = 0;
};

// Which Join opens seat p (0: the spectators) of a room made by a Create.
protocol::Join JoinOf(const protocol::Created& made, int seat);

// Three people (Ana, Bruna, Carla) at level Médio.
protocol::Create ThreePeople();

// A free port on 127.0.0.1 at this moment.
quint16 FreePort();

}  // namespace korval::testing
