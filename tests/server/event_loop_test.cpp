// korval-server's event loop: timers, events posted from other threads, and
// sockets that write more than one send takes, with every wait bounded.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "epoll_main.h"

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
};

}  // namespace

KORVAL_EPOLL_TEST_MAIN(EventLoopTest)
#include "event_loop_test.moc"
