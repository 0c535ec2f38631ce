// The window's parts that need no window: the key codes the forms see, the
// scale chosen from the screen, pixel geometry, the recording of a session and
// the rule that a cue is dropped while another sounds, the command line.
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/cue_player.h"
#include "app/keys.h"
#include "app/look.h"
#include "ui/recorder.h"

using namespace korval;

namespace {

// A cue whose sounding the test decides.
class TestVoice : public CuePlayer::Voice {
public:
    // Holds a reference to the caller's string, so that string must outlive the voice. Each Start
    // appends the voice's name and a space, which is how the tests read the order of the cues that
    // actually started.
    explicit TestVoice(std::string& heard, std::string name) : heard_(heard), name_(std::move(name)) {}
    bool Sounding() const override { return sounding; }
    void Start() override {
        heard_ += name_ + " ";
        sounding = true;
    }
    // Public so a test can end the sound by hand. While it is true, Sounding reports the cue as
    // still playing.
    bool sounding = false;

private:
    std::string& heard_;
    std::string name_;
};

}  // namespace

// Each slot checks one piece directly, without a window. Each _data slot feeds rows through QFETCH
// to the slot of the same name.
class PartsTest : public QObject {
    Q_OBJECT

private slots:
    void cuesNeverQueue() {
        std::string heard;
        CuePlayer player;
        auto click = std::make_unique<TestVoice>(heard, "Calc00");
        auto bell = std::make_unique<TestVoice>(heard, "Calc09");
        // The player takes ownership through unique_ptr, so raw pointers are taken before the
        // move, letting the test flip sounding later.
        TestVoice* clickVoice = click.get();
        TestVoice* bellVoice = bell.get();
        player.Add("Calc00", std::move(click));
        player.Add("Calc09", std::move(bell));

        // Played on an idle player, the bell starts and appends "Calc09 ".
        QVERIFY(player.Play("Calc09"));
        // Asked while the bell still sounds: dropped, also the bell itself.
        QVERIFY(!player.Play("Calc00"));
        // Even the sounding cue itself is refused, so nothing restarts or stacks while a cue
        // sounds.
        QVERIFY(!player.Play("Calc09"));
        // Ends the bell by hand. The following compare shows that the refused click was discarded,
        // not held until now.
        bellVoice->sounding = false;
        // Not delayed either: nothing starts when the bell ends.
        QCOMPARE(heard, std::string("Calc09 "));
        QVERIFY(player.Play("Calc00"));
        // Once the click ends, the same cue may sound again, which gives the second "Calc00".
        clickVoice->sounding = false;
        QVERIFY(player.Play("Calc00"));
        QCOMPARE(heard, std::string("Calc09 Calc00 Calc00 "));
    }

    void unknownCuesAreDropped() {
        std::string heard;
        CuePlayer player;
        player.Add("Calc00", std::make_unique<TestVoice>(heard, "Calc00"));
        // A name never added and the empty name both return false and start nothing.
        QVERIFY(!player.Play("Calc01"));
        QVERIFY(!player.Play(""));
        QCOMPARE(heard, std::string());
        // After the refusals, the player still plays a known cue.
        QVERIFY(player.Play("Calc00"));
    }

    // Each row gives a Qt key, the modifiers held and the code the forms expect. A code of -1
    // means the key has no code.
    void keyCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
        QTest::newRow("A") << int(Qt::Key_A) << none << 65;
        QTest::newRow("shift Z is still Z") << int(Qt::Key_Z) << shift << 90;
        QTest::newRow("digit 1") << int(Qt::Key_1) << none << 49;
        // Shifted symbols report the key they sit on: Key_Exclam with Shift gives 49, the same
        // code as an unshifted 1, and Key_ParenRight with Shift gives 48.
        QTest::newRow("shift 1 gives ! but the key is 1") << int(Qt::Key_Exclam) << shift << 49;
        QTest::newRow("shift 0") << int(Qt::Key_ParenRight) << shift << 48;
        // The keypad modifier separates keypad keys from main keys: keypad 1 gives 97 where the
        // main 1 gives 49. Key_Plus gives 107 on the keypad but 187 with Shift on the main row.
        QTest::newRow("keypad 1") << int(Qt::Key_1) << keypad << 97;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 96;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 107;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 109;
        QTest::newRow("+ of the main keys") << int(Qt::Key_Plus) << shift << 187;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << 13;
        // Return and keypad Enter both give 13.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 13;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 8;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << 16;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 17;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << 18;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 27;
        QTest::newRow("space") << int(Qt::Key_Space) << none << 32;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << 123;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 46;
        QTest::newRow("c cedilla of a Brazilian keyboard") << int(Qt::Key_Ccedilla) << none << 186;
        QTest::newRow("a key the game never knew") << int(Qt::Key_VolumeUp) << none << -1;
    }

    void keyCodes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        // The modifiers travel through the table as int and are turned back into flags here.
        QCOMPARE(VirtualKeyCode(key, Qt::KeyboardModifiers(modifiers)), code);
    }

    void scaleFromScreen_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scale");
        // The rows pin the thresholds: 983 lines still gives 1.5 and 984 gives 2. The 2160 row
        // shows the scale is capped at 3.
        QTest::newRow("small screen stays at 1") << 400 << 1.0;
        QTest::newRow("768 lines") << 768 << 1.5;
        QTest::newRow("just too low for 2") << 983 << 1.5;
        QTest::newRow("just enough for 2") << 984 << 2.0;
        QTest::newRow("1080 lines") << 1080 << 2.0;
        QTest::newRow("1440 lines") << 1440 << 2.5;
        QTest::newRow("1600 lines") << 1600 << 3.0;
        QTest::newRow("4K never above 3") << 2160 << 3.0;
    }

    void scaleFromScreen() {
        QFETCH(int, height);
        QFETCH(double, scale);
        QCOMPARE(ChooseScale(height), scale);
    }

    // Controls that touch in twips touch on the screen at every scale.
    void neighboursTouch() {
        // Every scale in kScales is tried. The left edge steps by 15 twips from 0 to 585, so the
        // rounding meets many different offsets.
        for (double scale : kScales) {
            for (int left = 0; left < 600; left += 15) {
                // Rect a is 1995 by 255 twips at (left, 90). Rect b starts exactly at a's right
                // and bottom edges, at (left + 1995, 345).
                const QRect a = ControlRect(left, 90, 1995, 255, scale);
                const QRect b = ControlRect(left + 1995, 90 + 255, 405, 270, scale);
                // QRect's right() and bottom() are the last pixels inside, so +1 must be the
                // neighbour's first pixel: no gap and no overlap at any scale.
                QCOMPARE(a.right() + 1, b.left());
                QCOMPARE(a.bottom() + 1, b.top());
            }
        }
    }

    void fontSizes_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        // The expected values equal points × 4/3 × scale rounded to the nearest pixel: 8.25 × 4/3
        // = 11, 9.75 × 4/3 × 1.5 = 19.5 → 20, and 24 × 4/3 × 2.5 = 80.
        QTest::newRow("8.25 at 1") << 8.25 << 1.0 << 11;
        QTest::newRow("8.25 at 2") << 8.25 << 2.0 << 22;
        QTest::newRow("9.75 at 1.5") << 9.75 << 1.5 << 20;
        QTest::newRow("24 at 2.5") << 24.0 << 2.5 << 80;
    }

    void fontSizes() {
        QFETCH(double, points);
        QFETCH(double, scale);
        QFETCH(int, pixels);
        QCOMPARE(FontPixelSize(points, scale), pixels);
        // MakeFont must give the same pixel size as FontPixelSize, so fonts built for controls
        // follow the same rule.
        QCOMPARE(MakeFont(Font{"MS Sans Serif", points, true, false}, true, scale).pixelSize(), pixels);
    }

    // A pair of the game's colours that reads below 3:1 keeps its hue and
    // changes its lightness until it reads 3:1; a pair that reads stays.
    void readableColours_data() {
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QColor>("back");
        // The rows mix pairs that must be adjusted with pairs that already read, such as black on
        // white, which must come back unchanged.
        QTest::newRow("debt cells: maroon on olive") << QColor(0x80, 0x00, 0x00) << QColor(0x40, 0x40, 0x00);
        QTest::newRow("pale yellow on grey") << QColor(0xFF, 0xFF, 0x80) << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("dark blue on black") << QColor(0x00, 0x00, 0x80) << QColor(Qt::black);
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white on dark red") << QColor(Qt::white) << QColor(0x40, 0x00, 0x00);
    }
    void readableColours() {
        QFETCH(QColor, fore);
        QFETCH(QColor, back);
        // For every row, the colour drawn must reach 3:1 or better against the unchanged
        // background.
        const QColor drawn = ReadableOn(fore, back);
        QVERIFY(ContrastRatio(drawn, back) >= 3.0);
        if (ContrastRatio(fore, back) >= 3.0) QCOMPARE(drawn, fore);
        // Hue is compared only for coloured foregrounds, because QColor reports hue -1 for greys,
        // black and white. The 2-degree allowance covers rounding of the adjusted channels.
        if (fore.hslSaturation() > 0) QVERIFY(std::abs(drawn.hslHue() - fore.hslHue()) <= 2);
        // No further than needed: a step less of lightness would not read.
        QVERIFY(ContrastRatio(drawn, back) < 3.3 || drawn == fore);
    }

    void fontFamilies() {
        // Each requested family maps to a DejaVu family: the sans-serif names to DejaVu Sans and
        // Times New Roman to DejaVu Serif.
        QCOMPARE(MakeFont(Font{"MS Sans Serif", 8.25, false, false}, false, 1).family(), QString("DejaVu Sans"));
        QCOMPARE(MakeFont(Font{"Times New Roman", 14, true, false}, false, 1).family(), QString("DejaVu Serif"));
        QCOMPARE(MakeFont(Font{"Verdana", 11.25, true, false}, false, 1).family(), QString("DejaVu Sans"));
        // A default Font, with the second argument true, comes out underlined and not bold.
        const QFont underlined = MakeFont(Font{}, true, 2);
        QVERIFY(underlined.underline());
        QVERIFY(!underlined.bold());
    }

    // Each question box's answer is queued before the event that raised it
    // and after the answers of the boxes shown before it, as the replay
    // takes them in order.
    void answersQueueInTheOrderOfTheBoxes() {
        Recorder r("", 5);
        r.Begin("click Form1.Image2");
        // The No answer is recorded, yet the expected lines put it before the click that raised
        // it.
        r.Answered(Answer::No);
        r.End();
        r.Begin("click Form1.Command7");
        r.Answered(Answer::Ok);  // boxes with only OK take no answer
        r.End();
        QCOMPARE(r.Lines(), (std::vector<std::string>{"seed 5", "answer no", "click Form1.Image2",
                                                       "click Form1.Command7"}));

        Recorder n("", 1);
        n.Begin("click Form1.Command4");  // opens a dialog...
        // A Begin inside an open Begin nests. The nested events' lines follow the outer one in the
        // order begun, while every answer given during the outer event, nested ones included, goes
        // before the outer event's line.
        n.Begin("tick Form1.Timer1");
        n.End();
        n.Begin("click OPCompRa.Command2");  // ...whose button asks twice
        n.Answered(Answer::Yes);
        n.Answered(Answer::Cancel);
        n.End();
        // This answer comes after the nested End but before the outer End. It still lands after
        // the nested answers, in the order given.
        n.Answered(Answer::No);  // then the board's handler asks once more
        n.End();
        QCOMPARE(n.Lines(), (std::vector<std::string>{"seed 1", "answer yes", "answer cancel", "answer no",
                                                       "click Form1.Command4", "tick Form1.Timer1",
                                                       "click OPCompRa.Command2"}));

        Recorder loose("", 2);
        loose.Answered(Answer::Yes);  // outside any event: in its place
        QCOMPARE(loose.Lines(), (std::vector<std::string>{"seed 2", "answer yes"}));
    }

    void ticksFoldIntoCounts() {
        Recorder r("", 3);
        // Consecutive identical tick lines collapse into one line with a count, while a single
        // tick keeps no count and hover lines never fold. Three Timer1 ticks become "tick
        // Form1.Timer1 3", the Timer1 tick after the hovers starts a new run, and the two FViToRia
        // ticks become a count of 2.
        for (const char* line : {"tick Form1.Timer1", "tick Form1.Timer1", "tick Form1.Timer1", "hover Form1",
                                 "hover Form1", "tick Form1.Timer1", "tick FViToRia.Timer1", "tick FViToRia.Timer1"}) {
            r.Begin(line);
            r.End();
        }
        QCOMPARE(QString::fromStdString(r.Script()),
                 QString("seed 3\ntick Form1.Timer1 3\nhover Form1\nhover Form1\ntick Form1.Timer1\n"
                         "tick FViToRia.Timer1 2\n"));
        // Repeats holds for a tick line that was folded and not for a hover line.
        QVERIFY(r.Repeats("tick FViToRia.Timer1"));
        QVERIFY(!r.Repeats("hover Form1"));
    }

    void writesTheWholeScriptEachTime() {
        const QString path = QDir::temp().filePath("korval-parts-test.kvs");
        Recorder r(path.toStdString(), 9);
        r.Begin("click FIniCiaL.Command1");
        r.End();
        QVERIFY(r.Flush());
        r.Begin("click Form1.Image2");
        r.Answered(Answer::Cancel);
        r.End();
        // Each Flush rewrites the whole file rather than appending: after the second Flush, the
        // file holds the seed and both events once each.
        QVERIFY(r.Flush());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // "answer cancel" precedes "click Form1.Image2", just as in the in-memory lines.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("seed 9\nclick FIniCiaL.Command1\nanswer cancel\nclick Form1.Image2\n"));
        file.remove();
    }

    // What the program does with a command line: run (status -1) with the
    // options read, or print and end with the status.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("printed");
        // A status of -1 means the program runs, 0 is for help and version, and 2 is a refusal.
        // The printed column is a fragment expected somewhere in the output.
        QTest::newRow("none") << QStringList{} << -1 << "";
        QTest::newRow("all options") << QStringList{"--seed", "42", "--scale", "1.5", "--record", "x.kvs", "--mute",
                                                   "--fast-computer", "--trace"}
                                     << -1 << "";
        // Qt's own options, including -platform with its value, are accepted and left alone, and
        // --seed=3 shows that the equals form is accepted.
        QTest::newRow("qt's own") << QStringList{"-platform", "offscreen", "-reverse", "--seed=3"} << -1 << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "uso: korval";
        // An unknown option wins over -h: the run is refused with status 2 rather than printing
        // help.
        QTest::newRow("short help") << QStringList{"-h", "--bogus"} << 2 << "desconhecida: --bogus";
        QTest::newRow("version") << QStringList{"-v"} << 0 << "korval 3.";
        QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << "opção desconhecida: --bogus";
        QTest::newRow("saved game") << QStringList{"--mute", "jogo.korval"} << -1 << "";
        // One non-option argument names the saved game. A second one is refused and named in the
        // message.
        QTest::newRow("two saved games") << QStringList{"a.korval", "b.korval"} << 2 << "um jogo salvo por vez: b.korval";
        QTest::newRow("missing value") << QStringList{"--seed"} << 2 << "falta o valor";
        QTest::newRow("seed not a number") << QStringList{"--seed", "7x"} << 2 << "valor inválido para --seed";
        // A negative seed is refused. For --scale, 7 and 0.4 are refused while 1.5 is accepted.
        QTest::newRow("negative seed") << QStringList{"--seed", "-1"} << 2 << "valor inválido";
        QTest::newRow("scale too large") << QStringList{"--scale", "7"} << 2 << "valor inválido para --scale";
        QTest::newRow("scale too small") << QStringList{"--scale", "0.4"} << 2 << "valor inválido";
    }

    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, printed);
        // The program name is prepended as the first argument, where argv would hold it.
        const CommandLine line = ParseCommandLine(QStringList{"korval"} + args);
        // Folds the two results into one number: a run shows as -1, whatever status holds.
        QCOMPARE(line.run ? -1 : line.status, status);
        // out and err are joined, so the expected fragment may appear on either stream.
        const QString shown = QString::fromLocal8Bit(line.out + line.err);
        QVERIFY2(shown.contains(printed), qPrintable(shown));
        // A refusal shows the usage; help and version go to standard output.
        QCOMPARE(line.status == 2, QString::fromLocal8Bit(line.err).contains("uso: korval"));
        // Standard error is written exactly when the status is 2.
        QCOMPARE(line.err.empty(), line.status != 2);
    }

    void commandLineOptions() {
        const Options o = ParseCommandLine({"korval", "--seed", "42", "--scale", "1.5", "--record", "x.kvs"}).options;
        // The seed is optional, and value_or(0) keeps the compare well-defined when it was not
        // set.
        QCOMPARE(o.seed.value_or(0), std::uint64_t{42});
        QCOMPARE(o.scale, 1.5);
        QCOMPARE(o.record, std::string("x.kvs"));
        QVERIFY(!o.mute);
        QVERIFY(ParseCommandLine({"korval", "--mute"}).options.mute);
        QVERIFY(!o.fastComputer);
        QVERIFY(ParseCommandLine({"korval", "--fast-computer"}).options.fastComputer);
        QVERIFY(!o.trace);
        QVERIFY(ParseCommandLine({"korval", "--trace"}).options.trace);
        // A saved game name containing a space, given after a seed option, stays whole.
        QCOMPARE(ParseCommandLine({"korval", "--seed", "1", "meu jogo.korval"}).options.game, QString("meu jogo.korval"));
        // Nothing named: the game runs with every default.
        const CommandLine bare = ParseCommandLine({"korval"});
        QVERIFY(bare.run && bare.out.empty() && bare.err.empty());
        QVERIFY(bare.options.game.isEmpty() && !bare.options.seed && bare.options.record.empty());
        QVERIFY(!bare.options.mute && !bare.options.fastComputer && !bare.options.trace);
        // With no --scale given, the scale is 0.0.
        QCOMPARE(bare.options.scale, 0.0);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no test here opens a window.
QTEST_GUILESS_MAIN(PartsTest)
#include "parts_test.moc"
