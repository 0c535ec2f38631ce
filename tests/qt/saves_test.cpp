// Saved games in the real windows, on the offscreen platform: the autosave
// follows the players' actions (also beside the charts), a program started
// again offers the interrupted game and shows it exactly as it was,
// finished, ended and damaged autosaves are not offered, a failing autosave
// is told once, opening another game keeps the interrupted one, and Ctrl+S
// still reaches the board's keys and opens a dialog in Portuguese.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "app/game_keeper.h"
#include "app/qt_renderer.h"
#include "app/qt_translations.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "ui/recorder.h"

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
    // Ctrl+S pressed in `window` opens the file dialog (closed again at once).
    static bool CtrlSOpensTheFileDialog(QWidget* window) {
        bool dialog = false;
        Soon([&dialog] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    dialog = true;
                    d->reject();
                    return true;
                }
            }
            return false;
        });
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_S, Qt::ControlModifier);
        for (int i = 0; i < 50 && !dialog; ++i) QTest::qWait(20);
        return dialog;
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

    // Answers every message box with its default button while it lives,
    // keeping their texts: for actions that may or may not raise one.
    struct BoxAnswerer {
        QTimer timer;
        QStringList texts;
        explicit BoxAnswerer(QtRenderer& renderer) {
            QObject::connect(&timer, &QTimer::timeout, [this, &renderer] {
                if (QMessageBox* box = renderer.OpenMessageBox(); box && box->isVisible()) {
                    texts << box->text();
                    box->defaultButton()->click();
                }
            });
            timer.start(0);
        }
    };

    // Lets the autosave's thread finish and the window hear how it went.
    void Settle() {
        keeper->Flush();
        QCoreApplication::processEvents();
        keeper->Flush();
        QCoreApplication::processEvents();
    }
    SavedGameInfo Autosave() const { return InspectSavedGame(ReadSaveFile(keeper->AutosavePath().toStdString())); }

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

    // The charts window does not stop the game: neither its autosave nor Ctrl+S.
    void autosaveGoesOnBesideTheCharts() {
        QTemporaryDir folder;
        Program p(folder.path());
        Program::BoxAnswerer answerer(p.renderer);
        p.Type("FIniCiaL", "Text1(1)", "Ana Maria");
        p.Click("FIniCiaL", "Command1");
        p.Click("Form1", "ImgGraficos");
        QCOMPARE(p.Forms(), std::string("Form1 FGraficos"));
        for (int i = 0; i < 5; ++i) p.Click("Form1", "Command7");
        p.Settle();
        QCOMPARE(p.Forms(), std::string("Form1 FGraficos"));
        QCOMPARE(p.session.game.s.History.size(), std::size_t{6});
        QCOMPARE(p.Autosave().pregao, p.session.game.s.Label17.text);
        QCOMPARE(ReadSaveFile(p.keeper->AutosavePath().toStdString()),
                 EncodeSavedGame(p.session.game, p.session.Music(), false));
        // Ctrl+S from the charts window, too.
        QVERIFY(Program::CtrlSOpensTheFileDialog(p.renderer.WindowOf("FGraficos")));
    }

    // A data folder that cannot be written is told once, naming it and why;
    // again only after a write went well and a later one failed.
    void aFailingAutosaveIsToldOnce() {
        QTemporaryDir temp;
        const QString folder = temp.path() + "/dados";
        auto breakFolder = [&folder] {
            QDir(folder).removeRecursively();
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        auto mendFolder = [&folder] {
            QFile::remove(folder);
            QVERIFY(QDir().mkpath(folder));
        };
        breakFolder();
        Program p(folder);
        Recorder recorder("", 5);
        p.renderer.SetRecorder(&recorder);
        Program::BoxAnswerer answerer(p.renderer);
        p.Type("FIniCiaL", "Text1(1)", "Ana Maria");
        p.Click("FIniCiaL", "Command1");
        p.Settle();
        QCOMPARE(answerer.texts.size(), 1);
        const QString told = answerer.texts.front();
        QVERIFY2(told.startsWith("O jogo não pôde ser salvo automaticamente na pasta\n\"" + folder + "\":\n"),
                 qPrintable(told));
        QVERIFY2(told.contains("a pasta não existe"), qPrintable(told));
        // The box is no event of the game: the recording holds the players' events only.
        for (const std::string& line : recorder.Lines()) QVERIFY2(line.find("answer") != 0, line.c_str());
        const std::size_t recorded = recorder.Lines().size();
        p.Click("Form1", "Command7");
        p.Settle();
        QCOMPARE(answerer.texts.size(), 1);  // once is enough
        QCOMPARE(recorder.Lines().size(), recorded + 1);
        mendFolder();
        p.Hover("Form1", "Label12(2)");  // a later action tries again, and it works
        p.Settle();
        QCOMPARE(p.Autosave().pregao, p.session.game.s.Label17.text);
        QCOMPARE(answerer.texts.size(), 1);
        breakFolder();
        p.Click("Form1", "Command7");
        p.Settle();
        QCOMPARE(answerer.texts.size(), 2);
        p.renderer.SetRecorder(nullptr);
    }

    // The board's window close answered "Sim" stops for now: the game is
    // kept as it stood and offered at the next start.
    void closingTheBoardKeepsTheGameForTheNextStart() {
        QTemporaryDir folder;
        std::string pregao;
        {
            Program first(folder.path());
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Click("FIniCiaL", "Command1");
            first.Click("Form1", "Command7");
            pregao = first.session.game.s.Label17.text;
            QString asked;
            first.AnswerNextBox(QStringLiteral("&Sim"), &asked);
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            qApp->notify(first.renderer.WindowOf("Form1"), &close);  // as the window system delivers it
            QCOMPARE(asked, QString("Sair agora? O jogo fica salvo e poderá ser continuado."));
            QVERIFY(first.renderer.Ended());
            first.keeper->Flush();
        }
        Program second(folder.path());
        QString question;
        second.AnswerNextBox(QStringLiteral("&Sim"), &question);
        second.keeper->OfferInterruptedGame();
        QCOMPARE(question, QString::fromStdString("Continuar o jogo interrompido de Ana Maria (pregão " + pregao + ")?"));
        QCOMPARE(second.Forms(), std::string("Form1"));
    }

    // "Deseja realmente encerrar o jogo?" answered "Sim": the players ended
    // it, and it is not offered again.
    void aGameThePlayersEndIsNotOfferedAgain() {
        QTemporaryDir folder;
        {
            Program first(folder.path());
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Click("FIniCiaL", "Command1");
            first.Click("Form1", "Command7");
            first.Settle();
            QVERIFY(!first.Autosave().finished);
            QString question;
            first.AnswerNextBox(QStringLiteral("&Sim"), &question);
            Program::Soon([&first] {
                QWidget* ok = first.Widget("frmAbout", "cmdOK");
                if (!ok || !ok->isVisible()) return false;
                first.Click("frmAbout", "cmdOK");
                return true;
            });
            first.Click("Form1", "Image2");
            QCOMPARE(question, QStringLiteral("Deseja realmente encerrar o jogo ?"));
            QVERIFY(first.renderer.Ended());
            first.Settle();
            QVERIFY(first.Autosave().finished);
        }
        Program second(folder.path());
        second.keeper->OfferInterruptedGame();
        QCOMPARE(second.Forms(), std::string("FIniCiaL"));
        QVERIFY(!second.renderer.OpenMessageBox());
    }

    // Opening another game (the command line, Ctrl+O) over an unfinished one
    // keeps that one beside the autosave; opening the autosave itself does not.
    void openingAnotherGameKeepsTheInterruptedOne() {
        QTemporaryDir folder;
        const QString other = folder.path() + "/outro.korval";
        std::string interrupted, otherPregao;
        {
            Program first(folder.path());
            first.Type("FIniCiaL", "Text1(1)", "Ana Maria");
            first.Click("FIniCiaL", "Command1");
            QString told;
            first.AnswerNextBox(QStringLiteral("OK"), &told);  // "Jogo salvo em ..."
            first.keeper->SaveTo(other);
            QVERIFY(told.startsWith("Jogo salvo em"));
            otherPregao = first.session.game.s.Label17.text;
            first.Click("Form1", "Command7");
            first.Settle();
            interrupted = ReadSaveFile(first.keeper->AutosavePath().toStdString());
        }
        Program second(folder.path());
        QVERIFY(!QFileInfo::exists(second.keeper->BackupPath()));
        second.keeper->Open(second.keeper->AutosavePath());
        QVERIFY(!QFileInfo::exists(second.keeper->BackupPath()));
        second.keeper->Open(other);
        QCOMPARE(second.session.game.s.Label17.text, otherPregao);
        QCOMPARE(ReadSaveFile(second.keeper->BackupPath().toStdString()), interrupted);
        QVERIFY(second.session.game.s.Label17.text != InspectSavedGame(interrupted).pregao);
    }

    void ctrlSReachesTheBoardsKeysAndSaves() {
        QTemporaryDir folder;
        Program p(folder.path());
        p.Type("FIniCiaL", "Text1(1)", "Ana Maria");
        p.Click("FIniCiaL", "Command1");
        QVERIFY(Program::CtrlSOpensTheFileDialog(p.renderer.WindowOf("Form1")));
        QVERIFY(p.session.game.s.Board.tag.ends_with("S"));
        const QString path = folder.path() + "/jogo.korval";
        // The save is confirmed with the file's name.
        QString told;
        p.AnswerNextBox(QStringLiteral("OK"), &told);
        p.keeper->SaveTo(path);
        QCOMPARE(told, QString("Jogo salvo em\n\"%1\".").arg(path));
        QCOMPARE(InspectSavedGame(ReadSaveFile(path.toStdString())).players, std::vector<std::string>{"Ana Maria"});
    }

    // Qt's own dialogs speak Portuguese, and open in the home folder when
    // there is no documents folder. (Last: the translation stays loaded.)
    void qtsOwnDialogsSpeakPortuguese() {
        QTemporaryDir temp;
        QCOMPARE(GameKeeper::DialogFolder(temp.path()), temp.path());
        QCOMPARE(GameKeeper::DialogFolder(temp.path() + "/Documentos"), QDir::homePath());
        QCOMPARE(GameKeeper::DialogFolder(QString()), QDir::homePath());
        QVERIFY(LoadQtTranslations(*qApp));
        QFileDialog dialog(nullptr, QStringLiteral("Salvar o jogo"), temp.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QPushButton*>()) texts << button->text();
        const QString all = texts.join('|');
        for (const char* english : {"Look in:", "File &name:", "Files of type:", "Cancel", "&Save"})
            QVERIFY2(!texts.contains(english), qPrintable(all));
        QVERIFY2(texts.contains("Cancelar"), qPrintable(all));
    }
};

}  // namespace

QTEST_MAIN(SavesTest)
#include "saves_test.moc"
