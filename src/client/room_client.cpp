/*
 * Keeps one player's connection to a room. It opens the websocket, sends the join and queues each
 * server message. A welcome or change waits until the layouts of every form it opens have been
 * fetched over http. Messages are then applied in order to the form mirror and the listener. A
 * close for a policy violation stops the client; other closes reconnect with a doubling wait that
 * each welcome resets. Stopped is final, and every handler checks it first.
 */
#include "client/room_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace korval::client {

namespace {

// The longest wait between two attempts to reconnect, in seconds.
constexpr int kMostBackoff = 10;

// A form's name as the game spells them; anything else is never asked for.
bool IsFormName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

RoomClient::RoomClient(JoinLink link, Listener& listener)
    : link_(std::move(link)), listener_(listener), mirror_([this](const std::string& name) {
          const auto it = layouts_.find(name);
          return it == layouts_.end() ? std::nullopt : it->second;
      }) {
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { Connect(); });
    connect(&socket_, &QWebSocket::connected, this, [this] { OnConnected(); });
    connect(&socket_, &QWebSocket::disconnected, this, [this] { OnDisconnected(); });
    connect(&socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) { OnText(text); });
}

RoomClient::~RoomClient() {
    state_ = State::Stopped;
    // The socket's signals are cut before the abort, so the abort cannot call back into a client
    // being destroyed.
    socket_.disconnect(this);
    socket_.abort();
}

void RoomClient::Start() { Connect(); }

void RoomClient::Stop(const QString& reason) {
    // Only the first stop's reason is kept; later calls change nothing.
    if (state_ == State::Stopped) return;
    reason_ = reason;
    retry_.stop();
    SetState(State::Stopped);
    socket_.close();
}

void RoomClient::Connect() {
    if (state_ == State::Stopped) return;
    // Abort drops any half-open earlier connection before a new one is opened.
    socket_.abort();
    socket_.open(link_.socket);
}

void RoomClient::OnConnected() {
    if (state_ == State::Stopped) return;
    socket_.sendTextMessage(QString::fromStdString(protocol::Encode(protocol::Join{link_.room, link_.token})));
}

void RoomClient::OnDisconnected() {
    if (state_ == State::Stopped) return;
    // The room closes a connection it refuses on purpose (a seat opened on
    // another device, an unknown room): trying again would not help.
    if (socket_.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated) {
        QString why = socket_.closeReason();
        // Falls back to the reason of the last Error message, which Handle stores just before such
        // a close.
        if (why.isEmpty()) why = QString::fromStdString(lastError_);
        if (why.isEmpty()) why = QStringLiteral("A sala fechou a conexão.");
        Stop(why);
        return;
    }
    // A host that closes its game says so as it goes; it may come back.
    awayReason_ = socket_.closeCode() == QWebSocketProtocol::CloseCodeGoingAway ? socket_.closeReason() : QString();
    // Queued messages belong to the lost session and are dropped; the next welcome starts afresh.
    waiting_.clear();
    Retry();
}

void RoomClient::Retry() {
    SetState(State::Reconnecting);
    // The wait is in seconds: after a welcome resets it to 1, the waits run 1, 2, 4, 8, 10, 10.
    retry_.start(backoff_ * 1000);
    backoff_ = std::min(backoff_ * 2, kMostBackoff);
}

void RoomClient::SetState(State s) {
    state_ = s;
    listener_.StateChanged();
}

std::optional<std::uint64_t> RoomClient::Send(const std::string& line) {
    // Events are sent only while playing. Each takes the next sequence number, which is returned
    // so a reply can be matched; a refused line uses no number.
    if (state_ != State::Playing || line.size() > protocol::kMaxEventLine) return std::nullopt;
    socket_.sendTextMessage(QString::fromStdString(protocol::Encode(protocol::Event{++seq_, line})));
    return seq_;
}

void RoomClient::OnText(const QString& text) {
    if (state_ == State::Stopped) return;
    auto parsed = protocol::ParseServerMessage(text.toStdString());
    // A message this version cannot read is passed over, as unknown fields are.
    auto* m = std::get_if<protocol::ServerMessage>(&parsed);
    if (!m) return;
    // Every message goes through the queue, so a later message never overtakes one still waiting
    // for layouts.
    waiting_.push_back(std::move(*m));
    Drain();
}

bool RoomClient::LayoutsReady(const std::string& forms) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(forms));
    bool ready = true;
    for (const auto& entry : doc.array()) {
        const QJsonObject o = entry.toObject();
        const QString op = o.value(QLatin1String("op")).toString();
        // An entry without an op counts as an open; other ops never need a layout.
        if (!op.isEmpty() && op != QLatin1String("open")) continue;
        const std::string name = o.value(QLatin1String("name")).toString().toStdString();
        // A name that breaks the form-name rule is never fetched, so it never holds the message
        // back.
        if (!IsFormName(name) || layouts_.count(name)) continue;
        ready = false;
        Fetch(name);
    }
    return ready;
}

void RoomClient::Fetch(const std::string& name) {
    // A name already being fetched is not asked for twice; the pending reply will drain the queue.
    if (!fetching_.insert(name).second) return;
    QUrl url = link_.page;
    url.setPath(QStringLiteral("/forms/%1.json").arg(QString::fromStdString(name)));
    QNetworkReply* reply = net_.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, name] {
        reply->deleteLater();
        fetching_.erase(name);
        // A form the server has no layout for opens from a bare form.
        std::optional<std::string> text;
        // A missing layout (404) stores nullopt, so the form counts as ready without a layout.
        // Other errors leave the name unknown and the message waiting.
        if (reply->error() == QNetworkReply::NoError) text = reply->readAll().toStdString();
        else if (reply->error() != QNetworkReply::ContentNotFoundError) {
            // The server is away: the reconnection asks again.
            return;
        }
        layouts_[name] = std::move(text);
        Drain();
    });
}

void RoomClient::Drain() {
    while (!waiting_.empty() && state_ != State::Stopped) {
        const protocol::ServerMessage& m = waiting_.front();
        // The front message stays queued until its layouts are all present; each finished fetch
        // calls Drain again.
        if (const auto* w = std::get_if<protocol::Welcome>(&m); w && !LayoutsReady(w->forms)) return;
        if (const auto* c = std::get_if<protocol::Changes>(&m); c && !LayoutsReady(c->forms)) return;
        // The message is moved out before pop_front, since the reference m dangles after the pop.
        const protocol::ServerMessage next = std::move(waiting_.front());
        waiting_.pop_front();
        if (!Handle(next)) {
            // The copy of the forms is out of step: a new welcome sets it right.
            waiting_.clear();
            socket_.abort();
            return;
        }
    }
}

bool RoomClient::Handle(const protocol::ServerMessage& message) {
    if (const auto* w = std::get_if<protocol::Welcome>(&message)) {
        if (!mirror_.Reset(w->forms)) return false;
        seat_ = w->seat;
        table_ = w->table;
        // A welcome marks a good connection, so the reconnect wait starts again at one second.
        backoff_ = 1;
        awayReason_.clear();
        box_ = w->box;
        menu_.reset();
        // A welcome carries the whole box and menu state, so listeners hear of each, shown or
        // closed, even when unchanged; music is announced only when it differs.
        if (w->menuForm) menu_ = protocol::Menu{*w->menuForm, w->menuItems};
        SetState(State::Playing);
        listener_.TableChanged();
        listener_.FormsChanged();
        if (box_) listener_.BoxShown(*box_);
        else listener_.BoxClosed();
        if (menu_) listener_.MenuShown(*menu_);
        else listener_.MenuClosed();
        if (w->music != music_) {
            music_ = w->music;
            listener_.MusicChanged(music_);
        }
    } else if (const auto* c = std::get_if<protocol::Changes>(&message)) {
        if (!mirror_.Apply(c->forms)) return false;
        if (c->table) {
            table_ = *c->table;
            listener_.TableChanged();
        }
        // The forms text is compared with "[]" as written, so only that exact spelling skips the
        // FormsChanged notice.
        if (c->forms != "[]") listener_.FormsChanged();
    } else if (const auto* r = std::get_if<protocol::Reply>(&message)) {
        listener_.Replied(*r);
    } else if (const auto* b = std::get_if<protocol::Box>(&message)) {
        box_ = *b;
        listener_.BoxShown(*b);
    } else if (std::holds_alternative<protocol::BoxClosed>(message)) {
        box_.reset();
        listener_.BoxClosed();
    } else if (const auto* menu = std::get_if<protocol::Menu>(&message)) {
        menu_ = *menu;
        listener_.MenuShown(*menu);
    } else if (std::holds_alternative<protocol::MenuClosed>(message)) {
        menu_.reset();
        listener_.MenuClosed();
    } else if (const auto* cue = std::get_if<protocol::Cue>(&message)) {
        listener_.CuePlayed(cue->name);
    } else if (const auto* music = std::get_if<protocol::Music>(&message)) {
        music_ = music->track;
        listener_.MusicChanged(music_);
    } else if (const auto* notice = std::get_if<protocol::Notice>(&message)) {
        listener_.Noticed(notice->text);
    } else if (const auto* error = std::get_if<protocol::Error>(&message)) {
        // The connection may close right after; its reason is this one.
        lastError_ = error->reason;
        listener_.Noticed(error->reason);
    } else if (std::holds_alternative<protocol::Ended>(message)) {
        // over_ is set before Stop, so it is already true when StateChanged fires.
        over_ = true;
        Stop(QStringLiteral("O jogo terminou."));
    }
    return true;
}

}  // namespace korval::client
