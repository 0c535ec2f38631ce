/*
 * Acts as a network player's page for tests: it connects a WebSocket to a loopback server, queues
 * every text frame as it arrives, and hands frames out one at a time through Next. Next parses
 * each frame, counts any it cannot parse, and passes parsed messages to Keep. Keep records them in
 * order and feeds Welcome and Changes into a form mirror and a table copy, which Show and Dump
 * read back. WaitFor, ReplyTo and JoinAndWait are built on Next, so every message they skip is
 * still kept and mirrored.
 */
#include "test_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace korval::testing {

namespace {

// Property names Dump tries for the form itself, in output order; names the mirror lacks produce
// no line.
constexpr const char* kFormProperties[] = {
    "Caption", "BackColor", "ForeColor",  "Tag",  "Enabled",    "Visible", "Value", "Picture",
    "MousePointer", "FontUnderline", "Left", "Top", "Width", "Height", "PictureId", "TitleBar",
    "Closable", "ToolWindow", "Zoom", "MenuLayout", "Modal", "Focus", "Mark", "MarkColor"};
// Property names Dump tries for each control, in output order.
constexpr const char* kControlProperties[] = {
    "Kind",      "Left",        "Top",       "Width",       "Height",   "Text",         "BackColor",
    "ForeColor", "Tag",         "Enabled",   "Visible",     "Value",    "Picture",      "MousePointer",
    "FontUnderline", "FontName", "FontSize", "FontBold",    "FontItalic", "Alignment",  "Transparent",
    "Border",    "WordWrap",    "MaxLength", "List",        "Min",      "Max",          "SmallChange",
    "LargeChange", "PictureId", "PictureCells", "Interval", "LineWidth", "Default",     "Cancel",
    "FillShape", "Translucent", "ToolTipText", "Chart"};

}  // namespace

// The mirror is built with the layout lookup so it can place the forms that a Welcome or Changes
// names.
TestClient::TestClient(quint16 port) : mirror_(LayoutJson) {
    // Connected before opening, so frames sent right after the handshake are queued.
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& m) { raw_.push_back(m); });
    QSignalSpy connected(&socket_, &QWebSocket::connected);
    socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
    // Waits only when not already connected; a failure shows up through Open().
    if (!Open()) connected.wait(kWaitMs);
}

bool TestClient::Open() const { return socket_.state() == QAbstractSocket::ConnectedState; }

void TestClient::SendText(const QString& text) { socket_.sendTextMessage(text); }

void TestClient::SendBinary(const QByteArray& bytes) { socket_.sendBinaryMessage(bytes); }

void TestClient::Send(const protocol::ClientMessage& message) {
    SendText(QString::fromStdString(protocol::Encode(message)));
}

std::uint64_t TestClient::SendEvent(const std::string& line) {
    // Pre-increment numbers this client's first event 1, its second 2, and so on.
    Send(protocol::Event{++seq_, line});
    return seq_;
}

std::optional<protocol::ServerMessage> TestClient::Next(int waitMs) {
    // Waits only when nothing is queued; the second check catches a timeout.
    if (raw_.empty()) (void)QTest::qWaitFor([this] { return !raw_.empty(); }, waitMs);
    if (raw_.empty()) return std::nullopt;
    const QString text = raw_.front();
    raw_.pop_front();
    auto parsed = protocol::ParseServerMessage(text.toStdString());
    auto* m = std::get_if<protocol::ServerMessage>(&parsed);
    if (!m) {
        // An unparsable frame is consumed and counted, and it looks like a timeout to the caller.
        ++unparsed_;
        return std::nullopt;
    }
    Keep(*m);
    return *m;
}

void TestClient::Keep(const protocol::ServerMessage& m) {
    taken_.push_back(m);
    if (const auto* w = std::get_if<protocol::Welcome>(&m)) {
        // Reset is called before the && so the mirror still follows every Welcome after an earlier
        // failure. Once mirrorSound_ is false it stays false.
        mirrorSound_ = mirror_.Reset(w->forms) && mirrorSound_;
        table_ = w->table;
    }
    if (const auto* c = std::get_if<protocol::Changes>(&m)) {
        mirrorSound_ = mirror_.Apply(c->forms) && mirrorSound_;
        // A Changes without a table leaves the last table in place.
        if (c->table) table_ = *c->table;
    }
}

std::optional<protocol::Reply> TestClient::ReplyTo(std::uint64_t seq) {
    for (;;) {
        // Replies to other seqs are dropped here, but they stay in Taken(). Each step waits up to
        // kWaitMs, so the bound applies per message, not to the whole search.
        const auto r = WaitFor<protocol::Reply>();
        if (!r || r->seq == seq) return r;
    }
}

int TestClient::JoinAndWait(const protocol::Join& join) {
    Send(join);
    const auto w = WaitFor<protocol::Welcome>();
    return w ? w->seat : -1;
}

QString TestClient::Closed(int waitMs) {
    if (socket_.state() != QAbstractSocket::UnconnectedState) {
        QSignalSpy gone(&socket_, &QWebSocket::disconnected);
        gone.wait(waitMs);
    }
    return socket_.closeReason();
}

std::string TestClient::Show(const std::string& form, const std::string& control,
                             const std::string& property) const {
    // A property the mirror lacks comes back as "".
    return mirror_.Property(form, control, property).value_or("");
}

std::string TestClient::Dump(const std::string& form) const {
    const auto layout = LayoutJson(form);
    // A form without a layout, or with no Caption in the mirror, counts as not open and gives "".
    if (!layout || !mirror_.Property(form, "", "Caption")) return {};
    std::string out;
    auto line = [&](const std::string& control, const char* property) {
        if (const auto v = mirror_.Property(form, control, property))
            out += (control.empty() ? form : control) + "." + property + " = " + *v + "\n";
    };
    for (const char* p : kFormProperties) line("", p);
    // Controls are listed in the order of the layout's "controls" array, each with every property
    // from kControlProperties.
    const QJsonArray controls =
        QJsonDocument::fromJson(QByteArray::fromStdString(*layout)).object().value(QLatin1String("controls")).toArray();
    for (const auto& c : controls)
        for (const char* p : kControlProperties)
            line(c.toObject().value(QLatin1String("name")).toString().toStdString(), p);
    return out;
}

protocol::Join JoinOf(const protocol::Created& made, int seat) {
    return {made.room, seat == 0 ? made.spectator : made.tokens[static_cast<std::size_t>(seat - 1)]};
}

protocol::Create ThreePeople() {
    protocol::Create c;
    c.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
    c.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
    c.seats[2] = {protocol::SeatChoice::Kind::Person, "Carla", ""};
    return c;
}

quint16 FreePort() {
    // The probe is closed before returning, so the port is only free at this moment and may be
    // taken again before the test uses it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace korval::testing
