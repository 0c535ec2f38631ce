// korval-server killed with SIGKILL and started again on the same data
// folder: its players reconnect with the same links and find the game as
// their last completed action left it, and play goes on. The program runs
// on the real clock, so the test waits (with bounds) for the lot auction to
// end before the kill: then nothing moves the game but the players.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "test_client.h"

using namespace korval;
using namespace korval::testing;
using Status = protocol::Reply::Status;

namespace {

// The auction after a bid runs 13 seconds of real time; this only bounds it.
constexpr int kAuctionBoundMs = 60000;

long long Number(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

}  // namespace

class RestartTest : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    QProcess server_;
    quint16 port_ = 0;

    // Starts the program and waits until it takes connections.
    bool Start() {
        server_.setProgram(QStringLiteral(KORVAL_SERVER_PROGRAM));
        server_.setArguments({QStringLiteral("--port"), QString::number(port_), QStringLiteral("--bind"),
                              QStringLiteral("127.0.0.1"), QStringLiteral("--data"), data_.path() + "/salas"});
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        if (!server_.waitForStarted(kWaitMs)) return false;
        for (int attempt = 0; attempt < 100 && server_.state() == QProcess::Running; ++attempt) {
            TestClient probe(port_);
            if (probe.Open()) return true;
            QTest::qWait(100);
        }
        return false;
    }

    // Every client has taken every message sent to it so far (the room
    // refuses each one's tick and changes nothing).
    static void Sync(const std::array<std::unique_ptr<TestClient>, 4>& at) {
        for (int p = 1; p <= 3; ++p) {
            const auto r = at[static_cast<std::size_t>(p)]->Play("tick Form1.Timer1");
            QVERIFY(r && r->status == Status::Refused);
        }
    }

private slots:
    void cleanupTestCase() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(kWaitMs)) {
            server_.kill();
            server_.waitForFinished(kWaitMs);
        }
    }

    void aKilledServerComesBackAsItsPlayersLastSawIt() {
        port_ = FreePort();
        QVERIFY(port_ != 0);
        QVERIFY(Start());
        TestClient maker(port_);
        maker.Send(ThreePeople());
        const auto made = maker.WaitFor<protocol::Created>();
        QVERIFY(made);
        std::array<std::unique_ptr<TestClient>, 4> at;
        for (int p = 1; p <= 3; ++p) {
            at[p] = std::make_unique<TestClient>(port_);
            QCOMPARE(at[p]->JoinAndWait(JoinOf(*made, p)), p);
        }

        // Bruna visits the bank; Ana buys 50 lots of company 2.
        QCOMPARE(at[2]->Play("click Form1.Label28")->status, Status::Applied);
        QCOMPARE(at[2]->Play("key BKorVal 27")->status, Status::Applied);
        QCOMPARE(at[1]->Play("click Form1.CJoG1")->status, Status::Applied);
        const long long wallet = Number(at[1]->Show("Form1", "CarteiRa1", "Text"));
        QCOMPARE(at[1]->Play("hover Form1.Label12(2)")->status, Status::Applied);
        QCOMPARE(at[1]->Play("click Form1.Command4")->status, Status::Applied);
        QCOMPARE(at[1]->Play("type OPCompRa.Text1 \"50\"")->status, Status::Applied);
        QCOMPARE(at[1]->Play("click OPCompRa.Command2")->status, Status::Applied);
        Sync(at);
        QVERIFY(Number(at[1]->Show("Form1", "CarteiRa1", "Text")) < wallet);
        // Everyone asks for the pregão; Carla bids in the auction it opens.
        const std::string fresh = at[1]->Show("Form1", "Label17", "Text");
        for (int p = 1; p <= 3; ++p) QCOMPARE(at[p]->Play("click Form1.Command7")->status, Status::Applied);
        QCOMPARE(at[3]->Play("key Form1 67")->status, Status::Applied);
        Sync(at);
        QCOMPARE(Number(at[1]->Show("Form1", "Label17", "Text")), Number(fresh) + 1);
        QCOMPARE(at[1]->Show("Form1", "Label23", "Text"), std::string("\"3\""));
        // The room's clock ends the auction.
        QVERIFY(QTest::qWaitFor(
            [&] {
                while (at[1]->Pending()) at[1]->Next(0);
                return at[1]->Show("Form1", "Timer1", "Enabled") == "False";
            },
            kAuctionBoundMs));
        Sync(at);
        const std::string before = at[1]->Dump("Form1");
        QVERIFY(before.find("CarteiRa1.Text = ") != std::string::npos);
        for (int p = 2; p <= 3; ++p) QCOMPARE(at[p]->Dump("Form1"), before);
        QCOMPARE(at[1]->Mirror().Open(), std::vector<std::string>{"Form1"});
        const protocol::TableState table = at[1]->Table();

        server_.kill();  // SIGKILL: no chance to write anything more
        QVERIFY(server_.waitForFinished(kWaitMs));
        QCOMPARE(server_.exitStatus(), QProcess::CrashExit);
        for (int p = 1; p <= 3; ++p) {
            at[p]->Closed();
            QVERIFY(!at[p]->Open());
        }
        QVERIFY(Start());

        std::array<std::unique_ptr<TestClient>, 4> back;
        for (int p = 1; p <= 3; ++p) {
            back[p] = std::make_unique<TestClient>(port_);
            QCOMPARE(back[p]->JoinAndWait(JoinOf(*made, p)), p);
        }
        Sync(back);
        for (int p = 1; p <= 3; ++p) {
            QCOMPARE(back[p]->Mirror().Open(), std::vector<std::string>{"Form1"});
            QCOMPARE(back[p]->Dump("Form1"), before);
            for (std::size_t s = 0; s < 3; ++s) QCOMPARE(back[p]->Table().seats[s].name, table.seats[s].name);
            QCOMPARE(back[p]->Table().floor, table.floor);
        }
        // Play goes on: another agreed pregão.
        for (int p = 1; p <= 3; ++p) QCOMPARE(back[p]->Play("click Form1.Command7")->status, Status::Applied);
        Sync(back);
        QCOMPARE(Number(back[2]->Show("Form1", "Label17", "Text")), Number(fresh) + 2);
        QVERIFY(back[1]->MirrorSound() && back[2]->MirrorSound() && back[3]->MirrorSound());
    }
};

QTEST_GUILESS_MAIN(RestartTest)
#include "restart_test.moc"
