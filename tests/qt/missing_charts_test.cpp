// Built away from the program, where no charts module lies: the charts
// window still opens, and its chart says what is missing instead of failing.
#include <QLabel>
#include <QTest>

#include "app/qt_renderer.h"
#include "ui/session.h"

using namespace korval;

class MissingChartsTest : public QObject {
    Q_OBJECT
private slots:
    void TheChartSaysItsModuleIsMissing() {
        QtRenderer renderer{1.0};
        Session session{renderer};
        renderer.Attach(session);
        renderer.SetQuitHandler([] {});
        renderer.Dispatch("", [&] { session.Start(); });
        Form* start = session.FindOpen("FIniCiaL");
        QVERIFY(start);
        renderer.Dispatch("", [&] {
            start->SetText((*start)["Text1(1)"], "Ana");
            Fire((*start)["Command1"], Event::Click);
        });
        Form* board = session.FindOpen("Form1");
        QVERIFY(board);
        renderer.Dispatch("", [&] { board->session.Show("FGraficos"); });
        QVERIFY(session.FindOpen("FGraficos"));
        auto* chart = qobject_cast<QLabel*>(renderer.WidgetOf("FGraficos", "Chart1"));
        QVERIFY(chart);
        QVERIFY(chart->text().startsWith("Gráficos indisponíveis"));
        QVERIFY(chart->text().contains("korval-charts"));
    }
};

QTEST_MAIN(MissingChartsTest)
#include "missing_charts_test.moc"
