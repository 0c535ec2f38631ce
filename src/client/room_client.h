// The window's side of a network game: one WebSocket to the room, the join
// with the link's token, a copy of the open forms (FormMirror, built from the
// layouts the server serves, each fetched once), the table, the box and the
// menu on show, and the player's events numbered and answered. A dropped
// connection is opened again by itself, after 1, 2, 4 ... at most 10 s; the
// room's refusal (a seat taken over elsewhere, an unknown room) and the end
// of the game stop it.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWebSocket>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "client/join_link.h"
#include "room/form_state.h"
#include "room/protocol.h"

namespace korval::client {

class RoomClient : public QObject {
public:
    enum class State { Connecting, Playing, Reconnecting, Stopped };

    // What the client tells the window; every call comes from the event loop.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void FormsChanged() {}  // the mirror changed (a welcome or a change)
        virtual void TableChanged() {}
        virtual void BoxShown(const protocol::Box& /*box*/) {}
        virtual void BoxClosed() {}
        virtual void MenuShown(const protocol::Menu& /*menu*/) {}
        virtual void MenuClosed() {}
        virtual void CuePlayed(const std::string& /*cue*/) {}
        virtual void MusicChanged(const std::string& /*track*/) {}
        virtual void Replied(const protocol::Reply& /*reply*/) {}
        virtual void Noticed(const std::string& /*text*/) {}
        virtual void StateChanged() {}
    };

    RoomClient(JoinLink link, Listener& listener);
    ~RoomClient() override;

    // Opens the connection (and keeps it open until Stop or the room ends it).
    void Start();
    void Stop(const QString& reason);

    // Sends one event line; its seq, or nothing while no seat is open.
    std::optional<std::uint64_t> Send(const std::string& line);

    State state() const { return state_; }
    // Why it stopped (Stopped), in Portuguese.
    const QString& reason() const { return reason_; }
    // True once the room said the game is over.
    bool over() const { return over_; }
    // The seat the welcome opened: 0 a spectator, -1 before any welcome.
    int seat() const { return seat_; }
    const FormMirror& mirror() const { return mirror_; }
    const protocol::TableState& table() const { return table_; }
    const std::optional<protocol::Box>& box() const { return box_; }
    const std::optional<protocol::Menu>& menu() const { return menu_; }
    const std::string& music() const { return music_; }
    // Why the room went away when it said so (its host closed the game),
    // until it welcomes again.
    const QString& awayReason() const { return awayReason_; }
    // The seconds the next reconnection waits.
    int backoff() const { return backoff_; }

private:
    void Connect();
    void OnConnected();
    void OnDisconnected();
    void OnText(const QString& text);
    // Handles the messages that wait, in order, while their layouts are here.
    void Drain();
    bool Handle(const protocol::ServerMessage& m);
    // Asks for the layouts `forms` (a welcome's or a change's) opens; true
    // when all of them are here already.
    bool LayoutsReady(const std::string& forms);
    void Fetch(const std::string& name);
    void SetState(State s);
    void Retry();

    JoinLink link_;
    Listener& listener_;
    QWebSocket socket_;
    QNetworkAccessManager net_;
    QTimer retry_;
    State state_ = State::Connecting;
    QString reason_;
    QString awayReason_;
    bool over_ = false;
    int seat_ = -1;
    int backoff_ = 1;
    std::uint64_t seq_ = 0;
    // Layouts by form name: the text, or nothing when the server has none.
    std::map<std::string, std::optional<std::string>> layouts_;
    std::set<std::string> fetching_;
    std::deque<protocol::ServerMessage> waiting_;
    FormMirror mirror_;
    protocol::TableState table_;
    std::optional<protocol::Box> box_;
    std::optional<protocol::Menu> menu_;
    std::string music_;
    std::string lastError_;
};

}  // namespace korval::client
