/*
 * Turns the game's history rows into chart series. For each chart kind, Specs builds a list of
 * plans whose getters compute a point from one HistoryRow, and for bands also a lower edge.
 * Composition stacks a player's holdings as cumulative bands. UpdateChart checks the chart's title
 * and its first and last x values to see whether the chart still follows the same history: if so
 * it appends only the new rows, otherwise it rebuilds every series from the start. It then refits
 * the axes and raises the revision counter whenever points or axes changed.
 */
#include "ui/fortune_charts.h"

#include <functional>
#include <initializer_list>

#include "core/game_state.h"
#include "core/tables.h"

namespace korval {

namespace {

using Getter = std::function<double(const HistoryRow&)>;

// name and color are copied into the chart's series; y and base run once per history row, and
// base, when set, gives the band's lower edge.
struct SeriesPlan {
    std::string name;
    Color color;
    Getter y;
    Getter base;  // null: a line
};

double D(Money m) { return m.ToDouble(); }

// Parts added as the net fortune adds them: a band of holdings near the
// largest amount still has a height.
double D(std::initializer_list<Money> parts) {
    MoneyTotal total;
    for (const Money m : parts) total += m;
    return D(total.Saturated());
}

// Only spaces are removed, the trailing ones first, then the leading ones.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// Distinct colours that read on the dark chart background.
constexpr Color kPalette[] = {0xFF8080, 0xFFC040, 0xFFFF80, 0x80FF80, 0x80FFFF,
                              0x8080FF, 0xFF80FF, 0xC0C0C0, 0xFFA0C0, 0xA0FFC0};

// A player's holdings stacked upwards from 0, the debts downwards, and the
// net fortune as a line over them.
std::vector<SeriesPlan> Composition(int p) {
    using Part = std::function<double(const PlayerFortune&)>;
    // Nine holdings in stacking order, going up from 0. A negative wallet counts as 0 here, and
    // its shortfall goes into the Dívidas band instead.
    const std::vector<std::pair<const char*, Part>> up = {
        {"Carteira", [](const PlayerFortune& f) { return std::max(0.0, D(f.wallet)); }},
        {"Lotes", [](const PlayerFortune& f) { return D(f.lots); }},
        {"Cotas", [](const PlayerFortune& f) { return D(f.quotas); }},
        {"Fundos e FUNCAP",
         [](const PlayerFortune& f) { return D({f.federalFund, f.ultraFund, f.mercantilFund, f.funcap}); }},
        {"Bolsas internacionais",
         [](const PlayerFortune& f) { return D({f.worldMarkets[0], f.worldMarkets[1], f.worldMarkets[2]}); }},
        {"Ouro", [](const PlayerFortune& f) { return D(f.gold); }},
        {"Dólares", [](const PlayerFortune& f) { return D(f.dollars); }},
        {"TBKs", [](const PlayerFortune& f) { return D(f.tbks); }},
        {"A receber", [](const PlayerFortune& f) { return D({f.creditTitles, f.debentures, f.loansLent}); }},
    };
    std::vector<SeriesPlan> plans;
    for (std::size_t k = 0; k < up.size(); ++k) {
        // Band k lies between the sum of the bands below it and that sum plus its own part.
        auto sum = [up, k, p](const HistoryRow& r, std::size_t upTo) {
            double total = 0;
            for (std::size_t j = 0; j < upTo && j <= k; ++j) total += up[j].second(r.Player(p));
            return total;
        };
        plans.push_back({up[k].first, kPalette[k], [sum, k](const HistoryRow& r) { return sum(r, k + 1); },
                         [sum, k](const HistoryRow& r) { return sum(r, k); }});
    }
    // Debts go down from 0: loans owed and promissory debt, negated, plus the wallet when it is
    // below 0. A wallet of -20 with 100 in loans owed gives -120.
    plans.push_back({"Dívidas", 0xFF4040,
                     [p](const HistoryRow& r) {
                         const PlayerFortune& f = r.Player(p);
                         return -D({f.loansOwed, f.promissoryDebt}) + std::min(0.0, D(f.wallet));
                     },
                     [](const HistoryRow&) { return 0.0; }});
    plans.push_back({"Patrimônio líquido", 0xFFFFFF, [p](const HistoryRow& r) { return D(r.Player(p).netFortune); },
                     nullptr});
    return plans;
}

// The order of plans here is the order of the chart's series; UpdateChart rebuilds when their
// count differs from the chart's.
std::vector<SeriesPlan> Specs(const GameState& s, ChartKind kind, int player) {
    std::vector<SeriesPlan> plans;
    switch (kind) {
        case ChartKind::NetFortune:
            for (int p : PlayersOfGame(s))
                plans.push_back({PlayerName(s, p), PlayerColor(p),
                                 [p](const HistoryRow& r) { return D(r.Player(p).netFortune); }, nullptr});
            break;
        case ChartKind::Composition: plans = Composition(player); break;
        case ChartKind::QuotaPrices:
            for (int i = 0; i < 9; ++i)
                plans.push_back({Trim(kQuotaCompanyNames[i]), kPalette[i],
                                 [i](const HistoryRow& r) { return D(r.quotaPrices[i]); }, nullptr});
            break;
        case ChartKind::Commodities:
            plans = {{"Ouro (grama)", 0xFFC040, [](const HistoryRow& r) { return D(r.goldPrice); }, nullptr},
                     {"Dólar", 0x80FF80, [](const HistoryRow& r) { return D(r.dollarPrice); }, nullptr},
                     {"TBK", 0x80FFFF, [](const HistoryRow& r) { return D(r.tbkPrice); }, nullptr}};
            break;
        case ChartKind::IndexesAndFunds: {
            const char* names[6] = {"América", "Europa", "Ásia", "Fundo Federal", "Fundo Ultra", "Fnd. Mercantil"};
            for (int k = 0; k < 6; ++k)
                plans.push_back({names[k], kPalette[k < 3 ? k * 2 : k + 1],
                                 [k](const HistoryRow& r) {
                                     return D(k < 3 ? r.worldIndexes[k] : r.fundRates[k - 3]);
                                 },
                                 nullptr});
            break;
        }
        case ChartKind::DividendRates:
            for (int i = 0; i < 8; ++i)
                plans.push_back({Trim(kLotCompanyNames[i]), kPalette[i],
                                 [i](const HistoryRow& r) { return D(r.dividendRates[i]); }, nullptr});
            break;
    }
    return plans;
}

// The title is also the chart's identity in UpdateChart. The composition title carries the
// player's name, so switching player rebuilds the chart.
std::string Title(const GameState& s, ChartKind kind, int player) {
    switch (kind) {
        case ChartKind::NetFortune: return "Patrimônio líquido dos jogadores (korvals)";
        case ChartKind::Composition: return "Composição do patrimônio de " + PlayerName(s, player) + " (korvals)";
        case ChartKind::QuotaPrices: return "Preço das cotas (korvals)";
        case ChartKind::Commodities: return "Ouro, dólar e TBK (korvals)";
        case ChartKind::IndexesAndFunds: return "Índices das bolsas e taxas dos fundos (%)";
        case ChartKind::DividendRates: return "Dividendos por lote (korvals)";
    }
    return "";
}

}  // namespace

// Indexed by the enum's value, so the names must stay in the enum's order.
const char* ChartTabName(ChartKind kind) {
    static const char* const names[kChartKinds] = {"Patrimônio", "Composição", "Cotas",
                                                    "Ouro, dólar e TBK", "Índices e fundos", "Dividendos"};
    return names[static_cast<int>(kind)];
}

std::vector<int> PlayersOfGame(const GameState& s) {
    std::vector<int> players;
    // Bit p - 1 of the first history row's mask marks player p; with no history, IsInGame decides
    // instead. A mask of 5 gives players 1 and 3.
    const int mask = s.History.empty() ? 0 : s.History.front().inGame;
    for (int p = 1; p <= 3; ++p)
        if ((mask >> (p - 1)) & 1 || (s.History.empty() && s.IsInGame(p))) players.push_back(p);
    return players;
}

std::string PlayerName(const GameState& s, int p) {
    const std::string name = Trim(s.PlayerNames[p]);
    // A name made only of blanks becomes "Jogador " and the seat number.
    return name.empty() ? "Jogador " + std::to_string(p) : name;
}

void UpdateChart(ChartData& c, const GameState& s, ChartKind kind, int player, int window) {
    const auto& h = s.History;
    const std::string title = Title(s, kind, player);
    // The chart follows the history only while it is the same game's, of the same kind.
    const bool same = c.title == title && c.x.size() <= h.size() &&
                      (c.x.empty() || (c.x.front() == h.front().pregao && c.x.back() == h[c.x.size() - 1].pregao));
    const std::vector<SeriesPlan> plans = Specs(s, kind, player);
    std::size_t from = c.x.size();
    // A rebuild keeps the layout and revision counters and raises both, so the counters still move
    // past their old values after the reset.
    if (!same || c.series.size() != plans.size()) {
        const std::uint64_t layout = c.layout, revision = c.revision;
        c = ChartData{};
        c.title = title;
        c.layout = layout + 1;
        c.revision = revision + 1;
        for (const SeriesPlan& plan : plans) c.series.push_back({plan.name, plan.color, {}, {}});
        from = 0;
    }
    // When the chart follows the history, from is its point count, so only rows not yet plotted
    // are read.
    for (std::size_t i = from; i < h.size(); ++i) {
        c.x.push_back(h[i].pregao);
        for (std::size_t k = 0; k < plans.size(); ++k) {
            c.series[k].y.push_back(plans[k].y(h[i]));
            // Lines leave base empty; bands get one base value per point.
            if (plans[k].base) c.series[k].base.push_back(plans[k].base(h[i]));
        }
    }
    const double before[4] = {c.xMin, c.xMax, c.yMin, c.yMax};
    FitAxes(c, window);
    // Revision rises again when rows were added or any axis bound moved.
    if (from != h.size() || before[0] != c.xMin || before[1] != c.xMax || before[2] != c.yMin || before[3] != c.yMax)
        ++c.revision;
}

}  // namespace korval
