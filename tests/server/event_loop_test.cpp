// korval-server's event loop: timers, events posted from other threads,
// sockets that write more than one send takes, and the rooms' fibers, with
// every wait bounded.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "epoll_main.h"
#include "server/fiber_host.h"

namespace {

constexpr int kWaitMs = 5000;

class EventLoopTest : public QObject {
    Q_OBJECT

private slots:
    void RunsOnTheServersLoop() {
        QVERIFY(dynamic_cast<korval::server::EpollDispatcher*>(QCoreApplication::eventDispatcher()) != nullptr);
    }

    void TimersFireRepeatStopAndTellTheirTime() {
        int repeats = 0, once = 0, stopped = 0;
        QTimer repeating, single, victim, killer, far;
        repeating.setTimerType(Qt::PreciseTimer);
        repeating.callOnTimeout([&] { ++repeats; });
        repeating.start(2);
        single.setSingleShot(true);
        single.callOnTimeout([&] { ++once; });
        single.start(1);
        // Both due at the same moment: the one that stops the other comes
        // first, and the stopped one must not fire.
        killer.setSingleShot(true);
        killer.callOnTimeout([&] { victim.stop(); });
        victim.setSingleShot(true);
        victim.callOnTimeout([&] { ++stopped; });
        killer.start(3);
        victim.start(3);
        far.start(100000);
        QVERIFY(QTest::qWaitFor([&] { return repeats >= 5; }, kWaitMs));
        QCOMPARE(once, 1);
        QCOMPARE(stopped, 0);
        QVERIFY(!single.isActive());
        QVERIFY(far.remainingTime() > 0 && far.remainingTime() <= 100000);
        repeating.stop();
        const int seen = repeats;
        QTest::qWait(20);
        QCOMPARE(repeats, seen);
        // A zero timer runs once per turn of the loop and lets the loop go on.
        int zero = 0;
        QTimer spin;
        spin.callOnTimeout([&] { ++zero; });
        spin.start(0);
        QVERIFY(QTest::qWaitFor([&] { return zero >= 100; }, kWaitMs));
    }

    void EventsPostedByOtherThreadsWakeTheLoop() {
        // The loop sleeps with nothing due; only the threads' posts wake it.
        constexpr int kThreads = 4, kEach = 500;
        std::atomic<int> posted{0};
        int received = 0;
        QEventLoop loop;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kEach; ++i) {
                    QMetaObject::invokeMethod(
                        &loop, [&] { if (++received == kThreads * kEach) loop.quit(); }, Qt::QueuedConnection);
                    ++posted;
                }
            });
        QTimer guard;
        guard.setSingleShot(true);
        guard.callOnTimeout(&loop, &QEventLoop::quit);
        guard.start(kWaitMs);
        loop.exec();
        for (auto& t : threads) t.join();
        QCOMPARE(received, kThreads * kEach);
    }

    void SocketsCarryLargeWritesAndSeeTheOtherEndClose() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        std::unique_ptr<QTcpSocket> accepted;
        bool gone = false;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            accepted.reset(server.nextPendingConnection());
            // An echo: what comes in goes back.
            QObject::connect(accepted.get(), &QTcpSocket::readyRead, [&] { accepted->write(accepted->readAll()); });
            QObject::connect(accepted.get(), &QTcpSocket::disconnected, [&] { gone = true; });
        });
        QTcpSocket client;
        QByteArray back;
        QObject::connect(&client, &QTcpSocket::readyRead, [&] { back += client.readAll(); });
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState && accepted; }, kWaitMs));
        // More than the kernel's buffers hold: the writers wait for room.
        QByteArray sent(8 * 1024 * 1024, '\0');
        for (int i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 + i / 4096);
        client.write(sent);
        QVERIFY(QTest::qWaitFor([&] { return back.size() >= sent.size(); }, 4 * kWaitMs));
        QVERIFY(back == sent);
        client.disconnectFromHost();
        QVERIFY(QTest::qWaitFor([&] { return gone; }, kWaitMs));
    }

    void FibersParkUntilWokenOrTheirTimeThenEnd() {
        korval::server::FiberHost host;
        const int room = 0;  // any address names a room
        std::vector<std::string> log;
        bool stop = false;
        host.Start(&room, [&] {
            log.push_back("started");
            host.Park(&room, -1);  // until woken
            log.push_back("woken");
            host.Park(&room, 5);  // until its time
            log.push_back("timed");
            host.Wake(&room);  // a wake that comes before the park is not lost
            host.Park(&room, -1);
            log.push_back("not parked");
            while (!stop) host.Park(&room, -1);
            log.push_back("ended");
        });
        QCOMPARE(log, std::vector<std::string>{"started"});  // ran at once, up to its first park
        QVERIFY(host.OnHostThread());
        QCOMPARE(host.Rooms(), std::size_t{1});
        host.Wake(&room);
        QVERIFY(QTest::qWaitFor([&] { return log.size() >= 4; }, kWaitMs));
        QCOMPARE(log, (std::vector<std::string>{"started", "woken", "timed", "not parked"}));
        // Woken from another thread, it stays parked until its condition holds.
        std::thread([&] { host.Wake(&room); }).join();
        QTest::qWait(5);
        QCOMPARE(log.size(), std::size_t{4});
        stop = true;
        std::thread([&] { host.Wake(&room); }).join();
        QVERIFY(QTest::qWaitFor([&] { return log.size() == 5; }, kWaitMs));
        QCOMPARE(log.back(), std::string("ended"));
        host.Finish(&room);
        QCOMPARE(host.Rooms(), std::size_t{0});
        host.Wake(&room);  // a room gone: nothing happens
    }
};

}  // namespace

KORVAL_EPOLL_TEST_MAIN(EventLoopTest)
#include "event_loop_test.moc"
