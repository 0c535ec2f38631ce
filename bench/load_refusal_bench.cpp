// What refusing a file costs, for files as large as the loader reads
// (kMaxSaveBytes): blanks, a million keys no game writes, and the longest
// history a game keeps with a fault after it.
#include <benchmark/benchmark.h>

#include <string>

#include "saves/save_file.h"
#include "saves/saved_game.h"

namespace korval {
namespace {

void Refuse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        try {
            InspectSavedGame(text);
            state.SkipWithError("the file was accepted");
        } catch (const SaveError&) {
        }
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

std::string Blanks() { return std::string(kMaxSaveBytes - 1, ' ') + "{"; }

std::string UnknownKeys() {
    std::string text = "{\"game\": \"KORVAL-III Tradorium\", \"values\": {";
    for (int i = 0; i < 1000000; ++i) text += "\"k" + std::to_string(i) + "\":1,";
    return text + "\"x\":1}}";
}

// 20,000 rows of 93 numbers of the greatest width, read whole before the
// file is found to hold no values, or to say a key twice after them.
std::string LongestHistory(const char* end) {
    std::string text = "{\"game\": \"KORVAL-III Tradorium\", \"format\": 1, \"history\": [";
    std::string row = "[";
    for (int k = 0; k < 92; ++k) row += "-9223372036854775807,";
    for (int pregao = 1; pregao <= 20000; ++pregao) text += (pregao > 1 ? ",\n" : "\n") + row + std::to_string(pregao) + "]";
    return text + end;
}

void BM_RefuseBlanks(benchmark::State& state) { Refuse(state, Blanks()); }
void BM_RefuseAMillionUnknownKeys(benchmark::State& state) { Refuse(state, UnknownKeys()); }
void BM_RefuseTheLongestHistoryWithADamagedRow(benchmark::State& state) { Refuse(state, LongestHistory("]}")); }
void BM_RefuseADuplicateKeyAtTheEnd(benchmark::State& state) {
    Refuse(state, LongestHistory("], \"format\": 1}"));
}
BENCHMARK(BM_RefuseBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseAMillionUnknownKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseTheLongestHistoryWithADamagedRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseADuplicateKeyAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
