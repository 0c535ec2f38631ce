// Computer players in the real window, on the offscreen platform: one person
// and two computer seats; the computers act after each pregão through the
// same events a person makes, the board comes back to the person, a box of
// the person's is never answered by a computer, the recorded game replays
// headless to the same board, and the autosave keeps the computer seats.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/computer_turns.h"
#include "app/game_keeper.h"
#include "app/qt_renderer.h"
#include "ui/recorder.h"
#include "script/driver.h"
#include "script/named_values.h"
#include "ui/words.h"
#include "ui/saved_games.h"

using namespace korval;

namespace {

// The whole game as `dump` prints it, read from the game itself.
std::string Dump(Game& g) {
    std::ostringstream out;
    DumpGame(g.s, g.random.Draws(), out);
    return out.str();
}

// A person at seat 1 and the computer at seats 2 and 3, with no pause
// between the computers' events.
class Table {
public:
    // `recording`: where the recording is written (empty: kept in memory).
    explicit Table(std::uint64_t seed, const std::string& recording = "") : renderer(1.0), recorder(recording, seed) {
        renderer.Attach(session);
        renderer.SetRecorder(&recorder);
        renderer.SetQuitHandler([] {});
        session.game.random.Seed(seed);
        renderer.Dispatch("", [this] { session.Start(); });
    }

    QtRenderer renderer;
    Session session{renderer};
    Recorder recorder;
    ComputerTurns computers{renderer, session, 0};

    void Click(const char* form, const std::string& control) {
        QWidget* w = renderer.WidgetOf(form, control);
        QVERIFY2(w, control.c_str());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

    // Lets the event loop run until the computer players are done.
    bool AwaitComputers() {
        for (int i = 0; i < 20000 && computers.Running(); ++i) QCoreApplication::processEvents();
        return !computers.Running();
    }

    // The last seat selected: the auction's timer and the computers' bids
    // may come at any time on a busy machine.
    std::string LastSelected() const {
        const auto& lines = recorder.Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("click Form1.CJoG", 0) == 0) return *it;
        return {};
    }

    // The window manager's close (title-bar button or Alt+F4) on a window.
    void CloseFromTitleBar(const char* form) {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(renderer.WindowOf(form), &close);
    }

    // Starts a game with the person (if any) at seat 1 and the computer seats
    // given by their "Computador" box clicks (1 Cauteloso, 2 Arrojado).
    void Start(const std::string& person, std::initializer_list<std::pair<int, int>> computerSeats) {
        if (!person.empty()) QVERIFY(renderer.Apply(InputEvent::Type("FIniCiaL", "Text1(1)", person)).applied());
        for (const auto& [seat, clicks] : computerSeats)
            for (int i = 0; i < clicks; ++i) Click("FIniCiaL", "Check1(" + std::to_string(seat) + ")");
        Click("FIniCiaL", "Command1");
    }

    bool Recorded(const std::string& line) const {
        const auto& lines = recorder.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace

class ComputerPlayersTest : public QObject {
    Q_OBJECT

private slots:
    void computersPlayTheirTurnsAndReplayHeadless() {
        Table t(21);
        auto* name = qobject_cast<QLineEdit*>(t.renderer.WidgetOf("FIniCiaL", "Text1(1)"));
        QApplication::setActiveWindow(name->window());
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, "Ana Maria");
        t.Click("FIniCiaL", "Check1(2)");
        t.Click("FIniCiaL", "Check1(2)");  // a second click: Arrojado
        t.Click("FIniCiaL", "Check1(3)");
        QVERIFY(qobject_cast<QCheckBox*>(t.renderer.WidgetOf("FIniCiaL", "Check1(2)"))->isChecked());
        QCOMPARE(t.session.FindOpen("FIniCiaL")->Find("Text1(2)")->Text(), std::string("Arrojado"));
        QCOMPARE(t.session.FindOpen("FIniCiaL")->Find("Text1(3)")->Text(), std::string("Cauteloso"));
        t.Click("FIniCiaL", "Command1");
        QVERIFY(t.session.FindOpen("Form1"));

        // The first pregão ran at the start: the computers act, then the board
        // is the person's again.
        QVERIFY(t.AwaitComputers());
        QVERIFY2(t.Recorded("click Form1.CJoG2"), t.recorder.Script().c_str());
        QVERIFY2(t.Recorded("click Form1.CJoG3"), t.recorder.Script().c_str());
        QCOMPARE(t.LastSelected(), std::string("click Form1.CJoG1"));
        QCOMPARE(int(t.session.game.s.CurrentPlayer), 1);
        QVERIFY(t.Recorded("click OPCompRa.Command2"));  // Arrojado bought lots in the purchase window

        for (int pregao = 0; pregao < 4; ++pregao) {
            t.Click("Form1", "Command7");
            QVERIFY(t.AwaitComputers());
            QCOMPARE(int(t.session.game.s.CurrentPlayer), 1);
        }

        // The person's own question waits for the person.
        bool stillWaiting = false, asked = false;
        std::function<void(int)> look = [&](int rounds) {
            QMessageBox* box = t.renderer.OpenMessageBox();
            if (!box) {
                if (rounds < 200) QTimer::singleShot(0, [&, rounds] { look(rounds + 1); });
                return;
            }
            asked = true;
            if (rounds < 400) {
                QTimer::singleShot(0, [&, rounds] { look(rounds + 1); });
                return;
            }
            stillWaiting = true;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "&Não") b->click();
        };
        QTimer::singleShot(0, [&] { look(0); });
        t.Click("Form1", "Command6");  // the black market's offer: a question for seat 1
        QVERIFY(asked);
        QVERIFY(stillWaiting);
        QVERIFY(t.Recorded("answer no"));

        const std::string script = t.recorder.Script() + "dump\n";
        std::istringstream in(script);
        std::ostringstream out, err;
        ScriptDriver driver(in, out);
        QCOMPARE(driver.Run(err), 0);
        const std::string expected = Dump(t.session.game);
        const std::string replayed = out.str();
        QVERIFY2(replayed.size() >= expected.size() &&
                     replayed.compare(replayed.size() - expected.size(), expected.size(), expected) == 0,
                 script.c_str());
    }

    // The autosave keeps up with the computers' turns and keeps their seats
    // with all they remember: the game opened again in a new program goes on
    // where it stood, with the seats' memory and generators as they were,
    // and no seat plays a turn it has played already.
    void computerSeatsLiveOnInTheAutosave() {
        QTemporaryDir folder;
        std::string autosave;
        ComputerSeats before;
        {
            Table t(8);
            GameKeeper keeper(t.renderer, t.session, folder.path());
            t.Start("Ana Maria", {{2, 1}, {3, 2}});
            QVERIFY(t.AwaitComputers());
            for (int pregao = 0; pregao < 3; ++pregao) {
                t.Click("Form1", "Command7");
                QVERIFY(t.AwaitComputers());
            }
            QVERIFY(t.Recorded("click Form1.CJoG2"));
            keeper.Flush();
            autosave = keeper.AutosavePath().toStdString();
            before = t.session.game.computers;
        }
        QCOMPARE(before.Played(2) && before.Played(3), true);
        QVERIFY(before.seats[2].lots + before.seats[3].lots + before.seats[2].fund + before.seats[3].fund > 0);
        Table t(9);
        t.renderer.Dispatch("load", [&] { OpenSavedGame(t.session, autosave); });
        QVERIFY(t.session.FindOpen("Form1"));
        QCOMPARE(t.session.game.s.CJoG[2].tag, std::string("1"));
        QVERIFY(t.AwaitComputers());
        // The turns after this pregão were played before the program ended.
        QVERIFY2(!t.Recorded("click Form1.CJoG2") && !t.Recorded("click Form1.CJoG3"), t.recorder.Script().c_str());
        const ComputerSeats& after = t.session.game.computers;
        for (int p : {2, 3}) {
            QCOMPARE(after.seats[p].kind, before.seats[p].kind);
            QCOMPARE(after.seats[p].draws, before.seats[p].draws);
            QCOMPARE(after.seats[p].seed, before.seats[p].seed);
            QCOMPARE(after.seats[p].fund, before.seats[p].fund);
            QCOMPARE(after.seats[p].lots, before.seats[p].lots);
            QCOMPARE(after.seats[p].paid, before.seats[p].paid);
        }
        t.Click("Form1", "Command7");
        QVERIFY(t.AwaitComputers());
        const auto& lines = t.recorder.Lines();
        QCOMPARE(std::count(lines.begin(), lines.end(), "click Form1.CJoG2"), 1);
        QCOMPARE(std::count(lines.begin(), lines.end(), "click Form1.CJoG3"), 1);
        QCOMPARE(t.LastSelected(), std::string("click Form1.CJoG1"));
    }

    // A recording of a resumed game carries the game it starts from: the
    // autosave it was opened from goes on changing, and the recording still
    // replays to the same board.
    void aResumedGamesRecordingReplaysLater() {
        QTemporaryDir folder;
        {
            Table t(4);
            GameKeeper keeper(t.renderer, t.session, folder.path());
            t.Start("Ana Maria", {{2, 1}});
            QVERIFY(t.AwaitComputers());
            keeper.Flush();
        }
        const std::string recording = (folder.path() + "/partida.kvs").toStdString();
        std::string expected;
        {
            Table t(5, recording);
            GameKeeper keeper(t.renderer, t.session, folder.path());
            keeper.Open(keeper.AutosavePath());
            QVERIFY(t.AwaitComputers());
            for (int pregao = 0; pregao < 2; ++pregao) {
                t.Click("Form1", "Command7");
                QVERIFY(t.AwaitComputers());
            }
            keeper.Flush();
            QVERIFY(t.recorder.Flush());
            expected = Dump(t.session.game);
            const std::string load = t.recorder.Lines().at(1);
            QVERIFY2(load.rfind("load ", 0) == 0 && load.find("autosave") == std::string::npos, load.c_str());
        }
        // The autosave has moved on since; the copy beside the recording has not.
        std::FILE* file = std::fopen(recording.c_str(), "rb");
        QVERIFY(file);
        std::string script;
        for (int c; (c = std::fgetc(file)) != EOF;) script += static_cast<char>(c);
        std::fclose(file);
        std::istringstream in(script + "dump\n");
        std::ostringstream out, err;
        ScriptDriver driver(in, out);
        QCOMPARE(driver.Run(err), 0);
        const std::string replayed = out.str();
        QVERIFY2(replayed.size() >= expected.size() &&
                     replayed.compare(replayed.size() - expected.size(), expected.size(), expected) == 0,
                 script.c_str());
    }

    // A computer seat that goes bankrupt leaves the turns; the game goes on
    // with the others.
    void theGameGoesOnWhenAComputerGoesBankrupt() {
        Table t(12);
        QVERIFY(t.renderer.Apply(InputEvent::Type("FIniCiaL", "Text1(1)", "Ana Maria")).applied());
        t.Click("FIniCiaL", "Check1(2)");
        t.Click("FIniCiaL", "Check1(3)");
        t.Click("FIniCiaL", "Check1(3)");
        t.Click("FIniCiaL", "Command1");
        QVERIFY(t.AwaitComputers());
        // The person answers the table's boxes (the bankruptcy notice).
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            if (QMessageBox* box = t.renderer.OpenMessageBox()) box->defaultButton()->click();
        });
        boxes.start(5);
        t.session.game.s.CarteiRa[2].text = "-90.000,00";  // far below the line of bankruptcy
        t.Click("Form1", "Command7");
        QVERIFY(t.AwaitComputers());
        QCOMPARE(t.session.game.s.CarteiRa[2].text, std::string(kBankruptWallet));
        const auto selected = [&](const std::string& line) {
            return std::count(t.recorder.Lines().begin(), t.recorder.Lines().end(), line);
        };
        const auto seat2 = selected("click Form1.CJoG2"), seat3 = selected("click Form1.CJoG3");
        t.Click("Form1", "Command7");
        QVERIFY(t.AwaitComputers());
        QCOMPARE(selected("click Form1.CJoG2"), seat2);
        QCOMPARE(selected("click Form1.CJoG3"), seat3 + 1);
        QCOMPARE(t.LastSelected(), std::string("click Form1.CJoG1"));
    }

    // While the computers act, nothing of the person reaches the game, not
    // even the pointer's moves; the person's close waits for them (and
    // hurries them), and its question is the person's to answer.
    void thePersonWaitsWhileTheComputersAct() {
        Table t(17);
        t.Start("Ana Maria", {{2, 2}, {3, 1}});
        // The turns run from timers: nothing of theirs happens inside the
        // person's events sent here.
        QVERIFY(t.computers.Running());
        const std::size_t before = t.recorder.Lines().size();
        for (int company = 0; company < 8; ++company) {
            QWidget* label = t.renderer.WidgetOf("Form1", "Label12(" + std::to_string(company) + ")");
            QVERIFY(label);
            QMouseEvent move(QEvent::MouseMove, label->rect().center(), label->mapToGlobal(label->rect().center()),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &move);
            QTest::mouseClick(label, Qt::LeftButton);
        }
        QCOMPARE(t.recorder.Lines().size(), before);

        QString asked;
        bool askedWhileRunning = false;
        std::function<void()> answer = [&] {
            if (QMessageBox* box = t.renderer.OpenMessageBox()) {
                asked = box->text();
                askedWhileRunning = t.computers.Running();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == "&Não") b->click();
                return;
            }
            QTimer::singleShot(0, answer);
        };
        QTimer::singleShot(0, answer);
        t.CloseFromTitleBar("Form1");
        QVERIFY(asked.isEmpty());
        QVERIFY(t.AwaitComputers());
        for (int i = 0; i < 200 && asked.isEmpty(); ++i) QCoreApplication::processEvents();
        QCOMPARE(asked, QString("Sair agora? O jogo fica salvo e poderá ser continuado."));
        QVERIFY(!askedWhileRunning);
        QVERIFY(t.session.FindOpen("Form1"));
        QVERIFY(!t.renderer.Ended());
        QCOMPARE(t.LastSelected(), std::string("click Form1.CJoG1"));
    }

    // A table of computers only, all gone bankrupt, ends by itself on the
    // closing screen with the final ranking, which no computer closes.
    void aDemonstrationEveryoneLostEndsOnTheClosingScreen() {
        Table t(23);
        t.Start("", {{1, 1}, {2, 2}, {3, 1}});
        QVERIFY(t.AwaitComputers());
        for (int p = 1; p <= 3; ++p) t.session.game.s.CarteiRa[p].text = "-90.000,00";
        // The closing screen runs its own loop: it is watched from a timer,
        // which also reads the bankruptcy notices as a person would.
        bool shown = false, stayed = false;
        QElapsedTimer since;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QMessageBox* box = t.renderer.OpenMessageBox()) box->defaultButton()->click();
            if (!t.session.FindOpen("frmAbout")) return;
            if (!shown) {
                shown = true;
                since.start();
                for (int p = 1; p <= 3; ++p) QCOMPARE(t.session.game.s.CarteiRa[p].text, std::string(kBankruptWallet));
            } else if (!stayed && since.elapsed() > 3000) {
                // Twice the pause between a table's pregões: nothing closed it.
                stayed = !t.renderer.Ended();
                t.Click("frmAbout", "cmdOK");  // a person closes it
            }
        });
        watch.start(5);
        QVERIFY(QTest::qWaitFor([&] { return t.renderer.Ended(); }, 60000));
        QVERIFY(shown);
        QVERIFY(stayed);
    }

    // The start screen's marks follow the names the rules move up.
    void marksMoveWithTheirNames() {
        Table t(3);
        QVERIFY(t.renderer.Apply(InputEvent::Click("FIniCiaL", "Check1(3)")).applied());
        QVERIFY(t.renderer.Apply(InputEvent::Leave("FIniCiaL", "Text1(2)")).applied());
        Form& start = *t.session.FindOpen("FIniCiaL");
        QCOMPARE(start.Find("Text1(2)")->Text(), std::string("Cauteloso"));
        QCOMPARE(start.Find("Check1(2)")->f->value, 1);
        QCOMPARE(start.Find("Check1(3)")->f->value, 0);
    }
};

QTEST_MAIN(ComputerPlayersTest)
#include "computer_players_test.moc"
