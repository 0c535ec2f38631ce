// The protocol fuzzer: a fixed number of bad messages, drawn from a seeded
// generator (a failure names the seed and the message), against a server on
// the loopback. The server stays up, answers every bad message with an Error
// or a Reply that applies nothing, closes floods and binary or oversized
// messages with a reason, and a room nobody fuzzed hears nothing of it.
// The rooms' clock stands still: only messages move them.
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "epoll_main.h"
#include "server/fiber_host.h"
#include "server/server.h"
#include "test_client.h"

using namespace korval;
using namespace korval::testing;
using Json = nlohmann::json;
using Status = protocol::Reply::Status;

namespace {

constexpr std::uint32_t kSeed = 20240611;
constexpr int kMessages = 3000;
// The seqs of the events that wait for the room (the last closes the run);
// no fuzzed event has one.
constexpr std::uint64_t kLastSeq = 9007199254740991ULL;
constexpr std::uint64_t kSyncSeqs = kLastSeq - 1000;

class Fuzz {
public:
    explicit Fuzz(std::uint32_t seed) : rng_(seed) {}
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Below(100) < percent; }

    QByteArray Bytes(int most) {
        QByteArray b(Below(most + 1), '\0');
        for (char& c : b) c = static_cast<char>(Below(256));
        return b;
    }
    std::string Word() {
        static const char* const words[] = {"v", "type", "room", "token", "seq", "line", "seats", "level",
                                            "kind", "name", "personality", "join", "event", "create", "person"};
        return Chance(70) ? words[Below(15)] : Bytes(12).toHex().toStdString();
    }
    Json Value(int depth) {
        switch (Below(depth > 0 ? 9 : 6)) {
            case 0: return nullptr;
            case 1: return Chance(50);
            case 2: return Huge();
            case 3: return Below(100) - 10;
            case 4: return Word();
            case 5: return std::string(static_cast<std::size_t>(Below(300)), static_cast<char>('a' + Below(26)));
            case 6: {
                Json a = Json::array();
                for (int i = Below(4); i > 0; --i) a.push_back(Value(depth - 1));
                return a;
            }
            default: {
                Json o = Json::object();
                for (int i = Below(5); i > 0; --i) o[Word()] = Value(depth - 1);
                return o;
            }
        }
    }
    Json Huge() {
        static const Json huge[] = {Json(18446744073709551615ULL), Json(-9223372036854775807LL - 1), Json(1e308),
                                    Json(9007199254740993ULL), Json(-1), Json(0.5), Json(4294967296LL)};
        return huge[Below(7)];
    }
    // A JSON object that looks like a message: the version and a known type
    // most of the time, then anything.
    Json Message() {
        Json o = Value(3);
        if (!o.is_object()) o = Json::object();
        if (Chance(80)) o["v"] = Chance(90) ? Json(1) : Value(1);
        if (Chance(80)) o["type"] = Chance(90) ? Json(Word()) : Value(1);
        return o;
    }
    // One field of a valid message removed, of the wrong kind, huge, long
    // or deeply nested.
    Json Mutate(Json m) {
        std::vector<std::string> keys;
        for (auto it = m.begin(); it != m.end(); ++it) keys.push_back(it.key());
        const std::string key = keys[static_cast<std::size_t>(Below(static_cast<int>(keys.size())))];
        switch (Below(5)) {
            case 0: m.erase(key); break;
            case 1: m[key] = Value(1); break;
            case 2: m[key] = Huge(); break;
            case 3: m[key] = std::string(static_cast<std::size_t>(Below(3000)), 'x'); break;
            default: {
                Json nest = Value(0);
                for (int i = Below(1500); i > 0; --i) {
                    Json outer = Json::array();
                    outer.push_back(std::move(nest));
                    nest = std::move(outer);
                }
                m[key] = nest;
            }
        }
        return m;
    }
    // An event line nothing on the board answers to.
    std::string BadLine() {
        switch (Below(8)) {
            case 0: return "click " + Word() + "." + Word();
            case 1: return "click Form1.Nenhum" + std::to_string(Below(1000));
            case 2: return "type Form1.Text1 \"" + std::string(static_cast<std::size_t>(Below(1100)), 'z') + "\"";
            case 3: return "scroll Form1.Label17 " + std::to_string(Below(2) ? -99999999 : 99999999);
            case 4: return "key Form1 " + std::to_string(1000 + Below(100000));
            case 5: return Chance(50) ? "answer yes" : "answer cancel";
            case 6: return "key BKorVal 27";  // the bank is not open
            default: return Bytes(60).toStdString();
        }
    }

private:
    std::mt19937 rng_;
};

// Whether the server must answer `text` with an Error (else with a Reply).
bool Malformed(const std::string& text) {
    const auto parsed = protocol::ParseClientMessage(text);
    if (std::holds_alternative<protocol::Malformed>(parsed)) return true;
    // A seated connection may neither join nor create again.
    return !std::holds_alternative<protocol::Event>(std::get<protocol::ClientMessage>(parsed));
}

}  // namespace

class FuzzTest : public QObject {
    Q_OBJECT

    QTemporaryDir web_;
    // The rate's clock: it leaps at each message the server reads, so only a
    // flood (while it stands still) meets the rate.
    std::shared_ptr<std::atomic<qint64>> now_ = std::make_shared<std::atomic<qint64>>(0);
    std::shared_ptr<std::atomic<bool>> flowing_ = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<server::Server> server_;

    quint16 Port() const { return server_->Port(); }
    protocol::Created Create() {
        TestClient maker(Port());
        maker.Send(ThreePeople());
        const auto made = maker.WaitFor<protocol::Created>();
        return made ? *made : protocol::Created{};
    }

private slots:
    void initTestCase() {
        server::ServerOptions options;
        options.port = 0;
        options.bind = QStringLiteral("127.0.0.1");
        options.webDir = web_.path();
        // Rooms on a clock that stands still: a new game's lot auction does
        // not count down, so whatever reaches the quiet room came from the fuzz.
        options.rooms.clock = std::make_shared<ManualClock>();
        // Run again with the rooms as fibers of this thread, as korval-server runs them.
        if (qEnvironmentVariableIsSet("KORVAL_ROOM_FIBERS")) options.rooms.host = std::make_shared<server::FiberHost>();
        options.limits.clock = [now = now_, flowing = flowing_] {
            return *flowing ? now->fetch_add(100000) : now->load();
        };
        server_ = std::make_unique<server::Server>(options);
        QString why;
        QVERIFY2(server_->Start(&why), qUtf8Printable(why));
    }
    void cleanupTestCase() { server_.reset(); }

    void badMessagesAreAnsweredAndReachNoOtherRoom() {
        const protocol::Created quietRoom = Create(), fuzzRoom = Create();
        QVERIFY(!quietRoom.room.empty() && !fuzzRoom.room.empty());
        TestClient quiet(Port()), seated(Port());
        QCOMPARE(quiet.JoinAndWait(JoinOf(quietRoom, 1)), 1);
        QCOMPARE(seated.JoinAndWait(JoinOf(fuzzRoom, 1)), 1);
        const std::string firstPregao = quiet.Show("Form1", "Label17", "Text");
        QCOMPARE(quiet.Play("tick Form1.Timer1")->status, Status::Refused);
        const std::size_t quietBefore = quiet.Taken().size();

        Fuzz fuzz(kSeed);
        int errorsDue = 0, repliesDue = 0, closedAsDue = 0, closed = 0;
        std::uint64_t sync = kSyncSeqs;
        const protocol::Join joins[] = {{"AAAAAAAAAAAAAAAAAAAAAA", fuzzRoom.tokens[0]},
                                        {fuzzRoom.room, quietRoom.tokens[1]},
                                        {quietRoom.room, fuzzRoom.spectator},
                                        {fuzzRoom.room, fuzzRoom.tokens[0].substr(1)},
                                        {fuzzRoom.room, "x"}};
        const std::string valid[] = {protocol::Encode(protocol::ClientMessage{protocol::Join{fuzzRoom.room, "x"}}),
                                     protocol::Encode(protocol::ClientMessage{protocol::Event{7, "tick Form1.Timer1"}}),
                                     protocol::Encode(protocol::ClientMessage{ThreePeople()})};
        for (int i = 0; i < kMessages; ++i) {
            const int kind = fuzz.Below(1000);
            std::string text;
            if (kind < 10) {  // a fresh connection: a wrong token, a binary frame, too much, a flood
                // The room has answered everything sent before.
                seated.Send(protocol::Event{++sync, "tick Form1.Timer1"});
                QVERIFY2(seated.ReplyTo(sync), "the fuzzed room stopped answering");
                TestClient other(Port());
                QVERIFY(other.Open());
                QString expect;
                if (kind < 4) {
                    other.Send(joins[fuzz.Below(5)]);
                    expect = QStringLiteral("sala ou convite desconhecido");
                    const auto e = other.WaitFor<protocol::Error>();
                    QVERIFY(e && e->reason == expect.toStdString());
                } else if (kind < 7) {
                    other.SendBinary(fuzz.Bytes(100));
                    expect = QStringLiteral("mensagem binária");
                    QVERIFY(other.WaitFor<protocol::Error>());
                } else if (kind < 8) {
                    other.SendText(QString(int(protocol::kMaxClientMessage) + 1 + fuzz.Below(5000), QLatin1Char('{')));
                    expect = QStringLiteral("mensagem grande demais");
                } else {
                    *flowing_ = false;
                    for (int n = 0; n < 200 && other.Open(); ++n) {
                        other.SendText(QStringLiteral("[]"));
                        if (n % 50 == 0) QTest::qWait(1);
                    }
                    expect = QStringLiteral("mensagens demais");
                }
                const QString reason = other.Closed();
                *flowing_ = true;
                ++closed;
                // An oversized message is closed by the socket's own limit.
                closedAsDue += reason == expect || (kind == 7 && other.Socket().closeCode() ==
                                                                      QWebSocketProtocol::CloseCodeTooMuchData);
                continue;
            }
            if (kind < 300)
                text = fuzz.Bytes(200).toStdString();
            else if (kind < 500)
                text = fuzz.Message().dump();
            else if (kind < 750)
                text = fuzz.Mutate(Json::parse(valid[fuzz.Below(3)])).dump();
            else
                text = Json{{"v", 1}, {"type", "event"}, {"seq", fuzz.Below(1000000)}, {"line", fuzz.BadLine()}}.dump(
                    -1, ' ', false, Json::error_handler_t::replace);
            const QString sent = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            const QByteArray wire = sent.toUtf8();
            if (static_cast<std::size_t>(wire.size()) > protocol::kMaxClientMessage) continue;
            (Malformed(wire.toStdString()) ? errorsDue : repliesDue) += 1;
            seated.SendText(sent);
        }
        seated.Send(protocol::Event{kLastSeq, "tick Form1.Timer1"});
        const auto last = seated.ReplyTo(kLastSeq);
        QVERIFY2(last, "the fuzzed room stopped answering");

        int errors = 0, refused = 0, ignored = 0, applied = 0;
        for (const auto& m : seated.Taken()) {
            errors += std::holds_alternative<protocol::Error>(m);
            if (const auto* r = std::get_if<protocol::Reply>(&m); r && r->seq < kSyncSeqs)
                (r->status == Status::Refused ? refused : r->status == Status::Ignored ? ignored : applied) += 1;
        }
        qInfo("seed %u: %d errors, %d refused, %d ignored; %d of %d connections closed with their reason", kSeed,
              errors, refused, ignored, closedAsDue, closed);
        QCOMPARE(errors, errorsDue);
        QCOMPARE(refused + ignored + applied, repliesDue);
        QCOMPARE(applied, 0);
        QCOMPARE(closedAsDue, closed);
        QVERIFY(seated.Open());
        QCOMPARE(seated.Unparsed(), 0);

        // The other room heard nothing, and plays on.
        QCOMPARE(quiet.Pending(), 0);
        QCOMPARE(quiet.Taken().size(), quietBefore);
        QCOMPARE(quiet.Play("click Form1.Command7")->status, Status::Applied);
        QCOMPARE(quiet.Play("tick Form1.Timer1")->status, Status::Refused);
        QVERIFY(quiet.Show("Form1", "Label17", "Text") != firstPregao);

        // The server still makes and opens rooms.
        const protocol::Created fresh = Create();
        QVERIFY(!fresh.room.empty());
        TestClient newcomer(Port());
        QCOMPARE(newcomer.JoinAndWait(JoinOf(fresh, 2)), 2);
    }
};

KORVAL_EPOLL_TEST_MAIN(FuzzTest)
#include "fuzz_test.moc"
