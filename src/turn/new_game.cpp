/*
 * Sets up a game in two stages. LoadBoard seeds the random source from the clock unless it is
 * already seeded, then fills the fund capital, the quota companies and the opening dividend rates.
 * StartNewGame sets the remittance counter, the names, the wallets and the fee, and ends by
 * running the first pregão.
 */
#include "turn/new_game.h"

#include "core/game.h"
#include "turn/pregao.h"
#include "turn/remittance.h"
#include "core/tables.h"

namespace korval {

void LoadBoard(Game& g) {
    g.random.SeedFromClockUnlessSeeded();
    g.s.CurrentPlayer = 1;
    g.s.FundCapital = Money::Whole(1000000);
    for (int i = 0; i < kQuotaCompanies; ++i) {
        g.s.QuotaCompanies[i].name = kQuotaCompanyNames[i];
        g.s.QuotaCompanies[i].price = Money::Whole(500);
    }
    for (int i = 0; i < kLotCompanies; ++i)
        Write(g.s.DividendRate[i], Money::FromReal(kOpeningDividendValues[i]), TextForm::Grouped);
}

void StartNewGame(Game& g) {
    GameState& s = g.s;
    // Levels whose start cycle is 0 keep the counter they already have.
    if (const int start = RemittanceCycleAtStart(s.DifficultyLevel); start != 0)
        s.RemittanceCycle = static_cast<std::uint8_t>(start);
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) s.PlayerButton[p].SetText(s.PlayerNames[p].empty() ? "" : Name21(s.PlayerNames[p]));
    s.CurrentPlayerName.SetText(Name21(s.PlayerNames[1]) + "   ");
    const Money start = s.DifficultyLevel == kSuperfacil ? Money::Of("15.097,32") : Money::Of("6.897,32");
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (p == 1 || s.IsInGame(p)) SetWallet(g, p, start, TextForm::Grouped);
    // Levels above kDificil pay the lower fee each pregão.
    s.AdministrativeFee = s.DifficultyLevel > kDificil ? Money::Of("97,32") : Money::Of("152,85");
    RunPregao(g);
}

}  // namespace korval
