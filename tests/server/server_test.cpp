// A server on 127.0.0.1 (a free port) and clients of it, each wait bounded.
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <memory>

#include "epoll_main.h"
#include "room/protocol.h"
#include "room/room.h"
#include "ui/session.h"
#include "server/server.h"

using namespace korval;
using namespace korval::server;

namespace {

// Every wait in this file is bounded by this many milliseconds, so a missing answer fails the test
// after five seconds instead of hanging it.
constexpr int kWaitMs = 5000;

// Every line the server logs while a test runs.
QStringList gLog;
// Message handler that appends each logged line to gLog; seatsJoinAndAreWelcomed installs it, and
// cleanup restores the default handler after every test.
void Capture(QtMsgType, const QMessageLogContext&, const QString& text) { gLog << text; }

// One client: the messages it got, in order.
class Client {
public:
    // The text handler is connected before the socket opens, so no early message is lost. The
    // Origin header is set only when one is given. A failed connect is not reported here: the test
    // asks Open().
    explicit Client(quint16 port, const QByteArray& origin = {}) {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& m) { got_ << m; });
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
        if (!origin.isEmpty()) request.setRawHeader("Origin", origin);
        QSignalSpy connected(&socket_, &QWebSocket::connected);
        socket_.open(request);
        connected.wait(kWaitMs);
    }
    bool Open() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void Send(const QString& text) { socket_.sendTextMessage(text); }
    void Send(const protocol::ClientMessage& m) { Send(QString::fromStdString(protocol::Encode(m))); }
    // The next message, parsed; nothing when none came in time.
    std::optional<protocol::ServerMessage> Next() {
        // Waits only when the queue is empty. The second check catches the case where the wait
        // timed out.
        if (got_.isEmpty()) (void)QTest::qWaitFor([this] { return !got_.isEmpty(); }, kWaitMs);
        if (got_.isEmpty()) return std::nullopt;
        // A message that does not parse is still consumed and yields nothing, the same as a
        // timeout.
        auto parsed = protocol::ParseServerMessage(got_.takeFirst().toStdString());
        if (auto* m = std::get_if<protocol::ServerMessage>(&parsed)) return *m;
        return std::nullopt;
    }
    // The reason of the next Error (empty when the next message is not one).
    QString NextError() {
        const auto m = Next();
        // Consumes exactly one message even when it is not an Error, so a test must expect the
        // Error to come next.
        const auto* e = m ? std::get_if<protocol::Error>(&*m) : nullptr;
        return e ? QString::fromStdString(e->reason) : QString();
    }
    // Waits for the server to close; its reason.
    QString Closed() {
        // A socket that is already unconnected returns its reason at once, without a five-second
        // wait on a signal that will never come.
        if (socket_.state() != QAbstractSocket::UnconnectedState) {
            QSignalSpy gone(&socket_, &QWebSocket::disconnected);
            gone.wait(kWaitMs);
        }
        return socket_.closeReason();
    }
    // Public so a test can send binary frames and read the close code directly.
    QWebSocket socket_;
    QStringList got_;
};

// Two person seats and one computer seat. The computer seat gets no invitation token, as
// seatsJoinAndAreWelcomed checks.
protocol::Create Table() {
    protocol::Create create;
    create.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
    create.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
    create.seats[2] = {protocol::SeatChoice::Kind::Computer, "Cauteloso", "Cauteloso"};
    return create;
}

// The pregão's number and the wallets, as the board shows them.
std::string Board(Room& room) {
    room.Settle();
    std::string text;
    // Appends the three controls' texts, each followed by "|", from every session that has Form1
    // open; a session without it adds nothing. Two equal strings therefore mean the same shown
    // number and wallets.
    room.Inspect([&](Session& s) {
        if (Form* board = s.FindOpen("Form1"))
            for (const char* control : {"Label17", "CarteiRa1", "CarteiRa2"}) text += (*board)[control].Text() + "|";
    });
    return text;
}

// Only seats 0 and 1 are filled; seat 2 keeps its default choice.
protocol::Create TwoPeople() {
    protocol::Create create;
    create.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
    create.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
    return create;
}

// Seat 0 joins with the spectator link and seat p with tokens[p-1]; for example, seat 2 uses
// tokens[1]. The seat must be 0 or a valid 1-based token index.
protocol::Join JoinOf(const protocol::Created& made, int seat) {
    return {made.room, seat == 0 ? made.spectator : made.tokens[static_cast<std::size_t>(seat - 1)]};
}

// A raw HTTP request, so the path goes out exactly as written.
QByteArray HttpGet(quint16 port, const QByteArray& method, const QByteArray& path) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(kWaitMs)) return {};
    // "Connection: close" makes the server end the connection after its answer, which also ends
    // the read loop when no Content-Length comes.
    socket.write(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    QDeadlineTimer deadline(kWaitMs);
    // Each pass waits up to 200 ms for bytes or a disconnect, and the whole loop stops at the
    // overall deadline.
    while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        (void)QTest::qWaitFor(
            [&] { return socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState; }, 200);
        answer += socket.readAll();
        // Once the header is complete, Content-Length says when the body is whole. For example,
        // with the header ending at offset 100 and a length of 22, the loop stops once the answer
        // holds 126 bytes. The 15 is the length of "content-length:".
        if (answer.contains("\r\n\r\n")) {
            const int headEnd = answer.indexOf("\r\n\r\n");
            const QByteArray head = answer.left(headEnd).toLower();
            const int at = head.indexOf("content-length:");
            if (at >= 0) {
                const int length = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                if (answer.size() - headEnd - 4 >= length) break;
            }
        }
    }
    // A last read picks up bytes that arrived after the final check.
    return answer + socket.readAll();
}

}  // namespace

class ServerTest : public QObject {
    Q_OBJECT

    QTemporaryDir web_;
    // One clock is shared by every server this object starts. A restarted server sees the same
    // room time, and room time moves only when a test moves it.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::unique_ptr<Server> server_;

    // The server always listens on the loopback with port 0, so the system picks a free port. The
    // web directory defaults to the temporary one holding index.html. Assigning server_ replaces
    // any earlier server.
    quint16 Start(ServerOptions options = {}) {
        options.port = 0;
        options.bind = QStringLiteral("127.0.0.1");
        options.rooms.clock = clock_;  // the rooms' time moves only when a test moves it
        if (options.webDir.isEmpty()) options.webDir = web_.path();
        server_ = std::make_unique<Server>(options);
        QString why;
        if (!server_->Start(&why)) qWarning("%s", qUtf8Printable(why));
        return server_->Port();
    }
    // A fresh client sends the Create and reads only the first answer. When that answer is not
    // Created, the result is an empty Created whose room is empty, which callers test for. The
    // maker's connection ends when it goes out of scope.
    protocol::Created CreateRoom(quint16 port, const protocol::Create& table = Table()) {
        Client maker(port);
        maker.Send(table);
        const auto m = maker.Next();
        const auto* made = m ? std::get_if<protocol::Created>(&*m) : nullptr;
        return made ? *made : protocol::Created{};
    }
    // The status of the answer to the client's event `seq`.
    static protocol::Reply::Status ReplyTo(Client& c, std::uint64_t seq) {
        for (int i = 0; i < 50; ++i) {
            const auto m = c.Next();
            if (!m) break;
            if (const auto* r = std::get_if<protocol::Reply>(&*m); r && r->seq == seq) return r->status;
        }
        return protocol::Reply::Status::Ignored;
    }
    // The reason of the first Error among the next messages.
    static QString ErrorAmong(Client& c) {
        for (int i = 0; i < 50; ++i) {
            const auto m = c.Next();
            if (!m) break;
            if (const auto* e = std::get_if<protocol::Error>(&*m)) return QString::fromStdString(e->reason);
        }
        return {};
    }
    // Returns -1 on a timeout or after 20 messages without a Welcome.
    static int WelcomeSeat(Client& c) {
        for (int i = 0; i < 20; ++i) {  // the room may say other things first
            const auto m = c.Next();
            if (!m) return -1;
            if (const auto* w = std::get_if<protocol::Welcome>(&*m)) return w->seat;
        }
        return -1;
    }

private slots:
    // Runs once before all tests. The page text written here is what pagesFilesOverHttp looks for.
    void initTestCase() {
        QFile index(web_.path() + "/index.html");
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("<h1>Jogar em rede</h1>");
    }
    // Runs after each test. The server is destroyed so the next Start builds a new one, and the
    // log handler is removed even when a test failed midway.
    void cleanup() {
        server_.reset();
        qInstallMessageHandler(nullptr);
    }

    // Serves the written index and a form layout with their content types. Paths that climb out of
    // the web directory, literally or percent-encoded, absolute system paths, dotfiles and non-GET
    // methods all answer 404.
    void pagesFilesOverHttp() {
        const quint16 port = Start();
        QVERIFY(port != 0);
        const QByteArray index = HttpGet(port, "GET", "/");
        QVERIFY2(index.startsWith("HTTP/1.1 200"), index.constData());
        QVERIFY(index.contains("Jogar em rede"));
        QVERIFY(index.toLower().contains("content-type: text/html; charset=utf-8"));
        const QByteArray form = HttpGet(port, "GET", "/forms/Form1.json");
        QVERIFY2(form.startsWith("HTTP/1.1 200"), form.left(200).constData());
        QVERIFY(form.toLower().contains("content-type: application/json"));
        for (const QByteArray& path : {QByteArray("/../index.html"), QByteArray("/%2e%2e/etc/passwd"),
                                       QByteArray("/etc/passwd"), QByteArray("/.hidden")})
            QVERIFY2(HttpGet(port, "GET", path).startsWith("HTTP/1.1 404"), path.constData());
        QVERIFY(HttpGet(port, "POST", "/index.html").startsWith("HTTP/1.1 404"));
    }

    // A WebSocket whose Origin is another site is closed with a reason. An Origin naming this host
    // and port is accepted, and a malformed message there gets an Error while the connection stays
    // open.
    void originOfAnotherSiteIsRefused() {
        const quint16 port = Start();
        Client stranger(port, "http://evil.example");
        QCOMPARE(stranger.Closed(), QStringLiteral("origem não permitida"));
        Client page(port, QStringLiteral("http://127.0.0.1:%1").arg(port).toLatin1());
        QVERIFY(page.Open());
        page.Send(QStringLiteral("{"));
        QVERIFY(!page.NextError().isEmpty());
        QVERIFY(page.Open());
    }

    // Bad JSON and an Event sent before any Join get an Error and keep the connection. A binary
    // frame gets an Error and then a close. A text message one character over the limit is closed
    // with the too-much-data code before any answer.
    void malformedBinaryAndOversizedMessages() {
        const quint16 port = Start();
        Client client(port);
        client.Send(QStringLiteral("isto não é JSON"));
        QVERIFY(!client.NextError().isEmpty());
        client.Send(protocol::Event{1, "click Form1.Command4"});  // before any Join
        QCOMPARE(client.NextError(), QStringLiteral("abra um lugar numa sala primeiro"));
        QVERIFY(client.Open());
        client.socket_.sendBinaryMessage("\x01\x02");
        QCOMPARE(client.NextError(), QStringLiteral("mensagens binárias não são aceitas"));
        QCOMPARE(client.Closed(), QStringLiteral("mensagem binária"));

        Client big(port);
        big.Send(QString(int(protocol::kMaxClientMessage) + 1, QLatin1Char('x')));
        big.Closed();
        QCOMPARE(big.socket_.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
        QVERIFY(big.got_.isEmpty());
    }

    // With a burst of 3 and a frozen clock, the 8 messages are handled as follows: 1 to 3 pass
    // (each gets a non-rate-limit Error, because "[]" is not a message), 4 and 5 are refused with
    // the rate-limit Error, and the third refusal (message 6) closes the connection instead.
    void rateLimitRefusesThenCloses() {
        ServerOptions options;
        options.limits.burst = 3;
        options.limits.refusalsBeforeClose = 3;
        options.limits.clock = [] { return qint64(0); };  // time stands still: nothing refills
        const quint16 port = Start(options);
        Client client(port);
        for (int i = 0; i < 8; ++i) client.Send(QStringLiteral("[]"));
        for (int i = 0; i < 3; ++i) {
            const QString reason = client.NextError();
            QVERIFY(!reason.isEmpty() && reason != QStringLiteral("mensagens demais: espere um pouco"));
        }
        QCOMPARE(client.NextError(), QStringLiteral("mensagens demais: espere um pouco"));
        QCOMPARE(client.NextError(), QStringLiteral("mensagens demais: espere um pouco"));
        QCOMPARE(client.Closed(), QStringLiteral("mensagens demais"));
    }

    // The third connection from one address is closed at once. The other two are closed after 50
    // ms without opening a room. A new connection after they close is accepted again, which shows
    // the per-address count drops on close.
    void silentAndCrowdedConnectionsAreClosed() {
        ServerOptions options;
        options.limits.firstMessageMs = 50;
        options.limits.connectionsPerAddress = 2;
        const quint16 port = Start(options);
        Client a(port), b(port), c(port);
        QCOMPARE(c.Closed(), QStringLiteral("conexões demais deste endereço"));
        QCOMPARE(a.Closed(), QStringLiteral("nenhuma sala aberta a tempo"));
        QCOMPARE(b.Closed(), QStringLiteral("nenhuma sala aberta a tempo"));
        Client d(port);  // the closed ones no longer count
        QCOMPARE(d.Closed(), QStringLiteral("nenhuma sala aberta a tempo"));
    }

    // An unknown room, a wrong token, a truncated token, a token of another room and the spectator
    // link of another room all get the same Error and close, so a client cannot tell which part
    // was wrong.
    void unknownRoomAndUnknownTokenAreOneAnswer() {
        const quint16 port = Start();
        const protocol::Created made = CreateRoom(port);
        const protocol::Created other = CreateRoom(port);
        QVERIFY(!made.room.empty() && !other.room.empty());
        const protocol::Join wrong[] = {{"AAAAAAAAAAAAAAAAAAAAAA", made.tokens[0]},
                                        {made.room, "AAAAAAAAAAAAAAAAAAAAAA"},
                                        {made.room, made.tokens[0].substr(1)},
                                        {made.room, other.tokens[0]},  // a link of another room
                                        {other.room, made.spectator}};
        for (const protocol::Join& join : wrong) {
            Client client(port);
            client.Send(join);
            QCOMPARE(client.NextError(), QStringLiteral("sala ou convite desconhecido"));
            QCOMPARE(client.Closed(), QStringLiteral("sala ou convite desconhecido"));
        }
    }

    // With a maximum of one room, a second Create is refused with an Error.
    void roomsUpToTheMaximum() {
        ServerOptions options;
        options.maxRooms = 1;
        const quint16 port = Start(options);
        QVERIFY(!CreateRoom(port).room.empty());
        Client client(port);
        client.Send(Table());
        QCOMPARE(client.NextError(), QStringLiteral("o servidor já tem salas demais; tente mais tarde"));
    }

    // Two people and a spectator join with their links and are welcomed to seats 1, 2 and 0. A
    // connection that already holds a seat cannot open another. No captured log line contains the
    // room id, a player token or the spectator link.
    void seatsJoinAndAreWelcomed() {
        gLog.clear();
        qInstallMessageHandler(Capture);
        const quint16 port = Start();
        Client maker(port);
        maker.Send(Table());
        const auto m = maker.Next();
        QVERIFY(m && std::holds_alternative<protocol::Created>(*m));
        const auto made = std::get<protocol::Created>(*m);
        // The computer seat has no invitation, so its token is empty.
        QCOMPARE(made.tokens[2], std::string());  // a computer seat
        QVERIFY(made.tokens[0] != made.tokens[1] && made.tokens[0] != made.spectator);
        Client ana(port), bia(port), watcher(port);
        ana.Send(JoinOf(made, 1));
        bia.Send(JoinOf(made, 2));
        watcher.Send(JoinOf(made, 0));
        QCOMPARE(WelcomeSeat(ana), 1);
        QCOMPARE(WelcomeSeat(bia), 2);
        QCOMPARE(WelcomeSeat(watcher), 0);
        // Even a valid link for a different seat is refused on a bound connection.
        ana.Send(JoinOf(made, 2));  // bound to its seat: never another
        QCOMPARE(ErrorAmong(ana), QStringLiteral("esta conexão já abriu um lugar"));
        qInstallMessageHandler(nullptr);

        QVERIFY(!gLog.isEmpty());
        for (const QString& line : gLog)
            for (const std::string& secret : {made.room, made.tokens[0], made.tokens[1], made.spectator})
                QVERIFY2(!line.contains(QString::fromStdString(secret)), qUtf8Printable(line));
    }

    // The data directory and the kept room file have no group or other permissions, and the file
    // holds no plain token. A board changed by an applied event is rebuilt identically by a new
    // server reading the same directory, and the seat can be joined again.
    void aRoomComesBackAfterARestart() {
        QTemporaryDir data;
        ServerOptions options;
        options.dataDir = data.path() + "/rooms";
        quint16 port = Start(options);
        constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Start must have created the rooms directory, since it does not exist beforehand.
        QCOMPARE(QFileInfo(options.dataDir).permissions() & kOthers, QFileDevice::Permissions());
        const protocol::Created made = CreateRoom(port, TwoPeople());
        QVERIFY(!made.room.empty());
        const QString roomFile = options.dataDir + "/" + QString::fromStdString(made.room) + ".room";
        QFile kept(roomFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray text = kept.readAll();
        QVERIFY(!text.contains(QByteArray::fromStdString(made.tokens[0])));  // only hashes
        QCOMPARE(kept.permissions() & kOthers, QFileDevice::Permissions());
        QVERIFY(kept.permissions() & QFileDevice::ReadOwner);
        std::string before, fresh;
        {
            const auto opened = server_->Rooms().Find(QString::fromStdString(made.room),
                                                      QString::fromStdString(made.tokens[0]));
            QVERIFY(opened);
            fresh = Board(*opened->room);
        }
        {
            Client ana(port);
            ana.Send(JoinOf(made, 1));
            QCOMPARE(WelcomeSeat(ana), 1);
            ana.Send(protocol::Event{1, "click Form1.Command7"});  // alone, Ana runs the pregão
            QCOMPARE(ReplyTo(ana, 1), protocol::Reply::Status::Applied);
            const auto opened = server_->Rooms().Find(QString::fromStdString(made.room),
                                                      QString::fromStdString(made.tokens[0]));
            QVERIFY(opened);
            before = Board(*opened->room);
            QVERIFY(before != fresh);
        }
        // The restarted server must rebuild the room only from the files in dataDir.
        server_.reset();  // as if the process were killed after its last autosave

        // Same options, so the same data directory; the port is new.
        port = Start(options);
        QCOMPARE(server_->Rooms().Count(), 1);
        const auto opened =
            server_->Rooms().Find(QString::fromStdString(made.room), QString::fromStdString(made.tokens[0]));
        QVERIFY(opened);
        QCOMPARE(Board(*opened->room), before);
        Client ana(port);
        ana.Send(JoinOf(made, 1));
        QCOMPARE(WelcomeSeat(ana), 1);
    }

    // A room whose game ends (about box, confirm, then its OK) is removed, and both its .room and
    // .korval files are deleted.
    void aFinishedRoomIsClosedAndItsFilesRemoved() {
        QTemporaryDir data;
        ServerOptions options;
        options.dataDir = data.path();
        const quint16 port = Start(options);
        const protocol::Created made = CreateRoom(port, TwoPeople());
        const QString kept = data.path() + "/" + QString::fromStdString(made.room);
        QVERIFY(QFileInfo::exists(kept + ".room"));
        Client ana(port);
        ana.Send(JoinOf(made, 1));
        QCOMPARE(WelcomeSeat(ana), 1);
        ana.Send(protocol::Event{1, "click Form1.Image2"});
        QCOMPARE(ReplyTo(ana, 1), protocol::Reply::Status::Applied);
        ana.Send(protocol::Event{2, "answer yes"});
        QCOMPARE(ReplyTo(ana, 2), protocol::Reply::Status::Applied);
        ana.Send(protocol::Event{3, "click frmAbout.cmdOK"});  // the closing screen ends the game
        // Removal follows the last event without a Reply being awaited, so the count is polled
        // until it reaches 0 or the wait runs out.
        QTRY_COMPARE_WITH_TIMEOUT(server_->Rooms().Count(), 0, kWaitMs);
        QVERIFY(!QFileInfo::exists(kept + ".room"));
        QVERIFY(!QFileInfo::exists(kept + ".korval"));
    }

    // A kept room whose game file cannot be read is not loaded. Both files are renamed with a .bad
    // suffix, and the original .room no longer exists.
    void aRefusedKeptRoomIsSetAside() {
        QTemporaryDir data;
        QFile room(data.path() + "/AAAAAAAAAAAAAAAAAAAAAA.room");
        QVERIFY(room.open(QIODevice::WriteOnly));
        room.write("{\"format\":1}");
        room.close();
        QFile game(data.path() + "/AAAAAAAAAAAAAAAAAAAAAA.korval");
        QVERIFY(game.open(QIODevice::WriteOnly));
        game.write("not a game");
        game.close();
        ServerOptions options;
        options.dataDir = data.path();
        QVERIFY(Start(options) != 0);
        QCOMPARE(server_->Rooms().Count(), 0);
        QVERIFY(QFileInfo::exists(room.fileName() + ".bad"));
        QVERIFY(QFileInfo::exists(game.fileName() + ".bad"));
        QVERIFY(!QFileInfo::exists(room.fileName()));
    }
};

KORVAL_EPOLL_TEST_MAIN(ServerTest)
#include "server_test.moc"
