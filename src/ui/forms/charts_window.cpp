// FGraficos: the charts of the game's history, beside the board. Modeless:
// the game goes on, and the charts catch up with every pregão.
#include <algorithm>

#include "core/game.h"
#include "turn/fortune.h"
#include "ui/forms/forms.h"
#include "ui/fortune_charts.h"
#include "ui/history_csv.h"
#include "ui/session.h"
#include "ui/window_placement.h"

namespace korval {

namespace {

constexpr Color kPanel = 0x202028;  // behind the charts
constexpr int kZooms[3] = {20, 50, 0};
constexpr int kMostZoom = 1000000;  // a zoom set from outside, at most
const char* const kZoomNames[3] = {"Últimos 20", "Últimos 50", "Todos"};
// The window's width: the chart gives way down to a width where the buttons
// under it still read whole.
constexpr int kFullWidth = 10560, kMinWidth = 9480, kChartLeft = 2640;

class ChartsWindow : public Form {
public:
    explicit ChartsWindow(Session& s) : Form(s, "FGraficos") {
        f->text = "Gráficos";
        f->back = colors::DarkRed;
        width = kFullWidth;
        height = 6480;
        closable = true;
        toolWindow = true;  // above the board, which stays in play

        for (int k = 0; k < kChartKinds; ++k) {
            Button(*this, Idx("Command1", k), 120, 120 + 420 * k, 2400, 375, ChartTabName(static_cast<ChartKind>(k)));
            OnClick(Idx("Command1", k), [this, k] { Choose(static_cast<ChartKind>(k)); });
        }
        Label(*this, "Label1", 120, 2700, 720, 255, "Jogador:", colors::White, Align::Left, true);
        Add(ControlKind::ComboBox, "Combo1", 840, 2640, 1680, 315);
        On("Combo1", Event::Change, [this](const EventArgs&) { Refresh(); });

        Control& title = Label(*this, "Label2", 120, 3150, 2400, 285, "Classificação", 0xFFFF80, Align::Center, true);
        title.font.bold = true;
        title.font.size = 9.75;
        for (int r = 1; r <= 3; ++r) {
            Control& row = Label(*this, Idx("Label3", r), 120, 3480 + 540 * (r - 1), 2400, 495, "");
            row.border = true;
            row.font.bold = true;
        }

        Control& chart = Add(ControlKind::Chart, "Chart1", kChartLeft, 120, 7800, 5700);
        chart.chart = std::make_shared<ChartData>();
        chart.own.back = kPanel;

        for (int z = 0; z < 3; ++z) {
            Button(*this, Idx("Command2", z), 2640 + 1380 * z, 5940, 1290, 375, kZoomNames[z]);
            OnClick(Idx("Command2", z), [this, z] {
                SetWhole("ZoomPregoes", kZooms[z]);
                Refresh();
            });
        }
        Button(*this, "Command3", 6900, 5940, 1380, 375, "Salvar CSV...");
        Button(*this, "Command4", 8340, 5940, 1380, 375, "Salvar PNG...");
        Button(*this, "Command5", 120, 5940, 2400, 375, "Fechar").isCancel = true;
        OnClick("Command3", [this] {
            session.renderer.SaveText("historico-korval.csv", "Planilha CSV (*.csv)", HistoryCsv(g.s));
        });
        OnClick("Command4", [this] { session.renderer.SaveChartPicture(*this, "Chart1", "grafico-korval.png"); });
        OnClick("Command5", [this] { session.Close(Name()); });
        Layout(kFullWidth);
        // The chart in view, and how many of the last pregões it shows (0: all).
        Declare("SelectedChart", std::int64_t{0}, std::int64_t{0}, std::int64_t{kChartKinds - 1});
        Declare("ZoomPregoes", std::int64_t{0}, std::int64_t{0}, std::int64_t{kMostZoom});

        onLoad = [this] { Place(); };
        onRefresh = [this] { Refresh(); };
        Choose(ChartKind::NetFortune);
    }

private:
    // The chart and the buttons under it take the width the window is given.
    void Layout(int w) {
        width = w;
        const int chartWidth = w - kChartLeft - 120;
        (*this)["Chart1"].width = chartWidth;
        const int gap = 60, button = (chartWidth - 4 * gap) / 5;
        const char* const row[5] = {"Command2(0)", "Command2(1)", "Command2(2)", "Command3", "Command4"};
        for (int k = 0; k < 5; ++k) {
            Control& c = (*this)[row[k]];
            c.left = kChartLeft + k * (button + gap);
            c.width = button;
        }
    }

    // Where the window covers the least of the board, wholly on the screen:
    // beside it (narrowed down to kMinWidth where the room is short), below
    // or above it, in the screen's corners; at equal cover, the wider window.
    // Where even that covers more than an eighth of the board (a large scale
    // on a small screen), the window is drawn at a smaller scale, half a step
    // at a time down to 1, until it covers no more; at the least, the one
    // that covers least.
    void Place() {
        Layout(kFullWidth);
        top = 0;
        left = 0;
        zoom = 1;
        Form* board = session.FindOpen("Form1");
        if (!board) return;
        const Area owner{board->left, board->top, board->width, board->height};
        const double scale = session.DrawingScale();
        Area best;
        long long bestCover = -1;
        for (double drawn = scale; drawn >= 1 || drawn == scale; drawn -= 0.5) {
            const double z = drawn / scale;
            const auto shrink = [z](int twips) { return static_cast<int>(twips * z); };
            const Area spot = PlaceBeside(owner, session.ScreenWidthTwips(), session.ScreenHeightTwips(),
                                          shrink(kFullWidth), shrink(kMinWidth), shrink(height), 120);
            const long long cover = Overlap(owner, spot);
            if (bestCover < 0 || cover < bestCover) {
                best = spot;
                bestCover = cover;
                zoom = z;
            }
            if (cover * 8 <= static_cast<long long>(owner.width) * owner.height) break;
        }
        Layout(std::clamp(static_cast<int>(best.width / zoom), kMinWidth, kFullWidth));
        left = best.left;
        top = best.top;
    }

    void Choose(ChartKind kind) {
        SetWhole("SelectedChart", static_cast<int>(kind));
        for (int k = 0; k < kChartKinds; ++k)
            (*this)[Idx("Command1", k)].own.back = k == static_cast<int>(kind) ? colors::PaleYellow : colors::ButtonFace;
        Refresh();
    }

    void Refresh() {
        Control& combo = (*this)["Combo1"];
        std::vector<std::string> names;
        for (int p : PlayersOfGame(g.s)) names.push_back(PlayerName(g.s, p));
        if (combo.list != names) {
            combo.list = names;
            if (!names.empty()) combo.own.text = names.front();
        }
        const auto kind = static_cast<ChartKind>(Whole("SelectedChart"));
        const bool composition = kind == ChartKind::Composition;
        combo.own.visible = composition;
        (*this)["Label1"].own.visible = composition;
        int player = 1;
        for (int p : PlayersOfGame(g.s))
            if (PlayerName(g.s, p) == combo.own.text) player = p;
        Control& chart = (*this)["Chart1"];
        UpdateChart(*chart.chart, g.s, kind, player, static_cast<int>(Whole("ZoomPregoes")));
        chart.own.text = chart.chart->title + ": " + std::to_string(chart.chart->series.size()) + " séries, " +
                         std::to_string(chart.chart->Points()) + " pregões";
        ShowStandings();
    }

    void ShowStandings() {
        const std::vector<Standing> standings = Standings(g.s);
        for (int r = 1; r <= 3; ++r) {
            Field& row = (*this)[Idx("Label3", r)].own;
            row.visible = r <= static_cast<int>(standings.size());
            if (!row.visible) continue;
            const Standing& st = standings[static_cast<std::size_t>(r - 1)];
            row.back = PlayerColor(st.player);
            std::string text = std::to_string(r) + "º " + PlayerName(g.s, st.player) + "\n";
            if (st.bankrupt) {
                row.fore = colors::Grey;
                row.text = text + "FALIDO";
                continue;
            }
            row.fore = colors::Black;
            const std::string sign = st.change > Money() ? "+" : "";
            row.text = text + FormatMoney(st.netFortune, TextForm::Grouped) + "  (" + sign +
                       FormatMoney(st.change, TextForm::Grouped) + ")";
        }
    }
};

}  // namespace

std::unique_ptr<Form> MakeChartsWindow(Session& s) { return std::make_unique<ChartsWindow>(s); }

}  // namespace korval
