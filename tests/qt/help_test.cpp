// The manual inside the game, on the offscreen platform: the start screen's
// help picture opens it, F1 opens it at the section of the window it was
// pressed in (and still reaches the board as a key), the search finds words
// with or without accents, sections scroll into view, the text follows the
// game's scale, and the board's cells carry their hints.
#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <memory>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <QTreeWidget>
#include <functional>

#include "app/file_dialogs.h"
#include "app/help_window.h"
#include "app/style.h"
#include "app/qt_renderer.h"
#include "ui/recorder.h"

using namespace korval;

namespace {

class Program {
public:
    explicit Program(double scale = 1.0) : renderer(scale), recorder("", 5) {
        renderer.Attach(session);
        renderer.SetRecorder(&recorder);
        renderer.SetQuitHandler([] {});
        session.game.random.Seed(5);
        renderer.Dispatch("", [this] { session.Start(); });
    }

    QtRenderer renderer;
    Session session{renderer};
    Recorder recorder;

    QWidget* Widget(const char* form, const std::string& control) const { return renderer.WidgetOf(form, control); }

    void Click(const char* form, const std::string& control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control.c_str());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

    void Key(const char* form, Qt::Key key) {
        QWidget* window = renderer.WindowOf(form);
        QVERIFY2(window, form);
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
    }

    void StartGame() {
        auto* box = qobject_cast<QLineEdit*>(Widget("FIniCiaL", "Text1(1)"));
        QVERIFY(box);
        QApplication::setActiveWindow(box->window());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, "Ana Maria");
        Click("FIniCiaL", "Command1");
        QVERIFY(session.FindOpen("Form1"));
    }

    // F1 in `form` (opened by `open` when it is modal), then the help's topic.
    std::string HelpAfterF1(const char* form, const std::function<void()>& open = {}) {
        std::string topic;
        bool modal = false;
        auto inside = [&] {
            Key(form, Qt::Key_F1);
            QCoreApplication::processEvents();  // the help opens once the key has passed
            HelpWindow& help = renderer.Help();
            if (help.isVisible()) topic = help.Topic();
            // Over a dialog it is that dialog's window too, kept above it.
            QWidget* over = renderer.WindowOf(form);
            modal = help.isModal() && over && help.windowHandle()->transientParent() == over->windowHandle();
            help.close();
        };
        if (!open) {
            inside();
            return topic;
        }
        QTimer::singleShot(0, [&] {
            inside();
            if (session.FindOpen(form)) renderer.Dispatch("", [&] { session.Close(form); });
        });
        open();
        QCoreApplication::processEvents();
        // Over a modal dialog the help is modal too, or the dialog would block it.
        if (!topic.empty() && !modal) return "not modal above the dialog: " + topic;
        return topic;
    }
};

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void helpPictureOpensTheManualInsideTheGame() {
        Program p;
        p.Click("FIniCiaL", "Image1");
        QVERIFY(p.renderer.Help().isVisible());
        QCOMPARE(p.renderer.Help().Topic(), std::string("index.html"));
        QVERIFY(p.renderer.OpenMessageBox() == nullptr);
        QVERIFY(p.renderer.Help().browser()->toPlainText().contains("Como se vence"));
        // F1 in the help tells how to use it.
        QTest::keyClick(p.renderer.Help().browser(), Qt::Key_F1);
        QCOMPARE(p.renderer.Help().Topic(), std::string("ajuda.html"));
    }

    void f1OpensTheSectionOfItsWindow() {
        Program p;
        QCOMPARE(p.HelpAfterF1("FIniCiaL"), std::string("inicio.html"));
        p.StartGame();
        QCOMPARE(p.HelpAfterF1("Form1"), std::string("tabuleiro.html"));
        // The key is the board's as any key: it is recorded and typed.
        QVERIFY(!p.recorder.Lines().empty());
        QCOMPARE(p.recorder.Lines().back(), std::string("key Form1 112"));
        QVERIFY(!p.session.game.s.Board.tag.empty());
        QCOMPARE(p.session.game.s.Board.tag.back(), char(112));
        QCOMPARE(p.HelpAfterF1("BKorVal", [&] { p.Click("Form1", "Label28"); }), std::string("banco.html"));
        QCOMPARE(p.HelpAfterF1("FOuRo", [&] { p.Click("Form1", "Command1"); }), std::string("ouro-dolar-tbk.html#ouro"));
        QCOMPARE(p.HelpAfterF1("Form1"), std::string("tabuleiro.html"));
    }

    // What Qt draws for the help, the message boxes and the file dialogs
    // follows the game's scale: scroll bars, icons, a tree's steps.
    void theGamesStyleScalesWhatQtDraws() {
        std::unique_ptr<QStyle> one(MakeGameStyle(1)), two(MakeGameStyle(2));
        for (QStyle::PixelMetric m : {QStyle::PM_ScrollBarExtent, QStyle::PM_SmallIconSize, QStyle::PM_LargeIconSize,
                                      QStyle::PM_MessageBoxIconSize, QStyle::PM_TreeViewIndentation}) {
            QVERIFY(one->pixelMetric(m) > 0);
            QCOMPARE(two->pixelMetric(m), 2 * one->pixelMetric(m));
        }
    }

    // A file dialog of Qt's own grows with the scale, its places and
    // columns with it, within the screen.
    void fileDialogsGrowWithTheScale() {
        QFileDialog small, large;
        small.setOption(QFileDialog::DontUseNativeDialog);
        large.setOption(QFileDialog::DontUseNativeDialog);
        small.show();
        large.show();
        FitToScale(small, 1);
        FitToScale(large, 1.5);
        const QSize screen = large.screen()->availableGeometry().size();
        QVERIFY(large.width() > small.width() && large.height() > small.height());
        QVERIFY(large.width() <= screen.width() && large.height() <= screen.height());
        auto* side = large.findChild<QSplitter*>(QStringLiteral("splitter"));
        QVERIFY(side);
        QVERIFY(side->sizes().value(0) >= 200);
        auto* columns = large.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* plain = small.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(columns && plain && columns->header()->count() > 0);
        QCOMPARE(columns->header()->defaultSectionSize(), qRound(plain->header()->defaultSectionSize() * 1.5));
        QVERIFY(columns->header()->sectionSize(0) > plain->header()->sectionSize(0));
    }

    void searchFindsWordsWithOrWithoutAccents() {
        Program p;
        HelpWindow& help = p.renderer.Help();
        for (const char* query : {"debênture", "debentures"}) {
            const auto found = help.Search(QString::fromUtf8(query));
            QVERIFY2(!found.empty(), query);
            QCOMPARE(found.front(), std::string("debentures.html"));
            QVERIFY(help.results()->isVisibleTo(&help));
        }
        // Choosing a result opens its page and marks the word there.
        QTest::mouseClick(help.results()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          help.results()->visualItemRect(help.results()->item(0)).center());
        QCOMPARE(help.Topic(), std::string("debentures.html"));
        QVERIFY(!help.browser()->extraSelections().isEmpty());
        QVERIFY(help.Search("xyzzy").empty());
        QVERIFY(help.Search("").empty());
        QVERIFY(!help.results()->isVisibleTo(&help));
    }

    void aSectionScrollsIntoView() {
        Program p;
        HelpWindow& help = p.renderer.Help();
        help.Open("banco.html#cobranca");
        QCoreApplication::processEvents();
        QCOMPARE(help.Topic(), std::string("banco.html#cobranca"));
        QVERIFY(help.browser()->verticalScrollBar()->value() > 0);
        // The contents follow the page shown.
        QCOMPARE(help.findChild<QTreeWidget*>()->currentItem()->text(0), QString::fromUtf8("Empréstimos"));
        help.close();
    }

    void textFollowsTheScale() {
        HelpWindow one(1.0), two(2.0);
        const int small = QFontInfo(one.browser()->document()->defaultFont()).pixelSize();
        const int large = QFontInfo(two.browser()->document()->defaultFont()).pixelSize();
        QVERIFY2(large >= 2 * small - 1 && large <= 2 * small + 1, qPrintable(QStringLiteral("%1 %2").arg(small).arg(large)));
        QVERIFY(two.width() >= one.width());
        // Set KORVAL_HELP_SHOTS to a folder to look at the window at both scales.
        const QString shots = qEnvironmentVariable("KORVAL_HELP_SHOTS");
        if (!shots.isEmpty()) {
            for (auto [window, name] : {std::pair{&one, "help-scale1.png"}, std::pair{&two, "help-scale2.png"}}) {
                window->Open("banco.html");
                window->Search(QStringLiteral("debêntures"));
                QCoreApplication::processEvents();
                window->grab().save(shots + "/" + name);
            }
        }
    }

    void boardCellsCarryTheirHints() {
        Program p;
        p.StartGame();
        // The pointer resting on a control: its hint is worked out and shown.
        auto rest = [&](const char* control) {
            QWidget* w = p.Widget("Form1", control);
            QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(w, &event);
            return w->toolTip();
        };
        QVERIFY(rest("UoP1").contains(QString::fromUtf8("Fundo Ultra")));
        QVERIFY(rest("Label13(0)").contains(QString::fromUtf8("Dividendo")));
        QVERIFY(rest("Command8").contains(QString::fromUtf8("dois TBKs")));
        // The reason goes when the rules would no longer refuse.
        p.session.game.s.TbkHoldings[1] = 2;
        QVERIFY(!rest("Command8").contains(QString::fromUtf8("dois TBKs")));
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
