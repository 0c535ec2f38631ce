// The game in its real windows, on the offscreen platform: every form builds
// its widgets and shows its model, players' clicks and keys reach the models
// (and only where a player could act), the auction timer keeps ticking under
// a modal dialog, texts fit their boxes, and a recorded session replays
// headless to the same state.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QStyleOption>
#include <QWindow>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sstream>

#include "app/look.h"
#include "app/paint_kit.h"
#include "app/pictures.h"
#include "app/qt_renderer.h"
#include "app/window_frame.h"
#include "saves/saved_game.h"
#include "script/driver.h"
#include "script/named_values.h"
#include "ui/words.h"
#include "ui/recorder.h"

using namespace korval;

namespace {

// One run of the program in its windows, recorded.
class Program {
public:
    explicit Program(std::uint64_t seed = 11, double scale = 1.0) : renderer(scale), recorder("", seed) {
        renderer.Attach(session);
        renderer.SetRecorder(&recorder);
        renderer.SetQuitHandler([this] { quitAsked = true; });
        session.game.random.Seed(seed);
        renderer.Dispatch("", [this] { session.Start(); });
    }

    QtRenderer renderer;
    Session session{renderer};
    Recorder recorder;
    bool quitAsked = false;

    QWidget* Widget(const char* form, const std::string& control) const { return renderer.WidgetOf(form, control); }
    QWidget* Window(const char* form) const { return renderer.WindowOf(form); }

    // The window manager's close (title-bar button or Alt+F4) on a window.
    void CloseFromTitleBar(const char* form) {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(Window(form), &close);  // as the window system delivers it
    }

    QString Text(const char* form, const std::string& control) const {
        QWidget* w = Widget(form, control);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return QStringLiteral("<no widget %1.%2>").arg(form, QString::fromStdString(control));
    }

    void Click(const char* form, const std::string& control) {
        QWidget* w = Widget(form, control);
        QVERIFY2(w, control.c_str());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

    void Hover(QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // A key pressed while `form` is the active window: it goes to the
    // focused control, as the window system delivers it.
    void Key(const char* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* window = renderer.WindowOf(form);
        QVERIFY2(window, form);
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
    }

    void Type(const char* form, const std::string& control, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(Widget(form, control));
        QVERIFY2(edit, control.c_str());
        QApplication::setActiveWindow(edit->window());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }

    // Types the names into the start screen and presses its start button.
    void StartGame(const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) Type("FIniCiaL", "Text1(" + std::to_string(i + 1) + ")", names[i]);
        Click("FIniCiaL", "Command1");
    }

    // Runs `open`, which opens the modal form `form`, and `inside` once the
    // form's own loop runs; `inside` closes the form. Should a check inside
    // fail first, the form is closed all the same, so that the test ends.
    void WhileModal(const std::string& form, const std::function<void()>& open, const std::function<void()>& inside) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            inside();
            if (session.FindOpen(form)) renderer.Dispatch("", [&] { session.Close(form); });
        });
        open();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(ran, "the modal form never ran its loop");
    }

    // Runs `attempt` from the event loop (of whatever modal window runs by
    // then) until it reports that it could act.
    static void Soon(std::function<bool()> attempt, int tries = 1000) {
        QTimer::singleShot(0, [attempt, tries] {
            if (!attempt() && tries > 1) Soon(attempt, tries - 1);
        });
    }

    // Answers the next message box by the text of one of its buttons.
    void AnswerNextBox(const QString& button, QString* text = nullptr) {
        Soon([this, button, text] {
            QMessageBox* box = renderer.OpenMessageBox();
            if (!box) return false;
            if (text) *text = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) b->click();
            return true;
        });
    }

    const std::vector<std::string>& Lines() const { return recorder.Lines(); }
    // The last line recorded by the players' hands: the auction's real timer
    // may tick at any time on a busy machine.
    std::string LastEvent() const {
        for (auto it = recorder.Lines().rbegin(); it != recorder.Lines().rend(); ++it)
            if (it->rfind("tick ", 0) != 0) return *it;
        return {};
    }
    bool Recorded(const std::string& line) const {
        const auto& lines = recorder.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// What is wrong with how the window of an open form shows its model ("" if nothing).
QString Mismatch(const Program& p, const std::string& name) {
    Form* form = p.session.FindOpen(name);
    if (!form) return "not open";
    QWidget* top = p.renderer.WindowOf(name);
    if (!top || !top->isVisible()) return "no visible window";
    // A tool window short of room is drawn at a part of the game's scale.
    const double s = p.renderer.Scale() * form->zoom;
    if (top->size() != QSize(Px(form->width, s), Px(form->height, s))) return "window size";
    if (top->isModal() != form->modal) return "modality";
    if (top->windowTitle() != WindowTitleFor(*form)) return "caption";
    for (const auto& c : form->Controls()) {
        const QString what = QString::fromStdString(c->name) + ": ";
        const Field& f = *c->f;
        if (c->kind == ControlKind::Timer) {
            if (p.renderer.TimerRunning(name, c->name) != (f.enabled && c->interval > 0)) return what + "timer";
            continue;
        }
        QWidget* w = p.renderer.WidgetOf(name, c->name);
        if (!w) return what + "no widget";
        if (c->kind != ControlKind::Line && w->geometry() != ControlRect(*c, s)) return what + "geometry";
        if (w->isHidden() == f.visible) return what + "visible";
        if (w->isEnabled() != f.enabled) return what + "enabled";
        const QString text = QString::fromStdString(f.text);
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text() != KeepParenthesesWhole(text))
            return what + "text";
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() != text) return what + "caption";
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() != text) return what + "text box";
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->count() != static_cast<int>(c->list.size()))
            return what + "list";
        if (auto* check = qobject_cast<QCheckBox*>(w); check && check->isChecked() != (f.value == 1))
            return what + "value";
        if (c->kind == ControlKind::Label && !c->transparent &&
            w->palette().color(QPalette::Window) != ToQColor(f.back))
            return what + "back colour";
        const QPalette::ColorRole foreRole = c->kind == ControlKind::Label    ? QPalette::WindowText
                                             : c->kind == ControlKind::Button  ? QPalette::ButtonText
                                             : c->kind == ControlKind::TextBox ? QPalette::Text
                                                                               : QPalette::NoRole;
        // Text on its own colour is drawn to read at 3:1 at least.
        const QColor fore = c->kind == ControlKind::Label && c->transparent ? ToQColor(f.fore)
                                                                            : ReadableOn(ToQColor(f.fore), ToQColor(f.back));
        if (foreRole != QPalette::NoRole && w->palette().color(QPalette::Active, foreRole) != fore)
            return what + "text colour";
        if (c->kind == ControlKind::Button && w->palette().color(QPalette::Button) != ToQColor(f.back))
            return what + "button colour";
        if (c->kind == ControlKind::TextBox && w->palette().color(QPalette::Base) != ToQColor(f.back))
            return what + "box colour";
        const bool texty = c->kind == ControlKind::Label || c->kind == ControlKind::Button ||
                           c->kind == ControlKind::TextBox || c->kind == ControlKind::ComboBox;
        if (texty && (w->font().bold() != c->font.bold || w->font().italic() != c->font.italic ||
                      w->font().pixelSize() != FontPixelSize(c->font.size, s)))
            return what + "font";
        const Qt::CursorShape pointer = f.pointer == Pointer::Hand     ? Qt::PointingHandCursor
                                        : f.pointer == Pointer::Busy   ? Qt::WaitCursor
                                        : f.pointer == Pointer::Custom ? Qt::BitmapCursor
                                        : c->kind == ControlKind::TextBox ? Qt::IBeamCursor
                                                                          : Qt::ArrowCursor;
        if (c->kind != ControlKind::Line && c->kind != ControlKind::Shape && w->cursor().shape() != pointer)
            return what + "pointer";
    }
    return {};
}

// Texts that do not fit inside their widgets ("" if every one fits).
QString ClippedTexts(const Program& p, const char* name) {
    QStringList clipped;
    Form* form = p.session.FindOpen(name);
    if (!form) return "not open";
    for (const auto& c : form->Controls()) {
        QWidget* w = p.renderer.WidgetOf(name, c->name);
        if (!w || w->isHidden()) continue;
        QRect room;
        int flags = 0;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            room = label->contentsRect();
            if (!(label->alignment() & Qt::AlignHCenter)) room.adjust(label->indent(), 0, -label->indent(), 0);
            flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            text = label->text();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A caption may run over the bevel, but not past the button.
            room = button->rect();
            flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
            text = button->text();
        } else {
            continue;
        }
        if (text.trimmed().isEmpty()) continue;
        const QFontMetrics fm(w->font());
        const QRect need = fm.boundingRect(room, flags, text);
        // Below the last baseline only the ink counts: "1000" needs no room
        // for the tails of letters it does not have.
        const int height = need.height() - fm.descent() + std::max(0, fm.tightBoundingRect(text).bottom() + 1);
        if (need.width() > room.width() || height > room.height())
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
                           .arg(QString::fromStdString(c->name), text)
                           .arg(need.width())
                           .arg(height)
                           .arg(room.width())
                           .arg(room.height());
    }
    return clipped.join("; ");
}

// KORVAL_SHOTS=DIR saves a picture of each window there as the walk over
// every form reaches it: the whole screen where a real display runs (a
// window manager's frame shows too), the window alone on the offscreen one.
void SaveShot(const Program& p, const std::string& name, double scale) {
    const QString dir = qEnvironmentVariable("KORVAL_SHOTS");
    QWidget* w = p.renderer.WindowOf(name);
    if (dir.isEmpty() || !w) return;
    QTest::qWait(300);
    const QPixmap shot =
        QGuiApplication::platformName() == QLatin1String("offscreen") ? w->grab() : w->screen()->grabWindow(0);
    shot.save(QStringLiteral("%1/%2-%3.png").arg(dir, QString::fromStdString(name)).arg(scale));
}

// The game as `dump` prints it, read from the game itself: every value and
// board property, with the count of random draws a replay must match.
std::string Dump(Game& g) {
    std::ostringstream out;
    DumpGame(g.s, g.random.Draws(), out);
    return out.str();
}

struct Replay {
    int status;
    std::string out, err;
};

Replay PlayHeadless(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    const int status = driver.Run(err);
    return {status, out.str(), err.str()};
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void startScreenShowsItsModel() {
        Program p;
        QCOMPARE(Mismatch(p, "FIniCiaL"), QString());
        QVERIFY(p.renderer.WindowOf("FIniCiaL")->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // Every form of the game opens as a window that shows its model (colours,
    // fonts, pointers), with every text inside its box, at every scale.
    void everyFormBuildsItsWindow_data() { textsFitTheirBoxes_data(); }

    void everyFormBuildsItsWindow() {
        QFETCH(double, scale);
        Program p(11, scale);
        p.StartGame({"Bartolomeu Dias", "Bruno"});
        QVERIFY(p.session.FindOpen("Form1"));
        QStringList failures;
        auto check = [&](const std::string& name) {
            const QString m = Mismatch(p, name);
            if (!m.isEmpty()) failures << QString::fromStdString(name) + ": " + m;
            const QString clipped = ClippedTexts(p, name.c_str());
            if (!clipped.isEmpty()) failures << QString::fromStdString(name) + ": " + clipped;
            SaveShot(p, name, scale);
        };
        for (const std::string& name : FormNames()) {
            if (p.session.FindOpen(name)) {
                check(name);
                continue;
            }
            p.WhileModal(name, [&] { p.renderer.Dispatch("", [&] { p.session.ShowModal(name); }); },
                         [&] {
                             check(name);
                             p.renderer.Dispatch("", [&] { p.session.Close(name); });
                         });
            QVERIFY2(!p.renderer.WindowOf(name), name.c_str());
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // Check boxes, drop-down arrows and scroll-bar buttons grow with the game.
    void controlsScaleWithTheGame_data() { textsFitTheirBoxes_data(); }

    // A form's backdrop said to be opaque is painted over nothing: whatever
    // lay beneath must not show through anywhere, at either scale.
    void opaquePicturesCoverTheirRectangle_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("scale");
        for (const char* id : {"board", "start", "levels", "bank", "policy"})
            for (double scale : {1.0, 2.0}) QTest::addRow("%s at %g", id, scale) << QString(id) << scale;
    }
    void opaquePicturesCoverTheirRectangle() {
        QFETCH(QString, id);
        QFETCH(double, scale);
        QVERIFY(PictureIsOpaque(id.toStdString()));
        QVERIFY(!PictureIsOpaque("exit"));  // a badge lets its form show through
        const auto paintOver = [&](QColor beneath) {
            QImage image(int(300 * scale), int(220 * scale), QImage::Format_ARGB32_Premultiplied);
            image.fill(beneath);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            PaintPicture(p, id.toStdString(), 0, QRectF(image.rect()), scale);
            return image;
        };
        QCOMPARE(paintOver(Qt::magenta), paintOver(Qt::green));
    }

    void controlsScaleWithTheGame() {
        QFETCH(double, scale);
        Program p(11, scale);
        p.StartGame({"Ana Maria", "Bruno"});
        QStyle* desktop = QApplication::style();
        auto* check = qobject_cast<QCheckBox*>(p.Widget("Form1", "Check1"));
        QVERIFY(check);
        QStyleOptionButton box;
        box.initFrom(check);
        const int indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, check).width();
        const int plain = desktop->pixelMetric(QStyle::PM_IndicatorWidth);
        QVERIFY2(indicator >= std::min(qRound(plain * scale), check->height()) - 1,
                 qPrintable(QString("indicator %1 px").arg(indicator)));
        p.WhileModal("Form2", [&] { p.renderer.Dispatch("", [&] { p.session.ShowModal("Form2"); }); },
                     [&] {
                         auto* combo = p.Window("Form2")->findChild<QComboBox*>();
                         QVERIFY(combo);
                         QStyleOptionComboBox opt;
                         opt.initFrom(combo);
                         opt.rect = combo->rect();
                         const int arrow = combo->style()
                                               ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo)
                                               .width();
                         const int plainArrow =
                             desktop->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo).width();
                         QVERIFY2(arrow >= std::min(qRound(plainArrow * scale), combo->width() / 2) - 1,
                                  qPrintable(QString("arrow %1 px of %2").arg(arrow).arg(plainArrow)));
                         p.renderer.Dispatch("", [&] { p.session.Close("Form2"); });
                     });
    }

    // The board's close button (or Alt+F4) means "stop for now": it asks
    // whether to leave with the game kept; "Não" keeps playing, "Sim" ends
    // the program with the game unfinished (the exit picture's rule, which
    // ends the game, does not run).
    void closingTheBoardAsksWhetherToStopForNow() {
        Program p;
        p.StartGame({"Ana Maria"});
        QWidget* board = p.renderer.WindowOf("Form1");
        QVERIFY(board);
        const Qt::WindowFlags flags = board->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // The caption without the blanks the game pads it with.
        QCOMPARE(board->windowTitle(), QString("KORVAL-III    TRADORIUM"));
        QCOMPARE(p.session.FindOpen("Form1")->f->text, std::string("     KORVAL-III    TRADORIUM"));
        p.session.game.s.LotHoldings[2][1] = 50;  // a lot leader, whom the exit picture would crown
        QString asked;
        p.AnswerNextBox("&Não", &asked);
        p.CloseFromTitleBar("Form1");
        QCOMPARE(asked, QString("Sair agora? O jogo fica salvo e poderá ser continuado."));
        QVERIFY(board->isVisible());
        QVERIFY(p.session.FindOpen("Form1"));
        QVERIFY(p.Recorded("closewindow Form1"));
        QVERIFY(!p.Recorded("click Form1.Image2"));
        p.AnswerNextBox("&Sim", &asked);
        p.CloseFromTitleBar("Form1");
        QVERIFY(p.renderer.Ended());
        QVERIFY(p.session.StoppedForNow());
        QVERIFY(p.session.game.s.VictoryTag.empty());
        QVERIFY(!GameFinished(p.session.game.s));
    }

    // A dialog's close does what its cancel button does; one without a
    // cancel or close button stays. Every dialog is a tool window of the
    // board, titled by its purpose, with no minimize or maximize button.
    void closingADialogCancelsIt() {
        Program p;
        p.StartGame({"Ana Maria"});
        QWidget* board = p.renderer.WindowOf("Form1");
        p.WhileModal("OPCompRa", [&] { p.Click("Form1", "Command4"); },
                     [&] {
                         QWidget* dialog = p.renderer.WindowOf("OPCompRa");
                         QCOMPARE(dialog->windowType(), Qt::Tool);
                         QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
                         QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
                         QCOMPARE(dialog->windowTitle(), QString("KORVAL-III — Compra de lotes"));
                         QCOMPARE(dialog->windowHandle()->transientParent(), board->windowHandle());
                         p.CloseFromTitleBar("OPCompRa");
                     });
        QVERIFY(!p.session.FindOpen("OPCompRa"));
        QVERIFY(p.Recorded("click OPCompRa.Command1"));  // the auction's ticks may come after
        p.session.game.s.LTCrediT.back = colors::PaleYellow;  // an offer is open
        p.WhileModal("FTCreDiT", [&] { p.Click("Form1", "LTCrediT"); },
                     [&] {
                         p.CloseFromTitleBar("FTCreDiT");
                         QVERIFY(p.session.FindOpen("FTCreDiT"));
                         p.Click("FTCreDiT", "Command1");
                     });
    }

    // A dialog has no minimise of its own: minimised by the window manager
    // anyway, it comes back at once, with the board it would have taken along.
    void aMinimisedDialogComesBack() {
        Program p;
        p.StartGame({"Ana Maria"});
        QWidget* board = p.renderer.WindowOf("Form1");
        p.WhileModal("OPCompRa", [&] { p.Click("Form1", "Command4"); },
                     [&] {
                         QWidget* dialog = p.renderer.WindowOf("OPCompRa");
                         board->setWindowState(Qt::WindowMinimized);
                         dialog->setWindowState(Qt::WindowMinimized);
                         QTRY_VERIFY(!dialog->isMinimized());
                         QVERIFY(!board->isMinimized());
                         QVERIFY(dialog->isVisible());
                     });
    }

    // Names typed into the real text boxes and the real start button open
    // the board at the first pregão.
    void startingAGameOpensTheBoard() {
        Program p;
        p.StartGame({"Ana Maria", "Bruno"});
        QVERIFY(!p.renderer.WindowOf("FIniCiaL"));
        QVERIFY(p.renderer.WindowOf("Form1"));
        QCOMPARE(p.Text("Form1", "CarteiRa1"), QString("6.800,00"));
        QCOMPARE(p.Text("Form1", "CarteiRa2"), QString("6.800,00"));
        QCOMPARE(p.Text("Form1", "Label17"), QString("1"));
        QCOMPARE(p.Text("Form1", "CJoG2"), QString::fromStdString(Name21("Bruno")));
        QVERIFY(!p.Widget("Form1", "CJoG3")->isEnabled());
        QCOMPARE(p.renderer.WindowOf("Form1")->size(), QSize(605, 418));
        QVERIFY(p.renderer.TimerRunning("Form1", "Timer1"));
        QCOMPARE(Mismatch(p, "Form1"), QString());
        QVERIFY(p.Recorded("type FIniCiaL.Text1(1) \"Ana Maria\""));
        QVERIFY(p.Recorded("leave FIniCiaL.Text1(1)"));
        QVERIFY(p.Recorded("type FIniCiaL.Text1(2) \"Bruno\""));
        QCOMPARE(p.LastEvent(), std::string("click FIniCiaL.Command1"));
    }

    void tooShortANameIsRefused() {
        Program p;
        QString shown;
        p.AnswerNextBox("OK", &shown);
        p.StartGame({"Al"});
        QVERIFY(shown.startsWith("Não é possível realizar o jogo"));
        QVERIFY(p.session.FindOpen("FIniCiaL"));
        QVERIFY(!p.session.FindOpen("Form1"));
        // The form asked for the focus in the first box.
        QCOMPARE(p.renderer.WindowOf("FIniCiaL")->focusWidget(), p.Widget("FIniCiaL", "Text1(1)"));
    }

    // The models correct what is typed; the boxes show the correction.
    void typingIsCutToTheMaximumLength() {
        Program p;
        p.Type("FIniCiaL", "Text1(1)", "Bartolomeu Dias de Novais");
        QCOMPARE(p.Text("FIniCiaL", "Text1(1)"), QString("Bartolomeu Dias de N"));
        QCOMPARE(p.session.FindOpen("FIniCiaL")->Find("Text1(1)")->Text(), std::string("Bartolomeu Dias de N"));
        QCOMPARE(p.LastEvent(), std::string("type FIniCiaL.Text1(1) \"Bartolomeu Dias de N\""));
    }

    // A box whose model corrects what is typed shows the correction at once,
    // and the dialog asks for the focus in it when it opens.
    void correctionsShowInTheBox() {
        Program p;
        p.StartGame({"Ana Maria"});
        p.Hover(p.Widget("Form1", "Label12(2)"), QPoint(5, 5));
        QString shown, total;
        bool focused = false;
        p.WhileModal("OPCompRa", [&] { p.Click("Form1", "Command4"); },
                     [&] {
                         auto* box = qobject_cast<QLineEdit*>(p.Widget("OPCompRa", "Text1"));
                         focused = p.renderer.WindowOf("OPCompRa")->focusWidget() == box;
                         QTest::keyClicks(box, "x");
                         shown = box->text();
                         QTest::keyClicks(box, "12345");
                         total = p.Text("OPCompRa", "Label6");
                         p.Key("OPCompRa", Qt::Key_Escape);
                     });
        QVERIFY(focused);
        QCOMPARE(shown, QString("0"));
        QVERIFY2(!total.isEmpty(), qPrintable(total));
        QVERIFY(!p.session.FindOpen("OPCompRa"));
        QVERIFY(p.Recorded("type OPCompRa.Text1 \"x\""));
        QCOMPARE(p.LastEvent(), std::string("key OPCompRa 27"));
    }

    // A box that gets the focus, from its dialog, by the mouse or by Tab,
    // selects its whole text: what is typed replaces the "0,00".
    void typingReplacesTheTextOfABoxJustEntered() {
        Program p;
        p.StartGame({"Ana Maria"});
        p.session.game.s.SelectedInvestment = 41;  // the Fundo Ultra of player 1
        QString opened, clicked, tabbed;
        p.WhileModal("InVesTiR", [&] { p.renderer.Dispatch("", [&] { p.session.ShowModal("InVesTiR"); }); },
                     [&] {
                         auto* box = qobject_cast<QLineEdit*>(p.Widget("InVesTiR", "Text1"));
                         QVERIFY(box && p.Window("InVesTiR")->focusWidget() == box);
                         QTest::keyClicks(box, "1000");
                         opened = box->text();
                         p.Widget("InVesTiR", "Command2")->setFocus(Qt::OtherFocusReason);
                         p.Type("InVesTiR", "Text1", "25");
                         clicked = box->text();
                         QTest::keyClick(box, Qt::Key_Tab);
                         for (int i = 0; i < 3 && !box->hasFocus(); ++i)
                             QTest::keyClick(p.Window("InVesTiR")->focusWidget(), Qt::Key_Tab);
                         QVERIFY(box->hasFocus());
                         QTest::keyClicks(box, "7");
                         tabbed = box->text();
                         p.Key("InVesTiR", Qt::Key_Escape);
                     });
        QCOMPARE(opened, QString("1000"));
        QCOMPARE(clicked, QString("25"));
        QCOMPARE(tabbed, QString("7"));
        QVERIFY(!p.session.FindOpen("InVesTiR"));
    }

    // Enter in a name box starts the game; Enter and Escape press a dialog's
    // default and cancel buttons; Shift and "=" make the "+" that runs a pregão.
    void enterEscapeAndPlusInTheWindows() {
        Program p;
        p.Type("FIniCiaL", "Text1(1)", "Ana Maria");
        p.Key("FIniCiaL", Qt::Key_Return);
        QVERIFY(p.session.FindOpen("Form1"));
        QCOMPARE(p.Text("Form1", "Label17"), QString("1"));
        p.Key("Form1", Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(p.Text("Form1", "Label17"), QString("2"));
        QVERIFY(p.Recorded("key Form1 187"));
        p.session.game.s.LouRo.text = "10";
        p.WhileModal("FOuRo", [&] { p.Click("Form1", "Command1"); },
                     [&] {
                         p.Key("FOuRo", Qt::Key_3);
                         p.Key("FOuRo", Qt::Key_Enter, Qt::KeypadModifier);
                     });
        QCOMPARE(int(p.session.game.s.GoldGrams[1]), 3);
        p.WhileModal("BKorVal", [&] { p.Click("Form1", "Label28"); }, [&] { p.Key("BKorVal", Qt::Key_Escape); });
        QVERIFY(!p.session.FindOpen("BKorVal"));
        QCOMPARE(p.Lines().back(), std::string("key BKorVal 27"));
    }

    // The player buttons show whose turn it is: a ring in the player's colour
    // on the current player's button, moving with the turn.
    void playerButtonsShowWhoseTurnItIs() {
        Program p;
        p.StartGame({"Ana Maria", "Bruno"});
        auto* mark = p.Window("Form1")->findChild<QWidget*>("korval-choice-mark");
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->geometry(), p.Widget("Form1", "CJoG1")->geometry());
        p.Key("Form1", Qt::Key_2);
        QCOMPARE(mark->geometry(), p.Widget("Form1", "CJoG2")->geometry());
        const QImage shot = p.Window("Form1")->grab().toImage();
        const QPoint edge = mark->geometry().topLeft() + QPoint(2, mark->height() / 2);
        QCOMPARE(shot.pixelColor(edge), ToQColor(colors::Player2));
    }

    // A popup menu chosen from is the form's menu event, recorded.
    void popupMenuChoiceReachesTheForm() {
        Program p;
        p.StartGame({"Ana Maria"});
        Form& board = *p.session.FindOpen("Form1");
        std::string chosen;
        board.onMenu = [&](const std::string& item) { chosen = item; };
        p.renderer.Dispatch("", [&] { p.session.PopupMenu("Form1", {"Investir", "Resgatar"}); });
        // The board's menu as the game lays it out, what does not apply greyed.
        auto shown = [&p] {
            QStringList items;
            if (QMenu* menu = p.renderer.OpenMenu())
                for (QAction* a : menu->actions())
                    items << (a->isSeparator() ? QString("-") : a->text() + (a->isEnabled() ? "" : " (grey)"));
            return items;
        };
        QCOMPARE(shown(), (QStringList{"-", "Investir", "Resgatar", "-", "KORVAL (grey)"}));
        p.renderer.OpenMenu()->close();
        p.renderer.Dispatch("", [&] { p.session.PopupMenu("Form1", {"Resgatar"}); });
        QCOMPARE(shown(), (QStringList{"-", "Investir (grey)", "Resgatar", "-", "KORVAL (grey)"}));
        QMenu* menu = p.renderer.OpenMenu();
        menu->actions().at(2)->trigger();
        QCOMPARE(chosen, std::string("Resgatar"));
        QCOMPARE(p.LastEvent(), std::string("menu \"Resgatar\""));
    }

    void disabledAndCoveredControlsDoNothing() {
        Program p;
        p.StartGame({"Ana Maria"});
        const std::size_t lines = p.Lines().size();
        p.Click("Form1", "CJoG2");  // player 2 is not in the game
        QCOMPARE(int(p.session.game.s.CurrentPlayer), 1);
        QCOMPARE(p.Lines().size(), lines);

        p.WhileModal("TaBela", [&] { p.Click("Form1", "Command9"); },
                     [&] {
                         QVERIFY(p.session.FindOpen("TaBela"));
                         p.Click("Form1", "Command7");  // the pregão button, under the table
                         p.Key("Form1", Qt::Key_P);
                         p.Click("Form1", "Label25(1)");
                         QCOMPARE(p.Text("Form1", "Label17"), QString("1"));
                         p.Click("TaBela", "Command1");
                     });
        QVERIFY(!p.session.FindOpen("TaBela"));
        QCOMPARE(p.LastEvent(), std::string("click TaBela.Command1"));
        QCOMPARE(p.Text("Form1", "Label17"), QString("1"));
        p.Click("Form1", "Command7");
        QCOMPARE(p.Text("Form1", "Label17"), QString("2"));
    }

    // The auction's timer goes on while the holdings table is open.
    void auctionTicksUnderAModalDialog() {
        Program p;
        p.StartGame({"Ana Maria", "Bruno"});
        const int before = p.Text("Form1", "Label8").toInt();
        QVERIFY(before > 1);
        int during = -1;
        bool running = false;
        p.WhileModal("TaBela", [&] { p.Key("Form1", Qt::Key_T); },
                     [&] {
                         running = p.renderer.TimerRunning("Form1", "Timer1");
                         p.renderer.TickTimer("Form1", "Timer1");
                         p.renderer.TickTimer("Form1", "Timer1");
                         during = p.Text("Form1", "Label8").toInt();
                         p.Key("TaBela", Qt::Key_Return);
                     });
        QVERIFY(running);
        QCOMPARE(during, before - 2);
        QVERIFY(!p.session.FindOpen("TaBela"));
        const auto& lines = p.Lines();
        const auto key = std::find(lines.begin(), lines.end(), "key Form1 84");
        QVERIFY(key != lines.end());
        QCOMPARE(std::vector<std::string>(key, lines.end()),
                 (std::vector<std::string>{"key Form1 84", "tick Form1.Timer1", "tick Form1.Timer1", "key TaBela 13"}));
    }

    // The auction's close moves the winner's wallet while another player's
    // dialog is still open in front of the board.
    void auctionClosesUnderAModalDialog() {
        Program p;
        p.StartGame({"Ana Maria", "Bruno"});
        p.Click("Form1", "Command10");  // player 1 bids
        QCOMPARE(p.Text("Form1", "Label23"), QStringLiteral("1"));
        QCOMPARE(p.Text("Form1", "Label8"), QStringLiteral("12"));
        const QString bid = p.Text("Form1", "Label20");
        QString during, wallet;
        p.WhileModal("TaBela", [&] { p.Click("Form1", "Command9"); },
                     [&] {
                         for (int i = 0; i < 13; ++i) p.renderer.TickTimer("Form1", "Timer1");
                         during = p.Text("Form1", "Label18");
                         wallet = p.Text("Form1", "CarteiRa1");
                         QVERIFY(!p.renderer.TimerRunning("Form1", "Timer1"));
                         QVERIFY(p.session.FindOpen("TaBela"));
                         p.Key("TaBela", Qt::Key_Return);
                     });
        QVERIFY2(during.startsWith(QStringLiteral("O Banco Korval recomprou o lote por ")), qPrintable(during));
        QCOMPARE(p.Text("Form1", "Label8"), QStringLiteral("0"));
        // The winner pays the bid and gets bid + margin back: only the margin,
        // -1.000,00 to +1.400,00, is left on the wallet of 6.800,00.
        const Money left = ParseMoney(wallet.toStdString());
        QVERIFY(left >= Money::Whole(5800) && left <= Money::Whole(8200));
        QVERIFY(!bid.isEmpty());
    }

    void keysReachTheBoardWhateverHasTheFocus() {
        Program p;
        p.StartGame({"Ana Maria", "Bruno"});
        // Player 2 by the keypad, with the focus on a button.
        p.Widget("Form1", "Command4")->setFocus();
        p.Key("Form1", Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(int(p.session.game.s.CurrentPlayer), 2);
        QCOMPARE(p.Text("Form1", "Label21"), QString::fromStdString(Name21("Bruno") + "   "));
        // Enter presses the default button: a pregão.
        p.Key("Form1", Qt::Key_Return);
        QCOMPARE(p.Text("Form1", "Label17"), QString("2"));
        QVERIFY(p.Recorded("key Form1 98"));
        QVERIFY(p.Recorded("key Form1 13"));
        // Shift goes into the typed keys like any other key.
        const std::string typed = p.session.game.s.Board.tag;
        p.Key("Form1", Qt::Key_Shift);
        QCOMPARE(p.session.game.s.Board.tag.size(), typed.size() + 1);
    }

    void pointerHintsFollowTheModel() {
        Program p;
        p.StartGame({"Ana Maria"});
        QWidget* board = p.renderer.WindowOf("Form1");
        p.Hover(p.Widget("Form1", "Image3(1)"), QPoint(3, 3));
        QCOMPARE(p.Text("Form1", "Label9"), QString("Europa"));
        QWidget* bare = board->childAt(QPoint(2, 2));
        QVERIFY(bare && bare->objectName().isEmpty());
        p.Hover(bare, QPoint(2, 2));
        QCOMPARE(p.Text("Form1", "Label9"), QString());
        // Moving over a label with no pointer handler is not the background.
        p.Hover(p.Widget("Form1", "Image3(2)"), QPoint(3, 3));
        p.Hover(p.Widget("Form1", "Label17"), QPoint(3, 3));
        QCOMPARE(p.Text("Form1", "Label9"), QString("Ásia"));
        // Repeated moves over one place are recorded once.
        const std::size_t lines = p.Lines().size();
        for (const char* image : {"Image3(0)", "Image3(0)", "Image3(2)", "Image3(2)"})
            p.Hover(p.Widget("Form1", image), QPoint(4, 4));
        QCOMPARE(std::vector<std::string>(p.Lines().begin() + lines, p.Lines().end()),
                 (std::vector<std::string>{"hover Form1.Image3(0)", "hover Form1.Image3(2)"}));
    }

    void levelPictureTakesPressesThroughItsMarker() {
        Program p;
        p.WhileModal("FNiVeL", [&] { p.Click("FIniCiaL", "Label1"); },
                     [&] {
                         QWidget* picture = p.Widget("FNiVeL", "Image1");
                         // Difícil: between 1215 and 1620 twips down the picture.
                         QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(40, 1400 / 15));
                         QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(40, 1400 / 15));
                         QCOMPARE(p.Widget("FNiVeL", "Shape1")->y(), Px(1860, 1));
                         QVERIFY(p.Widget("FNiVeL", "Shape1")->testAttribute(Qt::WA_TransparentForMouseEvents));
                         p.Key("FNiVeL", Qt::Key_Return);
                     });
        QCOMPARE(int(p.session.game.s.DifficultyLevel), 28);
        QVERIFY(p.Recorded("press FNiVeL.Image1 600 1395"));
    }

    void textsFitTheirBoxes_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void textsFitTheirBoxes() {
        QFETCH(double, scale);
        Program p(11, scale);
        QStringList clipped{ClippedTexts(p, "FIniCiaL")};
        p.WhileModal("FNiVeL", [&] { p.Click("FIniCiaL", "Label1"); },
                     [&] {
                         clipped << ClippedTexts(p, "FNiVeL");
                         p.Key("FNiVeL", Qt::Key_Return);
                     });
        p.StartGame({"Bartolomeu Dias", "Bruno"});
        clipped << ClippedTexts(p, "Form1");
        clipped.removeAll(QString());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        QCOMPARE(Mismatch(p, "Form1"), QString());
    }

    // A painted caption without descenders, fitted on its letters' ink,
    // reads larger than one that keeps room for descenders, and its ink
    // still lies inside its strip (the board's "Encerra em:").
    void inkFittedCaptionsFillTheirStrip_data() { textsFitTheirBoxes_data(); }
    void inkFittedCaptionsFillTheirStrip() {
        QFETCH(double, scale);
        const QString text = QString::fromUtf8("Encerra em:");
        const QRectF strip(0, 0, 58 * scale, 7 * scale);
        const QFont plain = paint::FitFont({text}, strip, paint::TextStyle{}, 9 * scale);
        const QFont ink = paint::FitFont({text}, strip, paint::TextStyle{.inkOnly = true}, 9 * scale);
        QVERIFY2(ink.pixelSize() > plain.pixelSize(), qPrintable(QString::number(ink.pixelSize())));
        const QFontMetricsF fm(ink);
        const QRectF letters = fm.tightBoundingRect(text);
        QVERIFY(fm.capHeight() + std::max(0.0, letters.bottom()) <= strip.height());
        QVERIFY(fm.horizontalAdvance(text) <= strip.width());
        // A descender keeps its room.
        const QString low = QString::fromUtf8("Empresa");
        const QFontMetricsF lowFm(paint::FitFont({low}, strip, paint::TextStyle{.inkOnly = true}, 9 * scale));
        QVERIFY(lowFm.capHeight() + lowFm.tightBoundingRect(low).bottom() <= strip.height());
    }

    // The bank window's texts fit with every credit line chosen, and so do
    // those of its contract.
    void bankTextsFitTheirBoxes_data() { textsFitTheirBoxes_data(); }

    void bankTextsFitTheirBoxes() {
        QFETCH(double, scale);
        Program p(11, scale);
        p.StartGame({"Bartolomeu Dias", "Bruno"});
        QStringList clipped;
        p.WhileModal("BKorVal", [&] { p.Click("Form1", "Label28"); },
                     [&] {
                         for (const char* line : {"Command3", "Command5", "Command6", "Command4", "Command7"}) {
                             p.Click("BKorVal", line);
                             p.Hover(p.Widget("BKorVal", "Label7(3)"), QPoint(2, 2));
                             clipped << QString(line) + ": " + ClippedTexts(p, "BKorVal");
                         }
                         p.Click("BKorVal", "Command8");
                         p.Click("BKorVal", "Command11");  // Bruno lends
                         p.Type("BKorVal", "Text1", "5000");
                         QCOMPARE(p.Text("BKorVal", "Label16"), QString("5.000,00"));
                         clipped << QString("contract: ") + ClippedTexts(p, "BKorVal");
                         QCOMPARE(Mismatch(p, "BKorVal"), QString());
                     });
        clipped.removeIf([](const QString& s) { return s.endsWith(": "); });
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
    }

    // The bank's paper and insurance windows: their texts fit with amounts
    // typed and a policy chosen, and each window shows its model.
    void bankPaperTextsFitTheirBoxes_data() { textsFitTheirBoxes_data(); }

    void bankPaperTextsFitTheirBoxes() {
        QFETCH(double, scale);
        Program p(11, scale);
        p.StartGame({"Bartolomeu Dias", "Bruno"});
        GameState& s = p.session.game.s;
        s.LTCrediT.back = s.LDeBentuRe.back = colors::PaleYellow;
        QStringList clipped;
        p.WhileModal("FTCreDiT", [&] { p.Click("Form1", "LTCrediT"); },
                     [&] {
                         p.Type("FTCreDiT", "Text1", "9999");
                         QCOMPARE(p.Text("FTCreDiT", "Text1"), QString("6.800,00"));
                         clipped << "FTCreDiT: " + ClippedTexts(p, "FTCreDiT");
                         QCOMPARE(Mismatch(p, "FTCreDiT"), QString());
                         p.Click("FTCreDiT", "Command1");
                     });
        p.WhileModal("FDebenTuRe", [&] { p.Click("Form1", "LDeBentuRe"); },
                     [&] {
                         p.Type("FDebenTuRe", "Text1", "2");
                         clipped << "FDebenTuRe: " + ClippedTexts(p, "FDebenTuRe");
                         QCOMPARE(Mismatch(p, "FDebenTuRe"), QString());
                         p.Click("FDebenTuRe", "Command2");
                     });
        p.WhileModal("FAPoliCe", [&] { p.Click("Form1", "Command13"); },
                     [&] {
                         p.Click("FAPoliCe", "Command1");
                         clipped << "FAPoliCe: " + ClippedTexts(p, "FAPoliCe");
                         QCOMPARE(Mismatch(p, "FAPoliCe"), QString());
                         p.Click("FAPoliCe", "Command4");
                     });
        clipped.removeIf([](const QString& s) { return s.endsWith(": "); });
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
    }

    // The remittance window takes the bank's place: the bank window hides,
    // a digit typed over the amount turns it into the least one at once, and
    // "Cancel" brings the bank back as a modal window.
    void remittanceWindowStandsInForTheBank_data() { textsFitTheirBoxes_data(); }

    void remittanceWindowStandsInForTheBank() {
        QFETCH(double, scale);
        Program p(11, scale);
        p.StartGame({"Bartolomeu Dias", "Bruno"});
        p.session.game.s.Label17.text = "80";
        p.WhileModal("BKorVal", [&] { p.Click("Form1", "Label28"); },
                     [&] {
                         p.WhileModal("FRMLucRo", [&] { p.Click("BKorVal", "Image2"); },
                                      [&] {
                                          QVERIFY(!p.renderer.WindowOf("BKorVal")->isVisible());
                                          QCOMPARE(Mismatch(p, "FRMLucRo"), QString());
                                          QCOMPARE(ClippedTexts(p, "FRMLucRo"), QString());
                                          auto* amount = qobject_cast<QLineEdit*>(p.Widget("FRMLucRo", "Text1"));
                                          QVERIFY(amount);
                                          QCOMPARE(amount->text(), QString("50.000,00"));
                                          amount->selectAll();
                                          QTest::keyClicks(amount, "7");
                                          QCOMPARE(amount->text(), QString("5.000,00"));
                                          p.Click("FRMLucRo", "Command2");
                                      });
                         QCOMPARE(Mismatch(p, "BKorVal"), QString());
                         QVERIFY(p.renderer.WindowOf("BKorVal")->isModal());
                         QCOMPARE(p.Text("Form1", "CarteiRa1"), QString("6.800,00"));
                     });
        QVERIFY(p.Recorded("click FRMLucRo.Command2"));
    }

    // A session played in the windows replays headless to the same board.
    void recordingReplaysHeadless() {
        Program p(4242);
        p.StartGame({"Ana Maria", "Bruno", "Carlos"});
        p.Click("Form1", "CJoG2");
        p.Click("Form1", "Command11");  // player 2 bids
        for (int i = 0; i < 3; ++i) p.renderer.TickTimer("Form1", "Timer1");
        p.Hover(p.Widget("Form1", "Label12(3)"), QPoint(5, 5));
        p.Key("Form1", Qt::Key_P);  // a pregão by its key
        p.Click("Form1", "Command7");                                // and by its button
        p.AnswerNextBox("&Não");
        p.Click("Form1", "Image2");  // end the game? no
        QVERIFY(p.session.FindOpen("Form1"));
        p.WhileModal("TaBela", [&] { p.Click("Form1", "Command9"); },
                     [&] {
                         p.renderer.TickTimer("Form1", "Timer1");
                         p.Click("TaBela", "Command1");
                     });
        for (int i = 0; i < 5; ++i) p.renderer.TickTimer("Form1", "Timer1");
        QVERIFY(p.Recorded("answer no"));

        const std::string script = p.recorder.Script();
        const Replay replay = PlayHeadless(script + "dump\n");
        QVERIFY2(replay.status == 0, (script + replay.err).c_str());
        const std::string expected = Dump(p.session.game);
        QVERIFY2(EndsWith(replay.out, expected), (script + "\n---\n" + replay.out).c_str());
    }

    // A game played with every kind of input the window turns into events
    // (clicks, typing, keys, a popup menu, a scroll bar, auction ticks, also
    // under a modal dialog) is recorded through the one text form and
    // replays headless to the same board.
    void everyKindOfInputReplaysHeadless() {
        Program p(2718);
        p.StartGame({"Ana Maria", "Bruna"});
        p.Hover(p.Widget("Form1", "Label12(2)"), QPoint(5, 5));
        p.WhileModal("OPCompRa", [&] { p.Click("Form1", "Command4"); },
                     [&] {
                         QTest::keyClicks(p.Widget("OPCompRa", "Text1"), "50");
                         p.Click("OPCompRa", "Command2");
                     });
        for (int i = 0; i < 2; ++i) p.renderer.TickTimer("Form1", "Timer1");
        p.Click("Form1", "UoP1");
        QMenu* menu = p.renderer.OpenMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().at(1)->text(), QString("Investir"));  // under the separator
        p.WhileModal("InVesTiR", [&] { menu->actions().at(1)->trigger(); },
                     [&] {
                         p.renderer.TickTimer("Form1", "Timer1");
                         QWidget* box = p.Widget("InVesTiR", "Text1");
                         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(box, "1000");
                         p.Key("InVesTiR", Qt::Key_Return);
                     });
        p.Hover(p.Widget("Form1", "Label12(2)"), QPoint(5, 5));
        p.WhileModal("OpVenDa", [&] { p.Click("Form1", "Command5"); },
                     [&] {
                         auto* bar = qobject_cast<QScrollBar*>(p.Widget("OpVenDa", "HScroll1"));
                         QVERIFY(bar);
                         bar->setValue(20);
                         p.Click("OpVenDa", "Command2");
                     });
        p.Key("Form1", Qt::Key_P);
        for (int i = 0; i < 3; ++i) p.renderer.TickTimer("Form1", "Timer1");
        QCOMPARE(p.session.game.s.LotHoldings[2][1], std::int16_t(30));
        for (const char* line : {"type OPCompRa.Text1 \"50\"", "menu \"Investir\"", "type InVesTiR.Text1 \"1000\"",
                                 "key InVesTiR 13", "scroll OpVenDa.HScroll1 20", "key Form1 80", "tick Form1.Timer1"})
            QVERIFY2(p.Recorded(line), line);

        const std::string script = p.recorder.Script();
        const Replay replay = PlayHeadless(script + "dump\n");
        QVERIFY2(replay.status == 0, (script + replay.err).c_str());
        const std::string expected = Dump(p.session.game);
        QVERIFY2(EndsWith(replay.out, expected), (script + "\n---\n" + replay.out).c_str());
    }

    // Ending the game from the board: the question, the about box, and the
    // program ends with every window gone, also when replayed.
    void endingTheGameEndsTheProgram() {
        Program p;
        p.StartGame({"Ana Maria"});
        p.AnswerNextBox("&Sim");
        bool aboutShown = false;
        Program::Soon([&] {
            if (!p.session.FindOpen("frmAbout")) return false;
            aboutShown = true;
            p.Key("frmAbout", Qt::Key_Escape);
            return true;
        });
        p.Click("Form1", "Image2");
        QVERIFY(aboutShown);
        QVERIFY(p.renderer.Ended());
        QVERIFY(p.quitAsked);
        QVERIFY(!p.renderer.WindowOf("Form1"));
        QVERIFY(!p.renderer.WindowOf("frmAbout"));
        // The auction's real timer may tick while the box waits on a busy machine.
        std::vector<std::string> lines;
        for (const auto& line : p.Lines())
            if (line.rfind("tick ", 0) != 0) lines.push_back(line);
        QCOMPARE(std::vector<std::string>(lines.end() - 3, lines.end()),
                 (std::vector<std::string>{"answer yes", "click Form1.Image2", "key frmAbout 27"}));
        const Replay replay = PlayHeadless(p.recorder.Script());
        QCOMPARE(replay.status, 0);
        QVERIFY(EndsWith(replay.out, "program ended\n"));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
