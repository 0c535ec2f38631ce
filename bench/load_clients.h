// The players of the load run: three WebSocket clients per room, in one Qt
// event loop, each sending one event a second as an honest player would
// (answering its own questions, opening dialogs only while it holds the
// floor), and the figures they gather.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "room/form_state.h"
#include "room/protocol.h"

namespace korval::load {

// What every client counts, for the report.
struct Figures {
    std::vector<double> latencyMs;  // send to Reply, plus the Changes that came with it
    std::map<std::string, std::vector<double>> latencyByKind;  // the same, by kind of event and its answer
    std::uint64_t sent = 0, replied = 0, applied = 0, ignored = 0, refused = 0, errors = 0;
    std::uint64_t lost = 0;     // sent, never answered
    std::uint64_t dropped = 0;  // connections the server closed
    std::map<std::string, std::uint64_t> refusals;  // by reason and event
    std::map<std::string, std::uint64_t> errorReasons;
    std::vector<std::size_t> welcomeBytes;
    std::uint64_t messages = 0, bytes = 0;  // everything the server sent the players
};

// What the clients of one room see of its forms: fed by its first seat's
// messages, read by all three.
struct RoomView {
    FormMirror mirror{LayoutJson};
    bool OnlyBoard() const;
    bool AuctionRunning() const;
    std::string Top() const;
};

class Player {
public:
    Player(Figures& figures, RoomView& view, int seat, std::uint64_t seed);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Connects and joins; `Welcomed` tells when the Welcome came.
    void Join(const QUrl& url, const protocol::Join& join);
    bool Welcomed() const { return welcomed_; }
    bool Connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // Starts the event a second, the first after `phaseMs`.
    void Play(int phaseMs);
    void Stop();
    // Events sent with no Reply yet.
    std::size_t Pending() const { return pending_.size(); }
    // Counts the events still unanswered as lost.
    void Close();

private:
    void OnMessage(const QString& text);
    void OnTick();
    std::string Choose();
    void Send(const std::string& line);
    // One event answered, `ns` after it was sent.
    void Settle(double ns, const std::string& kind);

    Figures& figures_;
    RoomView& view_;
    const int seat_;
    std::mt19937_64 random_;
    QWebSocket socket_;
    QTimer timer_;
    bool welcomed_ = false;
    protocol::TableState table_;
    std::optional<protocol::Box> box_;
    std::uint64_t seq_ = 0;
    struct Sent {
        std::int64_t at;  // ns
        std::string line;
    };
    std::map<std::uint64_t, Sent> pending_;
    // An applied event whose Changes may follow its Reply: sent and replied at.
    std::optional<std::pair<std::int64_t, std::int64_t>> awaiting_;
    std::string awaitingKind_;  // the kind of the event awaiting its Changes
    bool typed_ = false;    // the purchase dialog has its quantity
    bool choosing_ = false;  // a company was pointed at for a purchase
};

// Nanoseconds on one steady clock shared by every client.
std::int64_t NowNs();

}  // namespace korval::load
