// Three people and a spectator play one room through a server on the
// loopback, each over a WebSocket of its own: the floor, the agreed pregão,
// bids from every seat at once, a question for the right seat, a spectator
// who only watches, a seat taken over. At the end every client draws the
// room's very forms, and the room's recording replays to the same game.
// The rooms' clock moves only when the test moves it; waits are bounds.
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sstream>

#include "room/form_state.h"
#include "room/room.h"
#include "script/driver.h"
#include "script/named_values.h"
#include "server/fiber_host.h"
#include "server/server.h"
#include "test_client.h"

using namespace korval;
using namespace korval::testing;
using Status = protocol::Reply::Status;

namespace {

// "6.800,00" (as the mirror prints it, quoted) in hundredths.
long long Cents(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

}  // namespace

class RoomPlayTest : public QObject {
    Q_OBJECT

    QTemporaryDir web_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::unique_ptr<server::Server> server_;
    protocol::Created made_;
    std::shared_ptr<Room> room_;
    // 0: the spectator; 1 to 3: the seats.
    std::array<std::unique_ptr<TestClient>, 4> at_;

    TestClient& C(int p) { return *at_[static_cast<std::size_t>(p)]; }

    // Every client has taken every message the room sent it so far: a tick
    // is the room's own, so each one's is refused and changes nothing.
    void SyncAll() {
        room_->Settle();
        for (auto& c : at_) {
            const auto r = c->Play("tick Form1.Timer1");
            QVERIFY(r && r->status == Status::Refused);
        }
    }
    std::string Board(int p, const char* control, const char* property = "Text") {
        return C(p).Show("Form1", control, property);
    }
    // What every client shows of a board control, when they agree.
    std::string Everyone(const char* control, const char* property = "Text") {
        const std::string seen = Board(0, control, property);
        for (int p = 1; p <= 3; ++p)
            if (Board(p, control, property) != seen) return "(clients differ)";
        return seen;
    }
    std::array<bool, 3> Asked(int p) {
        const auto& seats = C(p).Table().seats;
        return {seats[0].asked, seats[1].asked, seats[2].asked};
    }

private slots:
    void initTestCase() {
        server::ServerOptions options;
        options.port = 0;
        options.bind = QStringLiteral("127.0.0.1");
        options.webDir = web_.path();
        options.rooms.clock = clock_;
        // Run again with the rooms as fibers of this thread, as korval-server runs them.
        if (qEnvironmentVariableIsSet("KORVAL_ROOM_FIBERS")) options.rooms.host = std::make_shared<server::FiberHost>();
        server_ = std::make_unique<server::Server>(options);
        QString why;
        QVERIFY2(server_->Start(&why), qUtf8Printable(why));
    }
    void cleanupTestCase() {
        room_.reset();
        for (auto& c : at_) c.reset();
        server_.reset();
    }

    void threeSeatsAndASpectatorJoinARoomTheyCreate() {
        TestClient maker(server_->Port());
        maker.Send(ThreePeople());
        const auto made = maker.WaitFor<protocol::Created>();
        QVERIFY(made);
        made_ = *made;
        QVERIFY(!made_.spectator.empty());
        for (const std::string& token : made_.tokens) QVERIFY(!token.empty() && token != made_.spectator);
        for (int p = 0; p <= 3; ++p) {
            at_[static_cast<std::size_t>(p)] = std::make_unique<TestClient>(server_->Port());
            QCOMPARE(C(p).JoinAndWait(JoinOf(made_, p)), p);
        }
        const auto opened = server_->Rooms().Find(QString::fromStdString(made_.room),
                                                  QString::fromStdString(made_.tokens[0]));
        QVERIFY(opened);
        room_ = opened->room;
        SyncAll();
        const char* names[] = {"Ana", "Bruna", "Carla"};
        for (int p = 0; p <= 3; ++p)
            for (std::size_t s = 0; s < 3; ++s) {
                QCOMPARE(C(p).Table().seats[s].name, std::string(names[s]));
                QVERIFY(C(p).Table().seats[s].connected);
            }
        QCOMPARE(C(0).Mirror().Open(), std::vector<std::string>{"Form1"});
    }

    void aDialogHoldsTheFloorForItsSeat() {
        const auto opened = C(2).Play("click Form1.Label28");  // Bruna opens the bank
        QVERIFY(opened && opened->status == Status::Applied);
        SyncAll();
        for (int p = 0; p <= 3; ++p) {
            QCOMPARE(C(p).Mirror().Open(), (std::vector<std::string>{"Form1", "BKorVal"}));
            QCOMPARE(C(p).Table().floor, 2);
        }
        const auto refused = C(1).Play("click Form1.Label28");
        QVERIFY(refused);
        QCOMPARE(refused->status, Status::Refused);
        QCOMPARE(refused->reason, std::string("Bruna está jogando."));
        const auto closed = C(2).Play("key BKorVal 27");
        QVERIFY(closed && closed->status == Status::Applied);
        SyncAll();
        for (int p = 0; p <= 3; ++p) QCOMPARE(C(p).Mirror().Open(), std::vector<std::string>{"Form1"});
    }

    void thePregaoRunsOnceEverySeatAsked() {
        const std::string first = Everyone("Label17");
        QVERIFY(Cents(first) > 0);
        QCOMPARE(C(1).Play("click Form1.Command7")->status, Status::Applied);
        SyncAll();
        for (int p = 0; p <= 3; ++p) QCOMPARE(Asked(p), (std::array<bool, 3>{true, false, false}));
        // Bruna asks with P and withdraws with P again; Carla asks with keypad +.
        QCOMPARE(C(2).Play("key Form1 80")->status, Status::Applied);
        QCOMPARE(C(2).Play("key Form1 80")->status, Status::Applied);
        QCOMPARE(C(3).Play("key Form1 107")->status, Status::Applied);
        SyncAll();
        QCOMPARE(Asked(0), (std::array<bool, 3>{true, false, true}));
        QCOMPARE(Everyone("Label17"), first);
        QCOMPARE(C(2).Play("click Form1.Command7")->status, Status::Applied);
        SyncAll();
        QCOMPARE(Cents(Everyone("Label17")), Cents(first) + 1);
        for (int p = 0; p <= 3; ++p) QCOMPARE(Asked(p), (std::array<bool, 3>{false, false, false}));
        // Every pregão opens a lot auction on the board's one-second timer.
        QCOMPARE(Everyone("Timer1", "Enabled"), std::string("True"));
    }

    void everySeatBidsAtOnceWithItsOwnButtonOrKey() {
        const auto foreign = C(1).Play("click Form1.Command11");  // Bruna's bid button
        QVERIFY(foreign);
        QCOMPARE(foreign->status, Status::Refused);
        QCOMPARE(foreign->reason, std::string("Esse comando é de Bruna."));
        const long long opening = Cents(Everyone("Label20"));
        QVERIFY(opening > 0);
        // Ana's key A, Bruna's button, Carla's key L, sent before any answer.
        const std::uint64_t bids[] = {C(1).SendEvent("key Form1 65"), C(2).SendEvent("click Form1.Command11"),
                                      C(3).SendEvent("key Form1 76")};
        for (int p = 1; p <= 3; ++p) {
            const auto r = C(p).ReplyTo(bids[p - 1]);
            QVERIFY(r);
            QCOMPARE(r->status, Status::Applied);
        }
        SyncAll();
        QCOMPARE(Cents(Everyone("Label20")), opening + 3 * 100 * 100);  // three steps of 100,00
        const long long leader = Cents(Everyone("Label23"));
        QVERIFY2(leader >= 1 && leader <= 3, Everyone("Label23").c_str());
        QCOMPARE(Everyone("Label8"), std::string("\"12\""));  // a bid leaves 13 seconds; the board shows one less
        const long long wallet = Cents(Everyone(leader == 1 ? "CarteiRa1" : leader == 2 ? "CarteiRa2" : "CarteiRa3"));
        // The room's clock runs the countdown out; the bank buys the lot back.
        for (int second = 0; second < 20; ++second) {
            clock_->Advance(1000);
            room_->Settle();
        }
        SyncAll();
        QCOMPARE(Everyone("Timer1", "Enabled"), std::string("False"));
        QCOMPARE(Everyone("Label8"), std::string("\"0\""));
        // The leader paid the bid and got the bank's price back.
        const std::string notice = Everyone("Label18");
        QVERIFY2(notice.starts_with("\"O Banco Korval recomprou o lote por "), notice.c_str());
        QCOMPARE(Cents(Everyone(leader == 1 ? "CarteiRa1" : leader == 2 ? "CarteiRa2" : "CarteiRa3")),
                 wallet - (opening + 3 * 100 * 100) + Cents(notice));
    }

    void aQuestionIsAnsweredOnlyByItsSeat() {
        const std::uint64_t ask = C(1).SendEvent("click Form1.Image2");
        const auto box = C(2).WaitFor<protocol::Box>();
        QVERIFY(box);
        QCOMPARE(box->seat, 1);
        QCOMPARE(box->text, std::string("Deseja realmente encerrar o jogo ?"));
        QCOMPARE(C(1).ReplyTo(ask)->status, Status::Applied);
        const auto wrongSeat = C(2).Play("answer yes");
        QVERIFY(wrongSeat && wrongSeat->status == Status::Refused);
        const auto meanwhile = C(3).Play("click Form1.Label28");
        QVERIFY(meanwhile && meanwhile->status == Status::Refused);
        QCOMPARE(meanwhile->reason, std::string("Ana está respondendo uma pergunta."));
        QCOMPARE(C(1).Play("answer no")->status, Status::Applied);
        for (int p = 0; p <= 3; ++p) QVERIFY(C(p).WaitFor<protocol::BoxClosed>());
        QVERIFY(!room_->Finished());
    }

    void theSpectatorSendsNothing() {
        for (const char* line : {"click Form1.Label28", "click Form1.Command7", "answer yes", "key Form1 80"}) {
            const auto r = C(0).Play(line);
            QVERIFY(r);
            QCOMPARE(r->status, Status::Refused);
            QCOMPARE(r->reason, std::string("Quem assiste não joga."));
        }
    }

    void aSeatOpenedOnASecondConnectionIsTakenOver() {
        auto phone = std::make_unique<TestClient>(server_->Port());
        QCOMPARE(phone->JoinAndWait(JoinOf(made_, 1)), 1);
        QCOMPARE(C(1).Closed(), QStringLiteral("Este lugar foi aberto em outro aparelho."));
        at_[1] = std::move(phone);
        QCOMPARE(C(1).Play("click Form1.CJoG1")->status, Status::Applied);
        SyncAll();
        for (int p = 0; p <= 3; ++p) {
            QCOMPARE(C(p).Table().floor, 1);
            QVERIFY(C(p).Table().seats[0].connected);
        }
    }

    void everyClientDrawsTheRoomAndTheRecordingReplaysIt() {
        SyncAll();
        std::string dumped;
        FormsShot shot;
        room_->Inspect([&](Session& s) {
            std::ostringstream out;
            DumpGame(s.game.s, s.game.random.Draws(), out);
            dumped = out.str();
            shot = ShootOpenForms(s);
        });
        for (int p = 0; p <= 3; ++p) {
            QVERIFY(C(p).MirrorSound());
            QCOMPARE(C(p).Unparsed(), 0);
            QVERIFY2(C(p).Mirror().Matches(shot), qPrintable(QStringLiteral("client %1").arg(p)));
        }
        std::istringstream script(room_->Recording() + "dump\n");
        std::ostringstream printed, errors;
        int status = -1;
        {
            ScriptDriver driver(script, printed);
            status = driver.Run(errors);
        }
        QVERIFY2(status == 0, errors.str().c_str());
        QVERIFY(printed.str().find(dumped) != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(RoomPlayTest)
#include "room_play_test.moc"
