// How long one pregão takes in a three-player game where every player holds
// lots, fund balances, exchange holdings and a FUNCAP share.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bank/credit_lines.h"
#include "core/game.h"
#include "silent_renderer.h"
#include "turn/fortune.h"
#include "turn/new_game.h"
#include "turn/pregao.h"

namespace korval {
namespace {

// Every holding but the board cells as it stood before the pregão: lots,
// quotas, gold, dollars, titles, credit titles, debentures, notes and a
// running loan each. Each run starts from the same fortunes, so none grows
// without bound or runs dry, and no loan ends.
void FillAmounts(GameState& s) {
    for (int p = 1; p <= 3; ++p) {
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

// The board cells of every holding (wallets, funds, exchange cells, FUNCAP
// shares), written as the game writes them: the texts "12.345,67",
// "1.500,00", "5,00%"..., each cell knowing what its text reads as.
void FillCells(GameState& s) {
    const Money wallets[4] = {Money(), Money::Of("12.345,67"), Money::Of("60.000,00"), Money::Of("30.500,50")};
    for (int p = 1; p <= 3; ++p) {
        Write(s.Wallet[p], wallets[p], TextForm::Grouped);
        Write(s.LastTaxedWallet[p], wallets[p], TextForm::Grouped);
        Write(s.FederalFund[p], Money::Of("1.500,00"), TextForm::Grouped);
        Write(s.UltraFund[p], Money::Of("2.750,25"), TextForm::Grouped);
        Write(s.MercantilFund[p], Money::Of("980,10"), TextForm::Grouped);
        for (int m = 1; m <= 3; ++m) Write(s.WorldMarketHoldings[m][p], Money::Of("1.234,56"), TextForm::Grouped);
        WriteReal(s.FundShare[p], 0.05, TextForm::Percent);
    }
}

void FillHoldings(GameState& s) {
    FillCells(s);
    FillAmounts(s);
}

// The holdings' board cells as FillCells left them, put back after each
// pregão: a copy of each text and of what it reads as, cheap enough to stay
// inside the timed loop (pausing the clock costs more than it saves).
class SavedCells {
public:
    explicit SavedCells(GameState& s) {
        for (int p = 1; p <= 3; ++p) {
            for (BoardValue* v : {&s.Wallet[p], &s.LastTaxedWallet[p], &s.FederalFund[p], &s.UltraFund[p],
                                  &s.MercantilFund[p], &s.FundShare[p]})
                Keep(*v);
            for (int m = 1; m <= 3; ++m) Keep(s.WorldMarketHoldings[m][p]);
        }
    }
    void Restore() const {
        for (const Cell& c : cells_) {
            *c.value = c.saved;
            c.value->SetText(c.text);
        }
    }

private:
    struct Cell {
        BoardValue* value;
        BoardValue saved;
        std::string text;
    };
    void Keep(BoardValue& v) { cells_.push_back({&v, v, v.Text()}); }
    std::vector<Cell> cells_;
};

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
    FillHoldings(g.s);
    const SavedCells cells(g.s);
    if (g.s.CarteiRa[2].text != "60.000,00" || g.s.Label7[3].text != "5,00%" || g.s.BiM[1][1].text != "1.234,56")
        state.SkipWithError("the holdings' cells do not show the texts meant");
    for (auto _ : state) {
        cells.Restore();
        FillAmounts(g.s);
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
