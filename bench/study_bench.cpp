// How long one whole game of two computer players takes headless, from the
// start screen to its end, as the balance study plays it.
#include <benchmark/benchmark.h>

#include "players/headless_table.h"
#include "study/study.h"

namespace korval {
namespace {

void BM_OneGameCautelosoArrojado(benchmark::State& state) {
    long index = 0;
    long pregoes = 0;
    for (auto _ : state) {
        TableSetup setup;
        setup.seats = {PersonalityKind::Cauteloso, PersonalityKind::Arrojado};
        setup.seed = GameSeed(1, index++ % 64);
        HeadlessTable table(setup);
        const GameOutcome outcome = table.Play();
        pregoes += outcome.pregoes;
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["pregoes"] = benchmark::Counter(static_cast<double>(pregoes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneGameCautelosoArrojado)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
