/*
 * Drives the simulated players of the load run and times the server's answers. Each Player picks
 * one event a tick from its own table state and the RoomView that seat 1 feeds, sends it with a
 * rising sequence number, and matches the Reply back by that number. An applied event's time runs
 * on to its Changes if they arrive within kTogetherNs. Every result lands in the Figures shared by
 * all players. Join opens the socket; Play starts the ticks, and OnTick sends nothing while the
 * socket is not connected; Close counts whatever is still pending as lost.
 */
#include "load_clients.h"

#include <variant>

namespace korval::load {

namespace {

const std::string kAskPregao = "click Form1.Command7";
// One millisecond: a Changes message that arrives later than this after an applied Reply is not
// counted toward that event's time.
constexpr std::int64_t kTogetherNs = 1000000;

}  // namespace

std::int64_t NowNs() {
    // Built once on the first call, so every value counts from that call; only differences between
    // values mean anything.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

// False with no form open as well as with any dialog open beside the board.
bool RoomView::OnlyBoard() const { return mirror.Open() == std::vector<std::string>{"Form1"}; }

bool RoomView::AuctionRunning() const { return mirror.Property("Form1", "Timer1", "Enabled") == "True"; }

std::string RoomView::Top() const {
    const std::vector<std::string> open = mirror.Open();
    // The last form in the mirror's list is the one on top; the empty string means no form is
    // open.
    return open.empty() ? std::string() : open.back();
}

Player::Player(Figures& figures, RoomView& view, int seat, std::uint64_t seed)
    : figures_(figures), view_(view), seat_(seat), random_(seed) {
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& m) { OnMessage(m); });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this] {
        // Only counts connections that were welcomed; Close clears welcomed_ first, so its own
        // abort is not counted as dropped.
        if (welcomed_) ++figures_.dropped;
    });
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnTick(); });
}

void Player::Join(const QUrl& url, const protocol::Join& join) {
    QObject::connect(&socket_, &QWebSocket::connected, [this, join] {
        socket_.sendTextMessage(QString::fromStdString(protocol::Encode(protocol::ClientMessage{join})));
    });
    socket_.open(url);
}

void Player::Play(int phaseMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    // The first event comes phaseMs after Play, then one every 1000 ms, which spreads the players'
    // seconds apart.
    QTimer::singleShot(phaseMs, &timer_, [this] {
        OnTick();
        timer_.start(1000);
    });
}

void Player::Stop() { timer_.stop(); }

void Player::Close() {
    timer_.stop();
    figures_.lost += pending_.size();
    pending_.clear();
    welcomed_ = false;  // gone on purpose, not dropped
    socket_.abort();
}

void Player::Settle(double ns, const std::string& kind) {
    // Each answer is recorded twice: in the overall list and under its kind.
    figures_.latencyMs.push_back(ns / 1e6);
    figures_.latencyByKind[kind].push_back(ns / 1e6);
}

namespace {

// An event's kind: its line without the values ("click Form1.Command4",
// "hover Form1.Label12"), and how the room answered it.
std::string KindOf(const std::string& line, const char* answer) {
    // For example, "hover Form1.Label12(3)" with "ignored" gives "hover Form1.Label12 ignored"; a
    // line with neither '(' nor '"' is kept whole.
    return line.substr(0, line.find_first_of("(\"")) + " " + answer;
}

}  // namespace

void Player::Send(const std::string& line) {
    if (awaiting_) {  // no Changes came with the last Reply
        Settle(static_cast<double>(awaiting_->second - awaiting_->first), awaitingKind_ + " alone");
        awaiting_.reset();
    }
    const protocol::Event event{++seq_, line};
    // Sequence numbers start at 1 and key pending_, which is how OnMessage finds the send time for
    // a Reply.
    pending_[event.seq] = {NowNs(), line};
    ++figures_.sent;
    socket_.sendTextMessage(QString::fromStdString(protocol::Encode(protocol::ClientMessage{event})));
}

void Player::OnTick() {
    if (!Connected()) return;
    const std::string line = Choose();
    if (!line.empty()) Send(line);
}

// One event as a player at this seat would send it now.
std::string Player::Choose() {
    if (box_) return {};  // a question is on show; our own ones are answered at once
    const double r = std::uniform_real_distribution<double>(0, 1)(random_);
    const std::string company = std::to_string(std::uniform_int_distribution<int>(0, 7)(random_));
    const std::string pointAt = "hover Form1.Label12(" + company + ")";
    const bool asked = table_.seats[static_cast<std::size_t>(seat_ - 1)].asked;
    // Seat 1 presses Command10 and seat 3 presses Command12, on 30% of ticks while the auction
    // runs on the bare board.
    if (view_.OnlyBoard() && view_.AuctionRunning() && r < 0.3) return "click Form1.Command" + std::to_string(9 + seat_);
    if (table_.floor != seat_) {
        if (view_.OnlyBoard() && !asked) return kAskPregao;
        return pointAt;  // ignored: only the floor's pointer counts
    }
    const std::string top = view_.Top();
    if (top == "OPCompRa") {
        // Ticks alternate between typing the quantity and pressing one of the two buttons at
        // random.
        typed_ = !typed_;
        if (typed_) return "type OPCompRa.Text1 \"1\"";
        return r < 0.5 ? "click OPCompRa.Command2" : "click OPCompRa.Command1";
    }
    if (top != "Form1" && !top.empty()) return "key " + top + " 27";
    // The tick after a company was pointed at clicks Command4 on it.
    if (choosing_) {
        choosing_ = false;
        return "click Form1.Command4";
    }
    // One draw r picks every branch: below 0.45 asks for a pregão if not asked yet, below 0.75
    // points and sets choosing_, below 0.85 clicks Label28, and anything else points.
    if (!asked && r < 0.45) return kAskPregao;
    if (r < 0.75) {
        choosing_ = true;
        return pointAt;
    }
    if (r < 0.85) return "click Form1.Label28";
    return pointAt;
}

void Player::OnMessage(const QString& text) {
    // Taken before parsing, so parse time counts in the latency.
    const std::int64_t now = NowNs();
    const std::string bytes = text.toStdString();
    ++figures_.messages;
    figures_.bytes += bytes.size();
    auto parsed = protocol::ParseServerMessage(bytes);
    if (const auto* bad = std::get_if<protocol::Malformed>(&parsed)) {
        ++figures_.errors;
        ++figures_.errorReasons["mensagem ilegível: " + bad->reason];
        return;
    }
    const auto& message = std::get<protocol::ServerMessage>(parsed);
    if (awaiting_) {
        // The room sends an event's Changes right behind its Reply, and they
        // arrive together; a Changes much later is another event's.
        const bool changes = std::holds_alternative<protocol::Changes>(message) && now - awaiting_->second < kTogetherNs;
        Settle(static_cast<double>((changes ? now : awaiting_->second) - awaiting_->first),
               awaitingKind_ + (changes ? " with changes" : " alone"));
        awaiting_.reset();
    }
    if (const auto* w = std::get_if<protocol::Welcome>(&message)) {
        welcomed_ = true;
        table_ = w->table;
        box_ = w->box;
        if (box_ && box_->seat == seat_) Send(box_->buttons == Buttons::Ok ? "answer yes" : "answer no");
        figures_.welcomeBytes.push_back(bytes.size());
        // Only seat 1 feeds the room's shared mirror; a mismatch adds a reason but does not raise
        // errors.
        if (seat_ == 1 && !view_.mirror.Reset(w->forms)) ++figures_.errorReasons["welcome fora do espelho"];
    } else if (const auto* c = std::get_if<protocol::Changes>(&message)) {
        if (c->table) table_ = *c->table;
        if (seat_ == 1 && !view_.mirror.Apply(c->forms)) ++figures_.errorReasons["mudança fora do espelho"];
    } else if (const auto* r = std::get_if<protocol::Reply>(&message)) {
        const auto it = pending_.find(r->seq);
        if (it == pending_.end()) {
            ++figures_.errors;
            ++figures_.errorReasons["resposta a um evento não enviado"];
            return;
        }
        const std::int64_t sent = it->second.at;
        const std::string line = it->second.line;
        pending_.erase(it);
        ++figures_.replied;
        switch (r->status) {
            case protocol::Reply::Status::Applied:
                ++figures_.applied;
                // Not settled yet: the event's time waits for a Changes, the next message or the
                // next Send.
                awaiting_.emplace(sent, now);
                awaitingKind_ = KindOf(line, "applied");
                return;
            case protocol::Reply::Status::Ignored: ++figures_.ignored; break;
            case protocol::Reply::Status::Refused:
                ++figures_.refused;
                // The refusal is keyed by reason and by the line cut before '(', so events on
                // different companies add up under one entry.
                ++figures_.refusals[r->reason + " (" + line.substr(0, line.find('(')) + ")"];
                break;
        }
        Settle(static_cast<double>(now - sent), KindOf(line, r->status == protocol::Reply::Status::Ignored ? "ignored" : "refused"));
    } else if (const auto* b = std::get_if<protocol::Box>(&message)) {
        box_ = *b;
        if (b->seat == seat_) Send(b->buttons == Buttons::Ok ? "answer yes" : "answer no");
    } else if (std::holds_alternative<protocol::BoxClosed>(message)) {
        box_.reset();
    } else if (const auto* e = std::get_if<protocol::Error>(&message)) {
        ++figures_.errors;
        ++figures_.errorReasons[e->reason];
    }
}

}  // namespace korval::load
