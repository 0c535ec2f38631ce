// The desktop game hosts (offscreen) and a page in Debian's Chromium plays
// the invited seat: the pregão agreed between the window and the page, the
// host's window closed and its game opened again, and the page back in its
// seat by itself, showing what the host's board shows.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "app/network_play.h"
#include "app/qt_renderer.h"
#include "app/remote_game.h"
#include "page_host.h"
#include "../qt/window_helpers.h"

using namespace korval;
using namespace korval::testing;

// Qt test object with one slot that hosts a game, runs host_test.py against its first invite link,
// closes and rebuilds the host, and compares the JSON report the page prints last with the host
// board's labels.
class BrowserHostTest : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    // Every NetworkPlay that MakeNetwork builds is given this same renderer, so HostText and
    // WindowOf read the board of whichever host is current.
    QtRenderer renderer_{1.0};
    // Reset to close the host's window and built again by MakeNetwork; Note returns an empty
    // string while it is null.
    std::unique_ptr<NetworkPlay> network_;
    // All of the script's standard output read so far: Said appends to it, and the final report is
    // parsed from its last line.
    QByteArray output_;

    // Both hosts get the same data_ folder and the test web folder, with empty callbacks, on the
    // loopback address.
    std::unique_ptr<NetworkPlay> MakeNetwork() {
        return std::make_unique<NetworkPlay>(renderer_, data_.path(), QStringLiteral(KORVAL_TEST_WEB_DIR),
                                             std::function<void()>(), std::function<void()>(),
                                             QStringLiteral("127.0.0.1"));
    }
    // Empty when the control is missing or is not a QLabel.
    QString HostText(const char* control) const {
        auto* label = qobject_cast<QLabel*>(renderer_.WidgetOf("Form1", control));
        return label ? label->text() : QString();
    }
    QString Note() const { return network_ ? QString::fromStdString(network_->Remote()->Note()) : QString(); }
    // Waits (bounded) for the script to print `line`.
    bool Said(QProcess& pages, const QByteArray& line) {
        // Drains stdout into output_ for up to 120 seconds, stopping early if the script exits;
        // the second check makes an exit without the line a failure, and the trailing newline
        // keeps a half-read line from matching.
        return QTest::qWaitFor(
            [&] {
                output_ += pages.readAllStandardOutput();
                return output_.contains(line + '\n') || pages.state() == QProcess::NotRunning;
            },
            120000) &&
               output_.contains(line + '\n');
    }

private slots:
    void cleanupTestCase() { network_.reset(); }

    void aPageComesBackWhenTheHostOpensTheGameAgain() {
        network_ = MakeNetwork();
        HostedGame::Setup setup;
        // Two people and a computer; only the first seat is played here, so Bruna's seat is the
        // one the page takes.
        setup.create.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
        setup.create.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
        setup.create.seats[2] = {protocol::SeatChoice::Kind::Computer, "Passivo", "Passivo"};
        setup.here = {true, false, false};
        network_->Host(0, setup);
        Click(Named<QPushButton>(network_->Dialog(), "createButton"));
        // The invites are read only once the game is playing and its board window exists.
        QTRY_VERIFY_WITH_TIMEOUT(network_->Playing() && renderer_.WindowOf("Form1"), 10000);
        const QString link = network_->Hosted().Invites(QStringLiteral("127.0.0.1")).front().link;

        QProcess pages;
        pages.setWorkingDirectory(QStringLiteral(KORVAL_BROWSER_TESTS));
        pages.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("host_test.py"), link});
        QVERIFY(pages.waitForStarted());
        // On failure the message carries both of the script's streams.
        QVERIFY2(Said(pages, "READY"), (output_ + pages.readAllStandardError()).constData());
        // Bruna asked from her page; Ana asks here: the pregão runs.
        const QString before = HostText("Label17");
        QVERIFY2(AskForThePregao(renderer_, "Ana", [this] { return Note(); },
                                 [&] { return HostText("Label17") != before; }),
                 qPrintable(Note()));

        network_.reset();  // the host's window closes
        QVERIFY2(Said(pages, "GONE"), (output_ + pages.readAllStandardError()).constData());
        // A new host on the same data folder; the "Sim" answer is set up before the box that asks
        // about the kept game appears.
        network_ = MakeNetwork();
        AnswerNextBox(renderer_, "Sim");
        QVERIFY(network_->OfferKept());
        // The script ends by itself once its page is back in its seat.
        QVERIFY(QTest::qWaitFor([&] { return pages.state() == QProcess::NotRunning; }, 120000));
        output_ += pages.readAllStandardOutput();
        // The report is the last line of output; whitespace is trimmed first so a trailing newline
        // does not leave an empty last line.
        const QJsonObject report = QJsonDocument::fromJson(output_.trimmed().split('\n').last()).object();
        QVERIFY2(report.value("failure").toString().isEmpty() && !report.isEmpty(),
                 (output_ + pages.readAllStandardError()).constData());
        QVERIFY2(report.value("errors").toArray().isEmpty(), output_.constData());
        // The page's counter must come to match the host's Label17, and it must differ from the
        // value the page saw before the pregão.
        QTRY_COMPARE_WITH_TIMEOUT(HostText("Label17"), report.value("counter").toString(), 10000);
        QVERIFY(report.value("counter").toString() != report.value("before").toString());
        QCOMPARE(HostText("CarteiRa2"), report.value("money").toString());
    }
};

QTEST_MAIN(BrowserHostTest)
#include "browser_host_test.moc"
