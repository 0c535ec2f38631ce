// How long the charts window takes to open on a long game, and what keeping
// it open adds to the pregão button: a game of 1,000 pregões of three
// players, in real widgets on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/qt_renderer.h"
#include "core/game.h"
#include "ui/session.h"

namespace korval {
namespace {

struct LongGame {
    QtRenderer renderer{1.0};
    Session session{renderer};

    explicit LongGame(int pregoes) {
        renderer.Attach(session);
        renderer.SetQuitHandler([] {});
        session.game.random.Seed(99);
        renderer.Dispatch("", [this] { session.Start(); });
        Act("FIniCiaL", [](Form& f) {
            f.SetText(f["Text1(1)"], "Ana Maria");
            f.SetText(f["Text1(2)"], "Bruna");
            f.SetText(f["Text1(3)"], "Carlos");
            Fire(f["Command1"], Event::Click);
        });
        // Thirty real pregões, then their rows again up to `pregoes`, with
        // the fortunes moved a little, as a long game would have left them.
        for (int i = 1; i < 30; ++i) Pregao();
        GameState& s = session.game.s;
        for (int n = 31; n <= pregoes; ++n) {
            HistoryRow row = s.History[static_cast<std::size_t>(n % 30)];
            row.pregao = n;
            for (auto& player : row.players) player.netFortune += Money::Whole(n * 7 % 1300);
            s.History.push_back(row);
        }
        s.Label17.text = std::to_string(pregoes);
    }
    // Wallets that neither run dry nor get cut, however long the run.
    void KeepWallets() {
        for (int p = 1; p <= 3; ++p) session.game.s.CarteiRa[p].text = session.game.s.CarteiRa[p].tag = "50.000,00";
    }
    void Act(const std::string& form, const std::function<void(Form&)>& act) {
        if (Form* f = session.FindOpen(form)) renderer.Dispatch("", [&] { act(*f); });
    }
    void Pregao() { Act("Form1", [](Form& f) { Fire(f["Command7"], Event::Click); }); }
};

// Opening the window: its model catches up with 1,000 rows and Qt Charts
// draws the chart of net fortunes.
void BM_OpenChartsOn1000Pregoes(benchmark::State& state) {
    LongGame game(1000);
    for (auto _ : state) {
        game.Act("Form1", [](Form& f) { f.session.Show("FGraficos"); });
        QCoreApplication::processEvents();
        state.PauseTiming();
        game.Act("FGraficos", [](Form& f) { f.session.Close("FGraficos"); });
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChartsOn1000Pregoes)->Unit(benchmark::kMillisecond)->Iterations(10);

// The pregão button with and without the charts open beside the board.
void BM_PregaoButton(benchmark::State& state) {
    LongGame game(1000);
    if (state.range(0)) game.Act("Form1", [](Form& f) { f.session.Show("FGraficos"); });
    for (auto _ : state) {
        state.PauseTiming();
        game.KeepWallets();
        state.ResumeTiming();
        game.Pregao();
        QCoreApplication::processEvents();
    }
    state.SetLabel(state.range(0) ? "charts open" : "charts closed");
}
BENCHMARK(BM_PregaoButton)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace korval

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
