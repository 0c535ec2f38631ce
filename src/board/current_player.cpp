#include "board/current_player.h"

#include "core/game.h"

namespace korval {

namespace {
constexpr const char* kBonusPrefix = "Meridan";
}

void SelectPlayer(Game& g, int p) {
    GameState& s = g.s;
    s.CurrentPlayer = static_cast<std::uint8_t>(p);
    // A player who never gave a name (selected by key) shows an empty name.
    const std::string& name = s.PlayerNames[p];
    s.Label21.text = (name.empty() ? std::string() : Name21(name)) + "   ";
    s.LbLJogadoR.back = PlayerColor(p);
    s.Label24_0.back = colors::DarkRed;
    if (s.GoldGrams[p] > 0 || s.DollarHoldings[p] > Money() || s.TbkHoldings[p] > 0) s.Label24_0.back = colors::Red;
    s.Check1.value = s.PolicyCountdown[p] > 0 ? 1 : 0;
}

void ClickDv(Game& g) {
    GameState& s = g.s;
    for (int p = 1; p <= 3; ++p) {
        if (s.CJoG[p].text.rfind(kBonusPrefix, 0) != 0 || !s.CJoG[p].enabled) continue;
        if (s.TbkHoldings[p] > 500000) return;
        s.TbkHoldings[p] += 300;
        if (s.FundCapital < Money::Whole(800000)) s.FundCapital += Money::Whole(1000);
    }
    s.Line1.visible = !s.Line1.visible;
}

}  // namespace korval
