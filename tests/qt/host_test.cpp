// The window hosts a network game: "Jogar em rede..." on the start screen,
// the dialog's seats (Ana here, Bruna invited, Arrojado the computer),
// "Criar", the invitations; Bruna joins with her link from a headless
// client; the agreed pregão; the host's window closed (Bruna is told) and
// opened again (the same links, Bruna back in her seat). Every wait is a
// bound; the server listens on the loopback only.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/command_line.h"
#include "app/local_game.h"
#include "app/network_play.h"
#include "app/qt_renderer.h"
#include "app/remote_game.h"
#include "server/server.h"
#include "../server/test_client.h"
#include "window_helpers.h"
#include "window_matches_room.h"

using namespace korval;
using namespace korval::testing;

namespace {

// The links the invitations page shows, top to bottom.
QStringList ShownLinks(QWidget* dialog) {
    QStringList links;
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (e->isReadOnly() && e->text().startsWith("http://")) links << e->text();
    return links;
}

}  // namespace

// The slots run in the order they are declared and share the renderer, the games, the record and
// Bruna's client, so each test starts from the state the one before it left (the dialog opened in
// the first is used by the next two).
class HostTest : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    QTemporaryDir web_;
    QtRenderer renderer_{1.0};
    // The start screen's game; MakeNetwork(true) destroys it once the hosted game takes the
    // window.
    std::unique_ptr<LocalGame> local_;
    std::unique_ptr<NetworkPlay> network_;
    bool quit_ = false;
    // The host's code, port and seat tokens after creating, compared later against the game hosted
    // again.
    HostedGame::Record record_;
    std::unique_ptr<TestClient> bruna_;

    // The rooms' time moves only when the test moves it: the board stands
    // still between two looks (the auction's countdown too).
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();

    // withLocal is true only in initTestCase, while a start-screen game exists: its handler
    // detaches the renderer and drops local_, which the creating test checks with !local_. Later
    // networks get an empty handler.
    std::unique_ptr<NetworkPlay> MakeNetwork(bool withLocal) {
        auto network = std::make_unique<NetworkPlay>(
            renderer_, data_.path(), web_.path(),
            withLocal ? std::function<void()>([this] {
                renderer_.Detach();
                local_.reset();
            })
                      : std::function<void()>(),
            [this] { quit_ = true; }, QStringLiteral("127.0.0.1"));
        // A zero computer delay and the shared manual clock go into the hosted rooms, so nothing
        // in them moves until the test advances the clock.
        RoomOptions rooms;
        rooms.computerDelayMs = 0;
        rooms.clock = clock_;
        network->Hosted().SetRoomOptions(rooms);
        return network;
    }
    // Null while no server runs or no room matches the recorded code and spectator token.
    std::shared_ptr<Room> HostedRoom() {
        auto* server = network_->Hosted().RunningServer();
        const auto opened = server ? server->Rooms().Find(record_.code, record_.spectator) : std::nullopt;
        return opened ? opened->room : nullptr;
    }
    // An empty string when the control is missing or is not a label.
    QString HostText(const char* control) const {
        auto* label = qobject_cast<QLabel*>(renderer_.WidgetOf("Form1", control));
        return label ? label->text() : QString();
    }
    QString Note() const { return QString::fromStdString(network_->Remote()->Note()); }
    template <class Done>
    bool AskForThePregao(Done done) {
        return testing::AskForThePregao(renderer_, "Ana", [this] { return Note(); }, done,
                                        [this] { clock_->Advance(100); });
    }

private slots:
    void initTestCase() {
        // The local game must exist and start before the network serves its start screen, whose
        // link is what opens the dialog.
        local_ = std::make_unique<LocalGame>(renderer_, data_.path(), Options{}, 0);
        renderer_.Dispatch("", [this] { local_->session.Start(); });
        network_ = MakeNetwork(true);
        network_->ServeStartScreen(local_->session);
    }
    void cleanupTestCase() {
        // Bruna's client goes first, then the network (and its server), then any local game.
        bruna_.reset();
        network_.reset();
        local_.reset();
    }

    void theDialogProposesTheStartScreensSeats() {
        Form* start = local_->session.FindOpen("FIniCiaL");
        QVERIFY(start);
        // The names and the third seat's check are set on the form's own controls, the values
        // "hostButton" copies into the dialog's seats below.
        start->Find("Text1(1)")->own.text = "Ana";
        start->Find("Text1(2)")->own.text = "Bruna";
        start->Find("Text1(3)")->own.text = "Arrojado";
        start->Find("Check1(3)")->own.value = 1;
        start->Find("Check1(3)")->own.tag = "2";
        // The link under the play button opens the dialog.
        QWidget* link = renderer_.WidgetOf("FIniCiaL", "Label8");
        QVERIFY(link && link->isVisible());
        Click(link);
        QWidget* dialog = network_->Dialog();
        QVERIFY(dialog && dialog->isVisible());
        Click(Named<QPushButton>(dialog, "hostButton"));
        QCOMPARE(Named<QLineEdit>(dialog, "name1")->text(), QString("Ana"));
        QCOMPARE(Named<QComboBox>(dialog, "kind1")->currentText(), QString("aqui"));
        QCOMPARE(Named<QComboBox>(dialog, "kind2")->currentText(), QString("convidado"));
        QCOMPARE(Named<QComboBox>(dialog, "kind3")->currentText(), QString("computador"));
        QCOMPARE(Named<QComboBox>(dialog, "personality3")->currentText(), QString("Arrojado"));
        QCOMPARE(Named<QComboBox>(dialog, "level")->currentText(), QString("Médio"));
    }

    void seatsTheRoomWouldRefuseAreRefusedInTheDialog() {
        QWidget* dialog = network_->Dialog();
        QLineEdit* name = Named<QLineEdit>(dialog, "name2");
        // Two letters is under the room's minimum of four, so creating stops in the dialog and no
        // server starts; the name is put back because the next test creates with it.
        name->setText("Bo");
        Click(Named<QPushButton>(dialog, "createButton"));
        QVERIFY2(Named<QLabel>(dialog, "hostError")->text().contains("pelo menos 4 letras"),
                 qPrintable(Named<QLabel>(dialog, "hostError")->text()));
        QVERIFY(!network_->Hosted().Running());
        name->setText("Bruna");
    }

    void creatingStartsTheGameAndShowsTheInvitations() {
        QWidget* dialog = network_->Dialog();
        Click(Named<QPushButton>(dialog, "createButton"));
        QVERIFY(network_->Hosted().Running());
        QTRY_VERIFY_WITH_TIMEOUT(network_->Playing(), kWaitMs);
        // The start screen gave the window up through MakeNetwork's handler.
        QVERIFY(!local_);  // the start screen gave the window up
        record_ = network_->Hosted().record();
        // Only the first seat plays in this window; Bruna's and the computer's seats do not.
        QCOMPARE(record_.here, (std::array<bool, 3>{true, false, false}));
        // The host's board, drawn from the room.
        QTRY_VERIFY_WITH_TIMEOUT(renderer_.WindowOf("Form1"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Note().contains("Ana está jogando"), kWaitMs);
        // Bruna's link and the spectators', at the chosen address, with a code each.
        QTRY_VERIFY_WITH_TIMEOUT(network_->Dialog() && !ShownLinks(network_->Dialog()).isEmpty(), kWaitMs);
        dialog = network_->Dialog();
        QVERIFY(dialog->isVisible() && !dialog->isModal());
        auto* address = Named<QComboBox>(dialog, "address");
        QVERIFY(address->count() >= 1);
        // The loopback address is expected as the last entry and chosen so the links below use it.
        QCOMPARE(address->itemText(address->count() - 1), QString("127.0.0.1"));
        address->setCurrentIndex(address->count() - 1);
        const QString base = QStringLiteral("http://127.0.0.1:%1/#room=%2&seat=").arg(record_.port).arg(record_.code);
        QCOMPARE(ShownLinks(dialog), (QStringList{base + record_.tokens[1], base + record_.spectator}));
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChildren<QLabel*>().count() > 0, true, kWaitMs);
        int codes = 0;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) ++codes;
        // One picture per shown link: Bruna's and the spectators'.
        QCOMPARE(codes, 2);
        for (QPushButton* copy : dialog->findChildren<QPushButton*>())
            if (copy->text() == "Copiar") {
                copy->click();
                break;
            }
        QCOMPARE(QApplication::clipboard()->text(), base + record_.tokens[1]);
        QVERIFY(Named<QLabel>(dialog, "firewall")->text().contains(QString::number(record_.port)));
        // The invitations are the seats' keys: for the host's account only.
        const QString kept = QDir(data_.path()).filePath("rede/anfitriao.json");
        // 0x0077 covers the group and others' read, write and execute bits, so none may be set.
        QCOMPARE(QFile::permissions(kept) & 0x0077, QFileDevice::Permissions());
    }

    void anInvitedSeatJoinsAndThePregaoIsAgreed() {
        bruna_ = std::make_unique<TestClient>(record_.port);
        // Bruna's token puts her in seat 2.
        QCOMPARE(bruna_->JoinAndWait({record_.code.toStdString(), record_.tokens[1].toStdString()}), 2);
        const QString before = HostText("Label17");
        QVERIFY2(AskForThePregao([this] { return Note().contains("pediram o pregão: Ana"); }), qPrintable(Note()));
        // Ana's request alone does not run the pregão: the counter stays until Bruna asks too.
        QCOMPARE(HostText("Label17"), before);
        const auto reply = bruna_->Play("click Form1.Command7");
        QVERIFY(reply && reply->status == protocol::Reply::Status::Applied);
        QTRY_VERIFY_WITH_TIMEOUT(HostText("Label17") != before, kWaitMs);
        const auto room = HostedRoom();
        QVERIFY(room);
        // The whole window against the room's forms takes longer to settle, hence three bounds.
        QTRY_COMPARE_WITH_TIMEOUT(WindowMismatch(renderer_, *room), QString(), 3 * kWaitMs);
    }

    void theHostClosingTellsTheOthers() {
        // The counter is kept to show that the game hosted again resumes where it stopped.
        const QString counter = HostText("Label17");
        // Dropping the network stops the server; the kept file stays for the next start.
        network_.reset();  // the window closes: the program ends
        QCOMPARE(bruna_->Closed(), QString("O anfitrião encerrou o jogo"));
        QVERIFY(QFile::exists(QDir(data_.path()).filePath("rede/anfitriao.json")));
        QVERIFY(!renderer_.WindowOf("Form1"));
        // Opened again: the game is offered, taken, and hosted with the same links.
        network_ = MakeNetwork(false);
        // The answer is queued before OfferKept asks the question.
        AnswerNextBox(renderer_, "Sim");
        QVERIFY(network_->OfferKept());
        const HostedGame::Record again = network_->Hosted().record();
        QCOMPARE(again.code, record_.code);
        QCOMPARE(again.port, record_.port);
        QCOMPARE(again.tokens, record_.tokens);
        QCOMPARE(again.spectator, record_.spectator);
        // Waiting for the old counter shows the kept game itself was restored, not a new one.
        QTRY_VERIFY_WITH_TIMEOUT(HostText("Label17") == counter, kWaitMs);
        bruna_ = std::make_unique<TestClient>(record_.port);
        QCOMPARE(bruna_->JoinAndWait({record_.code.toStdString(), record_.tokens[1].toStdString()}), 2);
        const auto room = HostedRoom();
        QVERIFY(room);
        QTRY_COMPARE_WITH_TIMEOUT(WindowMismatch(renderer_, *room), QString(), 3 * kWaitMs);
    }

    void anotherWindowEntersByAPastedLink() {
        QtRenderer other(1.0);
        bool left = false;
        // A data folder of its own, so this window finds no kept game, and a quit handler that
        // records whether it left.
        NetworkPlay entering(other, data_.path() + "/other", web_.path(), {}, [&] { left = true; },
                             QStringLiteral("127.0.0.1"));
        entering.OpenDialog({});
        QWidget* dialog = entering.Dialog();
        Click(Named<QPushButton>(dialog, "joinButton"));
        QLineEdit* link = Named<QLineEdit>(dialog, "link");
        // A room with no seat is refused in the dialog before any connection, so the port in it is
        // never tried.
        link->setText("http://127.0.0.1:8765/#room=" + record_.code);
        Click(Named<QPushButton>(dialog, "enterButton"));
        QVERIFY(Named<QLabel>(dialog, "joinError")->text().contains("falta a sala ou o lugar"));
        QVERIFY(!entering.Playing());
        // The spectators' link, pasted with blanks around it.
        link->setText(QStringLiteral("  http://127.0.0.1:%1/#room=%2&seat=%3 ")
                          .arg(record_.port)
                          .arg(record_.code, record_.spectator));
        Click(Named<QPushButton>(dialog, "enterButton"));
        QTRY_VERIFY_WITH_TIMEOUT(entering.Playing() && other.WindowOf("Form1"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromStdString(entering.Remote()->Note()).contains("Espectador"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(WindowMismatch(other, *HostedRoom()), QString(), 3 * kWaitMs);
        // Entering as a spectator must not end this window.
        QVERIFY(!left);
    }

    void twoSeatsHereAskTogetherAndTakeTheirOwnButtons() {
        bruna_.reset();
        network_.reset();
        // `korval --host` with nothing kept: the dialog's seats; a declined
        // offer first gives the kept game up.
        {
            // Declining the offer makes the network give the kept game up, so the next network
            // starts without one.
            auto declining = MakeNetwork(false);
            AnswerNextBox(renderer_, "Não");
            QVERIFY(!declining->OfferKept());
            QVERIFY(!declining->Hosted().Kept());
        }
        network_ = MakeNetwork(false);
        HostedGame::Setup setup;
        // Two people in this window and a computer seat, with nothing kept to restore.
        setup.create.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
        setup.create.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
        setup.create.seats[2] = {protocol::SeatChoice::Kind::Computer, "Passivo", "Passivo"};
        setup.here = {true, true, false};
        // Host opens the dialog filled from the setup instead of starting at once; the second seat
        // shows "aqui" because here[1] is true.
        network_->Host(0, setup);
        QWidget* dialog = network_->Dialog();
        QVERIFY(dialog);
        QCOMPARE(Named<QComboBox>(dialog, "kind2")->currentText(), QString("aqui"));
        Click(Named<QPushButton>(dialog, "createButton"));
        // The window keeps a client per local seat; the second must hold seat 2 before the board
        // is used.
        QTRY_VERIFY_WITH_TIMEOUT(renderer_.WindowOf("Form1") && network_->Remote()->Client(1).seat() == 2, kWaitMs);
        record_ = network_->Hosted().record();
        // One invitation: the spectators'.
        QTRY_COMPARE_WITH_TIMEOUT(ShownLinks(network_->Dialog()).size(), 1, kWaitMs);
        // The pregão is asked by both seats at once: it runs.
        QTRY_VERIFY_WITH_TIMEOUT(Note().contains("Ana está jogando"), kWaitMs);
        const QString before = HostText("Label17");
        // With both local seats asking, one request from the window is enough for the counter to
        // move.
        QVERIFY2(AskForThePregao([&] { return HostText("Label17") != before; }), qPrintable(Note()));
        // Bruna's button goes through Bruna's seat: she takes the floor.
        QTRY_VERIFY_WITH_TIMEOUT(Note().contains("Ana está jogando"), 3 * kWaitMs);
        // CJoG2 is sent through Bruna's seat, so no "Esse comando" refusal is expected.
        Click(renderer_.WidgetOf("Form1", "CJoG2"));
        QTRY_VERIFY_WITH_TIMEOUT(Note().contains("Bruna está jogando"), kWaitMs);
        QVERIFY2(!Note().contains("Esse comando"), qPrintable(Note()));
    }

    void theCommandLineHostsOnAPort_data() {
        QTest::addColumn<QStringList>("arguments");
        // Each row gives the arguments after the program name and the text its refusal must
        // contain.
        QTest::addColumn<QString>("refusal");  // empty: taken
        QTest::newRow("host") << QStringList{"--host"} << "";
        QTest::newRow("host on a port") << QStringList{"--host", "--port", "9000"} << "";
        QTest::newRow("port alone") << QStringList{"--port", "9000"} << "--port só vale com --host";
        // Ports 0 and 65536 fall outside 1 to 65535 and are refused as invalid values.
        QTest::newRow("port 0") << QStringList{"--host", "--port", "0"} << "valor inválido";
        QTest::newRow("port too high") << QStringList{"--host", "--port", "65536"} << "valor inválido";
        QTest::newRow("with a game") << QStringList{"--host", "jogo.korval"} << "não abre jogo salvo";
    }
    void theCommandLineHostsOnAPort() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        // "korval" stands in as the program name, so the rows hold only the options.
        const CommandLine line = ParseCommandLine(QStringList{"korval"} + arguments);
        if (refusal.isEmpty()) {
            QVERIFY(line.run && line.options.host);
            return;
        }
        // Every refusal exits with status 2 before any window opens.
        QCOMPARE(line.status, 2);
        QVERIFY2(QString::fromStdString(line.err).contains(refusal), line.err.c_str());
    }
};

QTEST_MAIN(HostTest)
#include "host_test.moc"
