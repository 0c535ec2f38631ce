// How long one pregão takes in a three-player game where every player holds
// lots, fund balances, exchange holdings and a FUNCAP share.
#include <benchmark/benchmark.h>

#include <string>

#include "bank/credit_lines.h"
#include "core/game.h"
#include "silent_renderer.h"
#include "turn/fortune.h"
#include "turn/new_game.h"
#include "turn/pregao.h"

namespace korval {
namespace {

// Every holding as it stood before the pregão: wallets, funds, exchange
// cells, FUNCAP shares, quotas, gold, dollars, titles, credit titles,
// debentures, notes and a running loan each. Each run starts from the same
// fortunes, so none grows without bound or runs dry, and no loan ends.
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
        for (int i = 0; i < 8; ++i) s.LotHoldings[i][p] = static_cast<std::int16_t>(40 + 10 * i + p);
        for (int i = 0; i < 9; ++i) s.QuotaCompanies[i].quotas[p] = 1;
        s.GoldGrams[p] = 300 * p;
        s.DollarHoldings[p] = Money::Whole(1000 * p);
        s.TbkHoldings[p] = 250 * p;
        s.CreditTitleHoldings[p] = 1500.0f * p;
        s.DebentureIssue.debentureUnits[p] = static_cast<std::int16_t>(p);
        s.PromissoryDebt[p] = Money::Whole(100);
        RaiseLoanFlag(s, p);
    }
    s.Loans[1] = Loan{kCreDinheiro, 10, Money::Whole(1100), 0};
    s.Loans[2] = Loan{kCredInvest, 15, Money::Whole(11000), 834};
    s.Loans[3] = Loan{kPlayerLoan, 110, Money::Whole(1400), 0};
    s.DebentureIssue.debentureTerm = 12;
    s.DebentureIssue.redemptionValue = Money::Whole(2385);
    // A long game's history, kept in its room: no growth of it is timed.
    if (s.History.size() == s.History.capacity()) s.History.clear();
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
    FillHoldings(g.s);
    StartNewGame(g);
    g.s.History.reserve(4096);
    for (auto _ : state) {
        state.PauseTiming();
        FillHoldings(g.s);
        state.ResumeTiming();
        RunPregao(g);
    }
    benchmark::DoNotOptimize(g.s.CarteiRa[1].text);
}
BENCHMARK(BM_RunPregao)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The row the history keeps at the end of a pregão, for three players with
// holdings in every market: lots, quotas, the funds and exchanges, FUNCAP,
// gold, dollars, titles, loans, credit titles, debentures and notes.
void BM_RecordHistoryRow(benchmark::State& state) {
    SilentRenderer renderer;
    Session session(renderer);
    Game& g = session.game;
    g.random.Seed(2024);
    LoadBoard(g);
    for (int p = 1; p <= 3; ++p) {
        g.s.PlayerNames[p] = Name21("Jogador " + std::to_string(p));
        g.s.CJoG[p].enabled = true;
    }
    g.s.PlayerCount = 3;
    StartNewGame(g);
    FillHoldings(g.s);
    GameState& s = g.s;
    s.History.clear();
    s.History.reserve(4096);
    for (auto _ : state) {
        if (s.History.size() == 4096) s.History.clear();  // keeps its room: no allocation is timed
        RecordHistory(s);
    }
    benchmark::DoNotOptimize(s.History.back().players[2].netFortune);
}
BENCHMARK(BM_RecordHistoryRow)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korval

BENCHMARK_MAIN();
