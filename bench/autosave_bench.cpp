// What an autosave costs: a three-player game at pregão 150 with holdings in
// every market, turned into its file text, written atomically (flushed to
// disk and renamed over the last one), and read back. Then the same game
// with a history of 150, 2,000 and 20,000 pregões: what an autosave costs
// the window's thread per event (the head of the file and the rows added
// since the last one; the rest is the writer's thread's), against encoding
// the whole file, and what opening such a game costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game.h"
#include "saves/history_text.h"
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

// The game of Pregao150 with a history grown to `rows` pregões (the rows
// repeat the last one, renumbered: a row's cost does not depend on its values).
struct LongGame : Pregao150 {
    explicit LongGame(std::size_t rows) {
        g.s.History.reserve(rows + 100000);
        while (g.s.History.size() < rows) {
            HistoryRow row = g.s.History.back();
            ++row.pregao;
            g.s.History.push_back(row);
        }
    }
};

// An auction second: the head changes, no row is added.
void BM_AutosaveWindowThreadSecond(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    HistoryFollower follower;
    HistoryText far;
    follower.Follow(game.g.s.History);
    std::string last;
    int second = 0;
    for (auto _ : state) {
        game.g.s.Label8.text = std::to_string(++second % 60);
        std::string head = EncodeSavedGameHead(game.g, "", false);
        HistoryDelta delta = follower.Follow(game.g.s.History);
        benchmark::DoNotOptimize(head == last);
        last = std::move(head);
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(BM_AutosaveWindowThreadSecond)->Arg(150)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A pregão: the head changes and one row is added.
void BM_AutosaveWindowThreadPregao(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    HistoryFollower follower;
    follower.Follow(game.g.s.History);
    std::string last;
    for (auto _ : state) {
        HistoryRow row = game.g.s.History.back();
        ++row.pregao;
        game.g.s.History.push_back(row);
        std::string head = EncodeSavedGameHead(game.g, "", false);
        HistoryDelta delta = follower.Follow(game.g.s.History);
        benchmark::DoNotOptimize(head == last);
        last = std::move(head);
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(BM_AutosaveWindowThreadPregao)
    ->Arg(150)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// What every event cost the window's thread before: the whole file encoded.
void BM_EncodeWholeFile(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSavedGame(game.g, "", false));
}
BENCHMARK(BM_EncodeWholeFile)->Arg(150)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The writer's thread after a pregão: one row encoded, the file written.
void BM_AutosaveWriterThread(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    HistoryText text;
    for (const auto& row : game.g.s.History) text.Append(row);
    const std::string head = EncodeSavedGameHead(game.g, "", false);
    const auto folder = std::filesystem::temp_directory_path() / "korval-autosave-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "autosave.korval").string();
    for (auto _ : state) {
        text.Append(game.g.s.History.back());
        std::vector<std::string_view> pieces{head};
        text.AddPieces(pieces);
        pieces.emplace_back(kSavedGameTail);
        WriteSaveFileAtomically(path, pieces);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutosaveWriterThread)->Arg(150)->Arg(2000)->Arg(20000)->Iterations(50)->Unit(benchmark::kMillisecond);

// Opening a saved game of that length (every check included).
void BM_OpenLongGame(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    const std::string text = EncodeSavedGame(game.g, "", false);
    Pregao150 other;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSavedGame(text, other.g));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenLongGame)->Arg(150)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One pass of the checks alone (opening runs them twice: once on a copy, then
// into the game) and the JSON parse alone: where opening's time goes.
void BM_InspectLongGame(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    const std::string text = EncodeSavedGame(game.g, "", false);
    for (auto _ : state) benchmark::DoNotOptimize(InspectSavedGame(text));
}
BENCHMARK(BM_InspectLongGame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ParseLongGame(benchmark::State& state) {
    LongGame game(static_cast<std::size_t>(state.range(0)));
    const std::string text = EncodeSavedGame(game.g, "", false);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseLongGame)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
