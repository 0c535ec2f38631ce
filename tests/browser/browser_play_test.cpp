// Pages in Debian's Chromium play rooms of a server on the loopback (the
// Python script drives them); afterwards every room they played replays from
// its recording to the very game the room holds.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <sstream>

#include "room/room.h"
#include "script/driver.h"
#include "script/named_values.h"
#include "page_host.h"

using namespace korval;

// Qt test object that starts a loopback server, runs play_test.py in Chromium against it, and
// requires each of the two rooms the script reports to replay from its recording.
class BrowserPlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<server::Server> server_;

    // The script's report: its last line of output.
    static QJsonObject Report(const QByteArray& output) {
        const QList<QByteArray> lines = output.trimmed().split('\n');
        // No output gives an empty object, which the caller reports together with the script's
        // stderr.
        return lines.isEmpty() ? QJsonObject{} : QJsonDocument::fromJson(lines.last()).object();
    }

    // Finds the room by code and token, dumps its game with its random draws, then runs the room's
    // recording followed by "dump" through ScriptDriver. The replay must exit with 0 and print
    // that same dump somewhere in its output.
    void RecordingReplaysTheRoom(const QString& code, const QString& token) {
        const auto opened = server_->Rooms().Find(code, token);
        QVERIFY2(opened, qPrintable(QStringLiteral("room %1 not found").arg(code)));
        std::shared_ptr<Room> room = opened->room;
        room->Settle();
        std::string dumped;
        room->Inspect([&](Session& s) {
            std::ostringstream out;
            DumpGame(s.game.s, s.game.random.Draws(), out);
            dumped = out.str();
        });
        std::istringstream script(room->Recording() + "dump\n");
        std::ostringstream printed, errors;
        ScriptDriver driver(script, printed);
        QCOMPARE(driver.Run(errors), 0);
        QVERIFY2(printed.str().find(dumped) != std::string::npos, qPrintable(code));
    }

private slots:
    void initTestCase() {
        // Port 0 lets the server pick a free port; the pages are pointed at server_->Port().
        server_ = testing::StartPageServer();
        QVERIFY(server_);
    }
    void cleanupTestCase() { server_.reset(); }

    void pagesPlayRoomsThatReplayFromTheirRecordings() {
        QProcess pages;
        // RunPages waits up to 400 seconds for the script to exit.
        QVERIFY(testing::RunPages(pages, QStringLiteral("play_test.py"),
                                  {QStringLiteral("http://127.0.0.1:%1").arg(server_->Port())}));
        const QByteArray output = pages.readAllStandardOutput();
        const QJsonObject report = Report(output);
        QVERIFY2(!report.isEmpty(), (output + pages.readAllStandardError()).constData());
        QVERIFY2(report.value("failure").toString().isEmpty(),
                 qPrintable(report.value("failure").toString() + "\n" + pages.readAllStandardError()));
        const QJsonArray rooms = report.value("rooms").toArray();
        QCOMPARE(rooms.size(), 2);
        for (const auto& r : rooms)
            RecordingReplaysTheRoom(r.toObject().value("room").toString(), r.toObject().value("token").toString());
    }
};

QTEST_GUILESS_MAIN(BrowserPlayTest)
#include "browser_play_test.moc"
