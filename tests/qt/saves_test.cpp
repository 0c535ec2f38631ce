// Saved games in the real windows, on the offscreen platform: the autosave
// follows the players' actions, a program started again offers the
// interrupted game and shows it exactly as it was, finished and damaged
// autosaves are not offered, and Ctrl+S still reaches the board's keys.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/game_keeper.h"
#include "app/qt_renderer.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"

using namespace korval;

namespace {

// One run of the program in its windows, keeping its games in `folder`.
class Program {
public:
    explicit Program(const QString& folder) : renderer(1.0) {
        renderer.Attach(session);
        renderer.SetQuitHandler([] {});
        session.game.random.Seed(5);
        renderer.Dispatch("", [this] { session.Start(); });
        keeper = std::make_unique<GameKeeper>(renderer, session, folder);
    }

    QtRenderer renderer;
    Session session{renderer};
    std::unique_ptr<GameKeeper> keeper;

    QWidget* Widget(const char* form, const std::string& control) const { return renderer.WidgetOf(form, control); }
    QString Text(const char* form, const std::string& control) const {
        QWidget* w = Widget(form, control);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        return QStringLiteral("<no text>");
    }
    void Click(const char* form, const std::string& control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control.c_str());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    void Hover(const char* form, const std::string& control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control.c_str());
        QMouseEvent move(QEvent::MouseMove, w->rect().center(), w->mapToGlobal(w->rect().center()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    void Type(const char* form, const std::string& control, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(Widget(form, control));
        QVERIFY2(edit, control.c_str());
        QApplication::setActiveWindow(edit->window());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
    std::string Forms() const {
        std::string names;
        for (Form* f : session.OpenForms()) names += (names.empty() ? "" : " ") + f->Name();
        return names;
    }

    // Runs `attempt` from whatever event loop runs next, until it could act.
    static void Soon(std::function<bool()> attempt, int tries = 1000) {
        QTimer::singleShot(0, [attempt, tries] {
            if (!attempt() && tries > 1) Soon(attempt, tries - 1);
        });
    }
    // Answers the next message box with `button`, keeping its text.
    void AnswerNextBox(const QString& button, QString* text) {
        Soon([this, button, text] {
            QMessageBox* box = renderer.OpenMessageBox();
            if (!box) return false;
            *text = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) b->click();
            return true;
        });
    }

    // What the board's widgets show, by control.
    std::map<std::string, QString> BoardTexts() const {
        std::map<std::string, QString> texts;
        for (const auto& [name, field] : session.game.s.BoardFields())
            if (QWidget* w = renderer.WidgetOf("Form1", name); w && !qobject_cast<QLineEdit*>(w))
                texts[name] = Text("Form1", name) + "|" + w->palette().color(QPalette::Window).name() + "|" +
                              (w->isEnabled() ? "on" : "off");
        return texts;
    }
};

class SavesTest : public QObject {
    Q_OBJECT

private slots:
    void interruptedGameComesBackAsItWas() {
        QTemporaryDir folder;
        std::map<std::string, QString> before;
        std::string pregao, bid, countdown;
        {
            Program first(folder.path());
            first.keeper->OfferInterruptedGame();  // nothing to offer yet
            QCOMPARE(first.Forms(), std::string("FIniCiaL"));
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Type("FIniCiaL", "Text1(2)", "Bianca");
            first.Type("FIniCiaL", "Text1(3)", "Carlos");
            first.Click("FIniCiaL", "Command1");
            first.Click("Form1", "Command7");
            first.Click("Form1", "Command7");
            first.Hover("Form1", "Label12(2)");
            // A purchase through its dialog, closed by its own button.
            Program::Soon([&first] {
                auto* box = qobject_cast<QLineEdit*>(first.Widget("OPCompRa", "Text1"));
                if (!box) return false;
                QTest::keyClicks(box, "50");
                first.Click("OPCompRa", "Command2");
                return true;
            });
            first.Click("Form1", "Command4");
            QCOMPARE(first.session.game.s.LotHoldings[2][1], std::int16_t(50));
            first.Click("Form1", "Command11");  // a bid of player 2 on the running auction
            QVERIFY(first.renderer.TickTimer("Form1", "Timer1"));
            first.keeper->Flush();
            before = first.BoardTexts();
            pregao = first.session.game.s.Label17.text;
            bid = first.session.game.s.Label20.text;
            countdown = first.session.game.s.Label8.text;
            // The program dies here: nothing more reaches the disk.
        }
        Program second(folder.path());
        QString question;
        second.AnswerNextBox(QStringLiteral("&Sim"), &question);
        second.keeper->OfferInterruptedGame();
        QCOMPARE(question, QString::fromStdString("Continuar o jogo interrompido de Ana Maria, Bianca e Carlos (pregão " +
                                                  pregao + ")?"));
        QCOMPARE(second.Forms(), std::string("Form1"));
        QCOMPARE(second.BoardTexts(), before);
        QCOMPARE(second.session.game.s.Label20.text, bid);
        QCOMPARE(second.session.game.s.Label8.text, countdown);
        QVERIFY(second.renderer.TimerRunning("Form1", "Timer1"));
        QCOMPARE(second.session.game.s.LotHoldings[2][1], std::int16_t(50));
    }

    void answeringNoKeepsTheInterruptedGame() {
        QTemporaryDir folder;
        {
            Program first(folder.path());
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Click("FIniCiaL", "Command1");
            first.keeper->Flush();
        }
        const std::string kept = ReadSaveFile((folder.path() + "/autosave.korval").toStdString());
        Program second(folder.path());
        QString question;
        second.AnswerNextBox(QStringLiteral("&Não"), &question);
        second.keeper->OfferInterruptedGame();
        QVERIFY(question.startsWith("Continuar o jogo interrompido de Ana Maria (pregão"));
        QCOMPARE(second.Forms(), std::string("FIniCiaL"));
        QCOMPARE(ReadSaveFile((folder.path() + "/autosave.korval").toStdString()), kept);
    }

    void unfitAutosavesAreNotOffered_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("finished") << "finished";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("folder") << "folder";
    }
    void unfitAutosavesAreNotOffered() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.path() + "/autosave.korval";
        std::string saved;
        {
            Program first(folder.path());
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Click("FIniCiaL", "Command1");
            first.keeper->Flush();
            saved = EncodeSavedGame(first.session.game, "", kind == "finished");
        }
        QFile::remove(path);
        if (kind == "folder") QDir().mkpath(path);
        else WriteSaveFileAtomically(path.toStdString(), kind == "finished" ? saved : saved.substr(0, 999));
        Program second(folder.path());
        QString message;
        if (kind == "finished") {
            // No question, no box: the game is over.
            second.keeper->OfferInterruptedGame();
            QCOMPARE(second.Forms(), std::string("FIniCiaL"));
            QVERIFY(!second.renderer.OpenMessageBox());
            QVERIFY(QFile::exists(path));
            return;
        }
        second.AnswerNextBox(QStringLiteral("OK"), &message);
        second.keeper->OfferInterruptedGame();
        QCOMPARE(second.Forms(), std::string("FIniCiaL"));
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(kind == "folder" ? "pasta" : "danificado"), qPrintable(message));
        // The bad file is kept aside, where no autosave writes.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(path + ".bad"));
    }

    void ctrlSReachesTheBoardsKeysAndSaves() {
        QTemporaryDir folder;
        Program p(folder.path());
        p.Type("FIniCiaL", "Text1(1)", "Ana Maria");
        p.Click("FIniCiaL", "Command1");
        bool dialog = false;
        Program::Soon([&dialog] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    dialog = true;
                    d->reject();
                    return true;
                }
            }
            return false;
        });
        QWidget* board = p.renderer.WindowOf("Form1");
        QApplication::setActiveWindow(board);
        QTest::keyClick(board->focusWidget() ? board->focusWidget() : board, Qt::Key_S, Qt::ControlModifier);
        for (int i = 0; i < 50 && !dialog; ++i) QTest::qWait(20);
        QVERIFY(dialog);
        QVERIFY(p.session.game.s.Board.tag.ends_with("S"));
        const QString path = folder.path() + "/jogo.korval";
        // The save is confirmed with the file's name.
        QString told;
        p.AnswerNextBox(QStringLiteral("OK"), &told);
        p.keeper->SaveTo(path);
        QCOMPARE(told, QString("Jogo salvo em\n\"%1\".").arg(path));
        QCOMPARE(InspectSavedGame(ReadSaveFile(path.toStdString())).players, std::vector<std::string>{"Ana Maria"});
    }
};

}  // namespace

QTEST_MAIN(SavesTest)
#include "saves_test.moc"
