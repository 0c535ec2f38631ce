#include "saves/playable_game.h"

#include <string>

#include "core/game_state.h"
#include "saves/saved_game.h"

namespace korval {

void CheckPlayable(const GameState& s) {
    // Every lot of a company is held by a player or free on the board.
    for (int i = 0; i < kLotCompanies; ++i) {
        auto lots = static_cast<long long>(ReadCount(s.LotsAvailable[i]));
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) lots += s.LotHoldings[i][p];
        if (lots != kLotsPerCompany)
            throw DamagedAt("LotHoldings(" + std::to_string(i) + ",1..3) e Label14(" + std::to_string(i) + ")");
    }
    // A quota company has ten cells: its quotas among all players are no more.
    for (int i = 0; i < kQuotaCompanies; ++i) {
        int quotas = 0;
        for (int p = kFirstPlayer; p <= kLastPlayer; ++p) quotas += s.QuotaCompanies[i].quotas[p];
        if (quotas > kQuotaCells) throw DamagedAt("QuotaCompanies(" + std::to_string(i) + ").Quotas(1..3)");
    }
}

}  // namespace korval
