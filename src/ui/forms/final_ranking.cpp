/*
 * Builds the end screens' ranking column. A bold title comes first. Below it is one label per
 * standing, in the order Standings returns, each filled with its player's colour and showing
 * either the net fortune or FALIDO. Under the rows, a net-fortune chart fills the rest of the
 * height.
 */
#include "ui/forms/final_ranking.h"

#include "core/game.h"
#include "turn/fortune.h"
#include "ui/forms/forms.h"
#include "ui/fortune_charts.h"

namespace korval {

void AddFinalRanking(Form& form, int left, int top, int height) {
    const GameState& s = form.g.s;
    // With no history there is nothing to rank or chart, so the column stays empty.
    if (s.History.empty()) return;
    // With kFinalRankingWidth at 6000, the title, rows and chart are each 5760 twips wide.
    const int width = kFinalRankingWidth - 240;
    // Pale yellow on the victory screen's black; on the closing screen's
    // grey the same hue darkened, which reads at 4.6:1 there.
    const Color titleColor = form.f->back == colors::Black ? 0xFFFF80 : 0x505000;
    Control& title = Label(form, "LabelRank(0)", left, top, width, 300, "Classificação final", titleColor,
                           Align::Center, true);
    title.font.bold = true;
    title.font.size = 11;
    const std::vector<Standing> standings = Standings(s);
    int row = 0;
    for (const Standing& st : standings) {
        ++row;
        std::string text = std::to_string(row) + "º  " + PlayerName(s, st.player) + "  —  ";
        text += st.bankrupt ? "FALIDO" : FormatMoney(st.netFortune, TextForm::Grouped) + " korvals";
        // Rows are 300 twips apart and 285 high, starting just under the title: row 1 at top +
        // 300, row 2 at top + 600, each followed by a 15-twip gap.
        Control& c = Label(form, Idx("LabelRank", row), left, top + 300 + 300 * (row - 1), width, 285, text,
                           colors::Black, Align::Center);
        c.own.back = PlayerColor(st.player);
        c.font.bold = true;
    }
    // The chart starts 60 twips below the space of the title and three rows: top + 300 + 900 + 60
    // = top + 1260.
    const int chartTop = top + 300 + 300 * 3 + 60;
    // The chart takes whatever height remains below that point, that is height - 1260.
    Control& chart = form.Add(ControlKind::Chart, "ChartFinal", left, chartTop, width, height - (chartTop - top));
    chart.chart = std::make_shared<ChartData>();
    chart.own.back = 0x202028;
    UpdateChart(*chart.chart, s, ChartKind::NetFortune, 1, 0);
    // The caption is copied from the title that UpdateChart just set, so this line must follow
    // that call.
    chart.own.text = chart.chart->title;
}

}  // namespace korval
