// How long one pregão takes in a three-player game where every player holds
// lots, fund balances, exchange holdings and a FUNCAP share.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game.h"
#include "core/new_game.h"
#include "core/pregao.h"
#include "silent_renderer.h"

namespace korval {
namespace {

// Wallets, funds and exchange cells as they stood before the pregão: each
// run starts from the same fortunes, so none grows without bound or runs dry.
void FillHoldings(GameState& s) {
    const char* wallets[4] = {"", "12.345,67", "60.000,00", "30.500,50"};
    for (int p = 1; p <= 3; ++p) {
        s.CarteiRa[p].text = wallets[p];
        s.CarteiRa[p].tag = wallets[p];
        s.Op[p].text = "1.500,00";
        s.UoP[p].text = "2.750,25";
        s.FMoP[p].text = "980,10";
        for (int m = 1; m <= 3; ++m) s.BiM[m][p].text = "1.234,56";
        s.Label7[p].text = "5,00%";
    }
}

void BM_RunPregao(benchmark::State& state) {
    SilentRenderer renderer;
    Session session(renderer);
    Game& g = session.game;
    g.random.Seed(2024);
    LoadBoard(g);
    const char* names[4] = {"", "Ana Maria", "Bruna", "Carlos"};
    for (int p = 1; p <= 3; ++p) {
        g.s.PlayerNames[p] = Name21(names[p]);
        g.s.CJoG[p].enabled = true;
    }
    g.s.PlayerCount = 3;
    for (int i = 0; i < 8; ++i)
        for (int p = 1; p <= 3; ++p) g.s.LotHoldings[i][p] = static_cast<std::int16_t>(40 + 10 * i + p);
    StartNewGame(g);
    for (auto _ : state) {
        state.PauseTiming();
        FillHoldings(g.s);
        state.ResumeTiming();
        RunPregao(g);
    }
    benchmark::DoNotOptimize(g.s.CarteiRa[1].text);
}
BENCHMARK(BM_RunPregao)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
