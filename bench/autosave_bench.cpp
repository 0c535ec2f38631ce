// What an autosave costs: a three-player game at pregão 150 with holdings in
// every market, turned into its file text, written atomically (flushed to
// disk and renamed over the last one), and read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "silent_renderer.h"
#include "turn/new_game.h"
#include "turn/pregao.h"

namespace korval {
namespace {

void GiveHoldings(GameState& s) {
    for (int p = 1; p <= 3; ++p) {
        s.CarteiRa[p].text = "45.678,90";
        s.CarteiRa[p].tag = s.CarteiRa[p].text;
        s.Op[p].text = "1.500,00";
        s.UoP[p].text = "2.750,25";
        s.FMoP[p].text = "980,10";
        for (int m = 1; m <= 3; ++m) s.BiM[m][p].text = "1.234,56";
        s.Label7[p].text = "5,00%";
        for (int i = 0; i < 8; ++i) s.LotHoldings[i][p] = static_cast<std::int16_t>(40 + 10 * i + p);
        for (auto& company : s.QuotaCompanies) company.quotas[p] = static_cast<std::uint8_t>(p);
        s.GoldGrams[p] = 500 * p;
        s.DollarHoldings[p] = Money::FromRaw(12345678LL * p);
        s.TbkHoldings[p] = 80 * p;
        s.CreditTitleHoldings[p] = 1500.25f * static_cast<float>(p);
        s.PromissoryDebt[p] = Money::Whole(700 * p);
        s.PolicyCountdown[p] = static_cast<std::int16_t>(5 + p);
        s.Loans[p] = {static_cast<std::uint8_t>(p), 2, Money::Whole(800), 20};
        s.DebentureIssue.debentureUnits[p] = static_cast<std::int16_t>(10 * p);
    }
    // The lots nobody holds stay on the board, as play keeps them.
    for (int i = 0; i < 8; ++i) s.Label14[i].text = std::to_string(1000 - (120 + 30 * i + 6));
}

// The game after 150 pregões of play.
struct Pregao150 {
    SilentRenderer renderer;
    Session session{renderer};
    Game& g = session.game;
    Pregao150() {
        g.random.Seed(2024);
        LoadBoard(g);
        const char* names[4] = {"", "Ana Maria", "Bianca", "Carlos"};
        for (int p = 1; p <= 3; ++p) {
            g.s.PlayerNames[p] = Name21(names[p]);
            g.s.CJoG[p].enabled = true;
        }
        g.s.PlayerCount = 3;
        StartNewGame(g);
        while (ReadCount(g.s.Label17) < 150) {
            GiveHoldings(g.s);
            RunPregao(g);
        }
        GiveHoldings(g.s);
    }
};

void BM_EncodeSavedGame(benchmark::State& state) {
    Pregao150 game;
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSavedGame(game.g, "", false));
}
BENCHMARK(BM_EncodeSavedGame)->Unit(benchmark::kMicrosecond);

void BM_WriteAutosave(benchmark::State& state) {
    Pregao150 game;
    const auto folder = std::filesystem::temp_directory_path() / "korval-autosave-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "autosave.korval").string();
    for (auto _ : state) WriteSaveFileAtomically(path, EncodeSavedGame(game.g, "", false));
    state.counters["bytes"] = static_cast<double>(EncodeSavedGame(game.g, "", false).size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteAutosave)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedGame(benchmark::State& state) {
    Pregao150 game;
    const std::string text = EncodeSavedGame(game.g, "", false);
    Pregao150 other;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSavedGame(text, other.g));
}
BENCHMARK(BM_LoadSavedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
