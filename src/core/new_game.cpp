/*
 * Sets up the board for play. LoadBoard writes the fixed opening values when the board is first
 * shown. StartNewGame then fills in names, wallets and fees by difficulty level, and runs the
 * first pregão.
 */
#include "core/new_game.h"

#include "core/game.h"
#include "core/pregao.h"
#include "core/tables.h"

namespace korval {

void LoadBoard(Game& g) {
    g.random.SeedFromClockUnlessSeeded();
    g.s.CurrentPlayer = 1;
    g.s.FundCapital = Money::Whole(1000000);
    for (int i = 0; i < 9; ++i) {
        g.s.QuotaCompanies[i].name = kQuotaCompanyNames[i];
        g.s.QuotaCompanies[i].price = Money::Whole(500);
    }
    for (int i = 0; i < 8; ++i)
        Write(g.s.Label13[i], Money::FromReal(kOpeningDividendValues[i]), TextForm::Grouped);
}

void StartNewGame(Game& g) {
    GameState& s = g.s;
    if (s.DifficultyLevel == kSupremo) s.RemittanceCycle = 11;
    for (int p = 1; p <= 3; ++p) s.CJoG[p].text = s.PlayerNames[p].empty() ? "" : Name21(s.PlayerNames[p]);
    s.Label21.text = Name21(s.PlayerNames[1]) + "   ";
    // These are raw ten-thousandths: 150973200 is 15.097,32 at the hidden level, and 68973200 is
    // 6.897,32 otherwise.
    const Money start = s.DifficultyLevel == kSuperfacil ? Money::FromRaw(150973200) : Money::FromRaw(68973200);
    for (int p = 1; p <= 3; ++p)
        if (p == 1 || s.IsInGame(p)) SetWallet(g, p, start, TextForm::Grouped);
    // Larger codes are the easier levels: Médio and easier pay 97,32, while Difícil and harder pay
    // 152,85.
    s.AdministrativeFee = s.DifficultyLevel > kDificil ? Money::FromRaw(973200) : Money::FromRaw(1528500);
    RunPregao(g);
}

}  // namespace korval
