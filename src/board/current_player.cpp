/*
 * Points the board at a chosen player and handles the Dv bonus. SelectPlayer writes CurrentPlayer
 * and refreshes the name label, panel, goods indicator and insured mark from that player's state.
 * ClickDv grants titles and fund capital to players whose button text starts with the bonus
 * prefix.
 */
#include "board/current_player.h"

#include "core/board_flags.h"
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
    s.CurrentPlayerName.SetText((name.empty() ? std::string() : Name21(name)) + "   ");
    ShowCurrentPlayerPanel(s, p);
    SetGoodsIndicator(s, s.GoldGrams[p] > 0 || s.DollarHoldings[p] > Money() || s.TbkHoldings[p] > 0);
    ShowInsured(s, s.PolicyCountdown[p] > 0);
}

void ClickDv(Game& g) {
    GameState& s = g.s;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (s.PlayerButton[p].Text().rfind(kBonusPrefix, 0) != 0 || !s.IsInGame(p)) continue;
        // Returns at the first such player above 500000 titles, which also skips later players and
        // the code-click mark toggle.
        if (s.TbkHoldings[p] > 500000) return;
        s.TbkHoldings[p] += 300;
        if (s.FundCapital < Money::Whole(800000)) s.FundCapital += Money::Whole(1000);
    }
    ToggleCodeClickMark(s);
}

}  // namespace korval
