// The charts window in real widgets, on the offscreen platform: F2 opens it
// beside the board, its chart shows the history (series, last point, axes),
// follows every pregão without being drawn anew, and zooms.
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>

#include <QChartView>
#include <QLegend>
#include <QWindow>

#include "app/qt_renderer.h"
#include "core/game.h"
#include "ui/session.h"

using namespace korval;

namespace {

struct Game2 {
    QtRenderer renderer{1.0};
    Session session{renderer};

    Game2() {
        renderer.Attach(session);
        renderer.SetQuitHandler([] {});
        session.game.random.Seed(17);
        renderer.Dispatch("", [this] { session.Start(); });
        Act("FIniCiaL", [](Form& f) {
            f.SetText(f["Text1(1)"], "Ana Maria");
            f.SetText(f["Text1(2)"], "Bruna");
            Fire(f["Command1"], Event::Click);
        });
    }
    void Act(const std::string& form, const std::function<void(Form&)>& act) {
        Form* f = session.FindOpen(form);
        QVERIFY2(f, form.c_str());
        renderer.Dispatch("", [&] { act(*f); });
    }
    void Pregoes(int n) {
        for (int i = 0; i < n; ++i) Act("Form1", [](Form& f) { Fire(f["Command7"], Event::Click); });
    }
    // F2 on the board, as a player presses it.
    void PressF2() {
        QWidget* board = renderer.WindowOf("Form1");
        QApplication::setActiveWindow(board);
        QTest::keyClick(board->focusWidget() ? board->focusWidget() : board, Qt::Key_F2);
    }
    // The chart control, drawn by the charts module the window loaded.
    QChartView* Chart() const { return qobject_cast<QChartView*>(renderer.WidgetOf("FGraficos", "Chart1")); }
    QValueAxis* Axis(Qt::Orientation o) const {
        return qobject_cast<QValueAxis*>(Chart()->chart()->axes(o).value(0));
    }
    // Clicks `button` of the charts and answers its file dialog with `path`.
    void ExportTo(const std::string& button, const QString& path) {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    d->selectFile(path);
                    QMetaObject::invokeMethod(d, "accept");  // as the Save button does
                    answered = true;
                    poll.stop();
                }
        });
        poll.start(10);
        Act("FGraficos", [&](Form& f) { Fire(f[button], Event::Click); });
        QVERIFY(answered);
    }
    double LastY(int series) const {
        auto* s = qobject_cast<QXYSeries*>(Chart()->chart()->series().at(series));
        return s->points().isEmpty() ? -1 : s->points().last().y();
    }
};

}  // namespace

class ChartsTest : public QObject {
    Q_OBJECT
private slots:
    void F2OpensTheChartsWhichFollowThePregoes() {
        Game2 g;
        g.Pregoes(29);
        g.PressF2();
        QVERIFY(g.session.FindOpen("FGraficos"));
        QWidget* board = g.renderer.WindowOf("Form1");
        QWidget* charts = g.renderer.WindowOf("FGraficos");
        QVERIFY(charts && charts->isVisible());
        // Wholly on the screen (the offscreen one is 800 pixels wide, too
        // narrow to leave the board free), and a tool window of the board,
        // which a click on the board does not bury.
        QVERIFY(board->screen()->availableGeometry().contains(charts->geometry()));
        QCOMPARE(charts->windowType(), Qt::Tool);
        QVERIFY(charts->windowHandle() && charts->windowHandle()->transientParent() == board->windowHandle());
        QVERIFY(!(charts->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        QChartView* view = g.Chart();
        QVERIFY(view);
        const auto& history = g.session.game.s.History;
        QCOMPARE(view->chart()->series().size(), 2);  // one line per player
        QCOMPARE(g.LastY(0), history.back().Player(1).netFortune.ToDouble());
        QCOMPARE(g.Axis(Qt::Horizontal)->min(), 1.0);
        QCOMPARE(g.Axis(Qt::Horizontal)->max(), 30.0);

        // The next pregão adds a point to the lines already drawn.
        QXYSeries* line = qobject_cast<QXYSeries*>(view->chart()->series().at(1));
        g.Pregoes(1);
        QCOMPARE(view->chart()->series().at(1), static_cast<QAbstractSeries*>(line));
        QCOMPARE(line->count(), 31);
        QCOMPARE(g.LastY(1), history.back().Player(2).netFortune.ToDouble());
        QCOMPARE(g.Axis(Qt::Horizontal)->max(), 31.0);
        QVERIFY(g.Axis(Qt::Vertical)->min() <= line->points().last().y() && line->points().last().y() <= g.Axis(Qt::Vertical)->max());

        // The last 20 pregões only.
        g.Act("FGraficos", [](Form& f) { Fire(f["Command2(0)"], Event::Click); });
        QCOMPARE(g.Axis(Qt::Horizontal)->min(), 12.0);
        QCOMPARE(g.Axis(Qt::Horizontal)->max(), 31.0);

        // The composition: nine bands, the debts and the net fortune line.
        g.Act("FGraficos", [](Form& f) { Fire(f["Command1(1)"], Event::Click); });
        QCOMPARE(view->chart()->series().size(), 11);
        QCOMPARE(g.LastY(10), history.back().Player(1).netFortune.ToDouble());
    }

    void AShortGameLabelsEachPregaoOnce() {
        Game2 g;
        g.Pregoes(1);
        g.PressF2();
        QVERIFY(g.Chart());
        QCOMPARE(g.Axis(Qt::Horizontal)->max() - g.Axis(Qt::Horizontal)->min(), 1.0);
        QCOMPARE(g.Axis(Qt::Horizontal)->tickInterval(), 1.0);
        // Values whole on both axes, never cut short.
        QVERIFY(!g.Axis(Qt::Horizontal)->truncateLabels());
        QVERIFY(!g.Axis(Qt::Vertical)->truncateLabels());
    }

    // The first pregão is one point, which a line does not draw: it shows
    // as a marker until the line has two.
    void TheFirstPregaoShowsAsAPoint() {
        Game2 g;
        g.Act("Form1", [](Form& f) { f.session.Show("FGraficos"); });
        QVERIFY(g.Chart());
        auto* first = qobject_cast<QXYSeries*>(g.Chart()->chart()->series().at(0));
        QCOMPARE(first->count(), 1);
        QVERIFY(first->pointsVisible());
        g.Pregoes(1);
        QCOMPARE(first->count(), 2);
        QVERIFY(!first->pointsVisible());
    }

    // A few series name themselves under the plot; many in a column beside
    // it, one name a line, so that no name is cut.
    void ManySeriesNameThemselvesInAColumn() {
        Game2 g;
        g.Pregoes(2);
        g.PressF2();
        QVERIFY(g.Chart());
        QCOMPARE(g.Chart()->chart()->legend()->alignment(), Qt::AlignBottom);  // two players
        for (const char* tab : {"Command1(1)", "Command1(2)", "Command1(5)"}) {
            g.Act("FGraficos", [tab](Form& f) { Fire(f[tab], Event::Click); });
            QCOMPARE(g.Chart()->chart()->legend()->alignment(), Qt::AlignRight);
        }
    }

    void StandingsRankThePlayers() {
        Game2 g;
        g.Pregoes(3);
        g.Act("Form1", [](Form& f) { f.session.Show("FGraficos"); });
        Form* charts = g.session.FindOpen("FGraficos");
        QVERIFY(charts);
        QVERIFY((*charts)["Label3(1)"].own.text.rfind("1º ", 0) == 0);
        QVERIFY(!(*charts)["Label3(3)"].own.visible);  // two players
    }

    // The history as a spreadsheet and the chart in view as a picture, both
    // where the player chose in the file dialog.
    void ExportsWriteFilesThatOpen() {
        Game2 g;
        g.Pregoes(4);
        g.Act("Form1", [](Form& f) { f.session.Show("FGraficos"); });
        QTemporaryDir dir;
        const QString csvPath = dir.filePath("historico.csv"), pngPath = dir.filePath("grafico.png");
        g.ExportTo("Command3", csvPath);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 5);  // the headings, then the pregões 1 to 5
        QVERIFY(lines.front().startsWith("Pregão"));
        QVERIFY(lines.back().startsWith("5"));
        g.ExportTo("Command4", pngPath);
        const QImage picture(pngPath);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), g.Chart()->size());
    }
};

QTEST_MAIN(ChartsTest)
#include "charts_test.moc"
