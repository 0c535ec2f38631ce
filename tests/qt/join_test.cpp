// The window as a client of a room (`korval --join LINK`): a server on the
// loopback with a room of two people; the window joins Ana's seat and a
// headless client Bruna's. The window's widgets click, type and answer; what
// Bruna does shows in the window; at the end the window's widgets show what
// the room's forms hold. The room's clock moves only when the test moves it;
// every wait is a bound.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/command_line.h"
#include "app/look.h"
#include "app/qt_renderer.h"
#include "app/remote_game.h"
#include "client/join_link.h"
#include "room/form_state.h"
#include "room/room.h"
#include "server/server.h"
#include "../server/test_client.h"
#include "window_matches_room.h"

using namespace korval;
using namespace korval::testing;
using Status = protocol::Reply::Status;

namespace {

QString LinkOf(quint16 port, const std::string& room, const std::string& token) {
    return QStringLiteral("http://127.0.0.1:%1/#room=%2&seat=%3")
        .arg(port)
        .arg(QString::fromStdString(room), QString::fromStdString(token));
}

client::JoinLink Parsed(const QString& link) { return std::get<client::JoinLink>(client::ParseJoinLink(link)); }

// The window of a room's seat: its renderer and its client.
struct Window {
    QtRenderer renderer{1.0};
    bool done = false;
    std::unique_ptr<RemoteGame> game;

    explicit Window(const QString& link) {
        game = std::make_unique<RemoteGame>(renderer, Parsed(link), [this] { done = true; });
        game->Start();
    }
    QWidget* Widget(const char* form, const char* control) const { return renderer.WidgetOf(form, control); }
    QString Text(const char* form, const char* control) const {
        QWidget* w = Widget(form, control);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QStringLiteral("<no widget %1.%2>").arg(form, control);
    }
    QString Note() const { return QString::fromStdString(game->Note()); }
    void Click(const char* form, const char* control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    void Hover(const char* form, const char* control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control);
        const QPoint at = w->rect().center();
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    void Answer(const QString& button) {
        QMessageBox* box = renderer.OpenMessageBox();
        QVERIFY(box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) return b->click();
        QFAIL(qPrintable("no button " + button));
    }
};

}  // namespace

class JoinTest : public QObject {
    Q_OBJECT

    QTemporaryDir web_;
    QTemporaryDir data_;
    server::ServerOptions options_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::unique_ptr<server::Server> server_;
    protocol::Created made_;
    std::shared_ptr<Room> room_;
    std::unique_ptr<Window> ana_;
    std::unique_ptr<TestClient> bruna_;

    QString Link(int seat) const {
        return LinkOf(server_->Port(), made_.room, seat == 0 ? made_.spectator : made_.tokens[static_cast<std::size_t>(seat - 1)]);
    }
    // What the room's own form shows in a control ("" when it is not open).
    std::string RoomText(const std::string& form, const std::string& control) {
        std::string text;
        room_->Settle();
        room_->Inspect([&](Session& s) {
            if (Form* f = s.FindOpen(form))
                if (Control* c = f->Find(control)) text = c->Text();
        });
        return text;
    }
    std::vector<std::string> RoomForms() {
        std::vector<std::string> names;
        room_->Settle();
        room_->Inspect([&](Session& s) {
            for (Form* f : s.OpenForms()) names.push_back(f->Name());
        });
        return names;
    }
    QString Mismatch() { return WindowMismatch(ana_->renderer, *room_); }

private slots:
    void initTestCase() {
        options_.port = 0;
        options_.bind = QStringLiteral("127.0.0.1");
        options_.webDir = web_.path();
        options_.dataDir = data_.path();
        options_.rooms.clock = clock_;
        server_ = std::make_unique<server::Server>(options_);
        QString why;
        QVERIFY2(server_->Start(&why), qUtf8Printable(why));
        options_.port = server_->Port();  // a restart opens the same port
        TestClient maker(server_->Port());
        protocol::Create two;
        two.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
        two.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
        maker.Send(two);
        const auto made = maker.WaitFor<protocol::Created>();
        QVERIFY(made);
        made_ = *made;
        const auto opened = server_->Rooms().Find(QString::fromStdString(made_.room),
                                                  QString::fromStdString(made_.tokens[0]));
        QVERIFY(opened);
        room_ = opened->room;
    }
    void cleanupTestCase() {
        ana_.reset();
        bruna_.reset();
        room_.reset();
        server_.reset();
    }

    void aLinkIsReadOrRefusedWithItsReason_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("refusal");  // empty: taken
        const QString long64(64, 'a');
        QTest::newRow("good") << "http://127.0.0.1:8766/#room=K7Q2&seat=p1_x8-Hq" << "";
        QTest::newRow("longest code") << "http://example.org:80/#room=" + long64 + "&seat=" + long64 << "";
        QTest::newRow("not http") << "ftp://127.0.0.1:8766/#room=K7Q2&seat=p1" << "não é um endereço http";
        QTest::newRow("no address") << "K7Q2" << "não é um endereço http";
        QTest::newRow("no fragment") << "http://127.0.0.1:8766/" << "falta a sala ou o lugar";
        QTest::newRow("no seat") << "http://127.0.0.1:8766/#room=K7Q2" << "falta a sala ou o lugar";
        QTest::newRow("empty seat") << "http://127.0.0.1:8766/#room=K7Q2&seat=" << "a chave do lugar não vale";
        QTest::newRow("code too long") << "http://127.0.0.1:8766/#room=" + long64 + "a&seat=p1"
                                       << "o código da sala não vale";
        QTest::newRow("blank in code") << "http://127.0.0.1:8766/#room=K7%20Q2&seat=p1" << "o código da sala não vale";
        QTest::newRow("port 0") << "http://127.0.0.1:0/#room=K7Q2&seat=p1" << "a porta 0 não existe";
    }
    void aLinkIsReadOrRefusedWithItsReason() {
        QFETCH(QString, link);
        QFETCH(QString, refusal);
        const auto parsed = client::ParseJoinLink(link);
        // The command line refuses it the same way, before any window.
        const CommandLine line = ParseCommandLine({"korval", "--join", link});
        if (refusal.isEmpty()) {
            QVERIFY(std::holds_alternative<client::JoinLink>(parsed));
            QVERIFY(line.run && line.options.join);
            return;
        }
        QVERIFY(std::holds_alternative<QString>(parsed));
        QVERIFY2(std::get<QString>(parsed).contains(refusal), qPrintable(std::get<QString>(parsed)));
        QCOMPARE(line.status, 2);
        QVERIFY2(QString::fromStdString(line.err).startsWith("korval: link inválido: " ), line.err.c_str());
    }
    void aGoodLinkNamesTheSocketAndTheLayouts() {
        const client::JoinLink link = Parsed("https://korval.example.org:8443/#room=K7Q2&seat=p1_x8-Hq");
        QCOMPARE(link.socket.toString(), QString("wss://korval.example.org:8443/"));
        QCOMPARE(link.page.toString(), QString("https://korval.example.org:8443/"));
        QCOMPARE(link.room, std::string("K7Q2"));
        QCOMPARE(link.token, std::string("p1_x8-Hq"));
        // A saved game and a room at once: one of them is too many.
        QCOMPARE(ParseCommandLine({"korval", "--join", "http://h:1/#room=a&seat=b", "jogo.korval"}).status, 2);
    }

    void theWindowJoinsASeatAndDrawsTheBoard() {
        ana_ = std::make_unique<Window>(Link(1));
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Widget("Form1", "CarteiRa1"), kWaitMs);
        QCOMPARE(ana_->game->Client().seat(), 1);
        QCOMPARE(ana_->Text("Form1", "CarteiRa1"), QString("6.800,00"));
        QCOMPARE(ana_->Text("Form1", "CarteiRa2"), QString("6.800,00"));
        bruna_ = std::make_unique<TestClient>(server_->Port());
        QCOMPARE(bruna_->JoinAndWait(protocol::Join{made_.room, made_.tokens[1]}), 2);
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Note().contains("Ana está jogando"), kWaitMs);
        QCOMPARE(ana_->renderer.WindowOf("Form1")->windowTitle().endsWith(ana_->Note()), true);
    }

    void aQuestionOfTheSeatIsAnsweredInTheWindow() {
        // SAIR, while nobody holds more lots than the others.
        ana_->Click("Form1", "Image2");
        QTRY_VERIFY2_WITH_TIMEOUT(ana_->renderer.OpenMessageBox(), qPrintable(ana_->Note()), kWaitMs);
        QCOMPARE(ana_->renderer.OpenMessageBox()->text(), QString("Deseja realmente encerrar o jogo ?"));
        const auto asked = bruna_->WaitFor<protocol::Box>();
        QVERIFY(asked);
        QCOMPARE(asked->seat, 1);
        QCOMPARE(bruna_->Play("answer yes")->status, Status::Refused);
        ana_->Answer("&Não");
        QVERIFY(bruna_->WaitFor<protocol::BoxClosed>());
        QTRY_VERIFY_WITH_TIMEOUT(!ana_->renderer.OpenMessageBox(), kWaitMs);
        QCOMPARE(RoomForms(), std::vector<std::string>{"Form1"});
    }

    void aClickAndTypingThroughTheWidgetsPlayInTheRoom() {
        // The pointer on a company selects it; "Comprar" opens its purchase.
        ana_->Hover("Form1", "Label12(2)");
        ana_->Click("Form1", "Command4");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->renderer.WindowOf("OPCompRa"), kWaitMs);
        QCOMPARE(RoomForms(), (std::vector<std::string>{"Form1", "OPCompRa"}));
        auto* box = qobject_cast<QLineEdit*>(ana_->Widget("OPCompRa", "Text1"));
        QVERIFY(box);
        QSignalSpy shown(box, &QLineEdit::textChanged);
        box->setFocus();
        // Two keys before the room answers either: the echo of "1" never
        // comes back over "12".
        QTest::keyClicks(box, "12");
        QTRY_COMPARE_WITH_TIMEOUT(RoomText("OPCompRa", "Text1"), std::string("12"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Mismatch(), QString(), kWaitMs);
        QStringList texts;
        for (const auto& args : shown) texts << args.at(0).toString();
        QCOMPARE(texts, (QStringList{"1", "12"}));
        // Enter presses the dialog's default button: twelve lots are bought.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!ana_->renderer.WindowOf("OPCompRa"), kWaitMs);
        QCOMPARE(RoomForms(), std::vector<std::string>{"Form1"});
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Text("Form1", "CarteiRa1") != QString("6.800,00"), kWaitMs);
        QCOMPARE(ana_->Text("Form1", "CarteiRa1").toStdString(), RoomText("Form1", "CarteiRa1"));
    }

    void whatTheOtherSeatDoesShowsInTheWindow() {
        // Bruna takes the floor by opening the bank: the window shows it.
        QCOMPARE(bruna_->Play("click Form1.Label28")->status, Status::Applied);
        QTRY_VERIFY_WITH_TIMEOUT(ana_->renderer.WindowOf("BKorVal"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Note().contains("Bruna está jogando"), kWaitMs);
        // Closing the board now is not Ana's to do in the room: her window
        // leaves it instead (her link opens the seat again).
        ana_->renderer.RequestClose("Form1");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->done, kWaitMs);
        ana_->done = false;
        QCOMPARE(RoomForms(), (std::vector<std::string>{"Form1", "BKorVal"}));
        QCOMPARE(bruna_->Play("key BKorVal 27")->status, Status::Applied);
        QTRY_VERIFY_WITH_TIMEOUT(!ana_->renderer.WindowOf("BKorVal"), kWaitMs);
        // Bruna asks for the pregão; the window says so, and runs it when Ana asks.
        QCOMPARE(bruna_->Play("click Form1.Command7")->status, Status::Applied);
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Note().contains("pediram o pregão: Bruna"), kWaitMs);
        const QString before = ana_->Text("Form1", "Label17");
        ana_->Click("Form1", "Command7");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Text("Form1", "Label17") != before, kWaitMs);
        QCOMPARE(ana_->Text("Form1", "Label17").toStdString(), RoomText("Form1", "Label17"));
        QTRY_VERIFY_WITH_TIMEOUT(!ana_->Note().contains("pediram"), kWaitMs);
        // The pregão opened a lot auction: Bruna's bid button is not Ana's,
        // and the title says so.
        ana_->Click("Form1", "Command11");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Note().contains("Esse comando é de Bruna."), kWaitMs);
        QVERIFY(!ana_->renderer.OpenMessageBox());
        // The room's clock runs the countdown out; the window follows it.
        for (int second = 0; second < 100; ++second) {
            clock_->Advance(1000);
            room_->Settle();
        }
        QTRY_COMPARE_WITH_TIMEOUT(ana_->Text("Form1", "Label8"), QString("0"), kWaitMs);
    }

    void aSpectatorSeesTheSameBoard() {
        Window watcher(Link(0));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.Widget("Form1", "CarteiRa1"), kWaitMs);
        QCOMPARE(watcher.game->Client().seat(), 0);
        QVERIFY2(watcher.Note().startsWith("Espectador"), qPrintable(watcher.Note()));
        QCOMPARE(watcher.Text("Form1", "CarteiRa1"), ana_->Text("Form1", "CarteiRa1"));
        // Whoever watches leaves with the window's close; the room is not asked.
        watcher.renderer.RequestClose("Form1");
        QVERIFY(watcher.done);
    }

    void theWindowShowsWhatTheRoomHolds() { QTRY_COMPARE_WITH_TIMEOUT(Mismatch(), QString(), kWaitMs); }

    void aServerRestartedIsJoinedAgainByItself() {
        using State = client::RoomClient::State;
        bruna_.reset();
        room_.reset();
        server_.reset();
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Note().contains("Reconectando..."), kWaitMs);
        // An attempt that finds nobody waits longer for the next.
        QTRY_VERIFY_WITH_TIMEOUT(ana_->game->Client().backoff() >= 4, kWaitMs);
        QCOMPARE(ana_->game->Client().state(), State::Reconnecting);
        server_ = std::make_unique<server::Server>(options_);
        QString why;
        QVERIFY2(server_->Start(&why), qUtf8Printable(why));
        const auto opened = server_->Rooms().Find(QString::fromStdString(made_.room),
                                                  QString::fromStdString(made_.tokens[0]));
        QVERIFY(opened);
        room_ = opened->room;
        QTRY_VERIFY_WITH_TIMEOUT(ana_->game->Client().state() == State::Playing, 3 * kWaitMs);
        QCOMPARE(ana_->game->Client().backoff(), 1);
        QVERIFY(!ana_->Note().contains("Reconectando..."));
        QTRY_COMPARE_WITH_TIMEOUT(Mismatch(), QString(), kWaitMs);
    }

    void aSeatOpenedElsewhereEndsWithTheReason() {
        TestClient elsewhere(server_->Port());
        QCOMPARE(elsewhere.JoinAndWait(protocol::Join{made_.room, made_.tokens[0]}), 1);
        const QString reason = "Este lugar foi aberto em outro aparelho.";
        QTRY_VERIFY_WITH_TIMEOUT(ana_->game->Client().state() == client::RoomClient::State::Stopped, kWaitMs);
        QCOMPARE(ana_->game->Client().reason(), reason);
        QVERIFY(ana_->Note().contains(reason));
        QTRY_VERIFY_WITH_TIMEOUT(ana_->renderer.OpenMessageBox(), kWaitMs);
        QCOMPARE(ana_->renderer.OpenMessageBox()->text(), reason);
        QVERIFY(!ana_->done);
        ana_->Answer("OK");
        QVERIFY(ana_->done);
    }

    void theGameOverEndsTheWindowWithAMessage() {
        ana_ = std::make_unique<Window>(Link(1));
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Widget("Form1", "Image2"), kWaitMs);
        // SAIR while Ana holds the most lots: her victory ends the game.
        ana_->Click("Form1", "Image2");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->Widget("FViToRia", "Command1"), kWaitMs);
        ana_->Click("FViToRia", "Command1");
        QTRY_VERIFY_WITH_TIMEOUT(ana_->game->Client().over(), kWaitMs);
        QCOMPARE(ana_->game->Client().state(), client::RoomClient::State::Stopped);
        QTRY_VERIFY_WITH_TIMEOUT(ana_->renderer.OpenMessageBox(), kWaitMs);
        QCOMPARE(ana_->renderer.OpenMessageBox()->text(), QString("O jogo terminou."));
        // The windows stay as the game ended; nothing more reaches the room.
        ana_->Click("FViToRia", "Command1");
        ana_->Answer("OK");
        QVERIFY(ana_->done);
    }
};

QTEST_MAIN(JoinTest)
#include "join_test.moc"
