/*
 * Drives the quota ticker and quota trading. Each VaryQuotaPrices call advances the ticker step
 * and picks that step's company. It moves the company's price by a random fraction from kWalks,
 * shows it as the featured company and makes it the selected one. Buying and selling use the
 * featured price and the selected company's quota counts. Every change redraws that company's
 * cells through RedrawQuotaCells.
 */
#include "markets/shares/quotas.h"

#include <array>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

struct QuotaWalk {
    // The variation is (IntPart(n x Rnd) - offset) / divisor.
    int n, offset, divisor;
};

// Indexed by ticker step 1..9 (company 9 - step, company 0 at step 9).
constexpr QuotaWalk kWalks[kQuotaCompanies + 1] = {
    {0, 0, 1},       {2300, 900, 1300}, {1000, 400, 1000}, {6000, 2500, 8000}, {390, 140, 1200},
    {2000, 800, 1000}, {800, 200, 1000}, {1500, 500, 1300}, {1600, 600, 1300}, {4000, 1500, 2000}};

}  // namespace

// A text of more than two characters counts as a featured name; anything shorter counts as none.
bool QuotaCompanyFeatured(const GameState& s) { return s.FeaturedQuotaCompany.Text().size() > 2; }

void VaryQuotaPrices(Game& g) {
    GameState& s = g.s;
    // The step after the one shown; any other count (however large) starts again at 1.
    const double shown = ReadCount(s.QuotaTickerStep);
    // Shown 3 gives 4 and shown 8 gives 9; shown 9, or a negative count, restarts at 1.
    const int step = shown > -1 && shown < kQuotaCompanies ? static_cast<int>(shown) + 1 : 1;
    WriteCount(s.QuotaTickerStep, step);
    // Step 9 picks company 0, and step 1 picks company 8.
    const int h = step == kQuotaCompanies ? 0 : kQuotaCompanies - step;
    for (int j = 0; j < kQuotaTickerRows; ++j)
        s.QuotaTickerName[j].SetText(s.QuotaCompanies[(h + 1 + j) % kQuotaCompanies].name);
    const QuotaWalk& rule = kWalks[step];
    const auto k = IntPart(rule.n * g.Rnd());
    const float v = static_cast<float>(k - rule.offset) / static_cast<float>(rule.divisor);
    s.QuotaVariation.SetTextOf({"Variação de ", FormatNumber(static_cast<double>(v), TextForm::Percent).Text()});
    QuotaCompany& company = s.QuotaCompanies[h];
    Step(g, "VaryQuotaPrices", [&] { company.price = company.price + company.price * Money::FromReal(v); });
    s.FeaturedQuotaCompany.SetText(company.name);
    Write(s.FeaturedQuotaPrice, company.price, TextForm::Grouped);
    s.SelectedQuotaCompany = static_cast<std::uint8_t>(h);
    // The clamps act after the price is shown: a company keeps trading at its
    // shown price until it comes round again.
    for (auto& c : s.QuotaCompanies) {
        // Every company is checked: below 80 resets to 100, and above 380000 resets to 350000.
        if (c.price < Money::Whole(80)) c.price = Money::Whole(100);
        if (c.price > Money::Whole(380000)) c.price = Money::Whole(350000);
    }
    RedrawQuotaCells(g);
}

void RedrawQuotaCells(Game& g) {
    GameState& s = g.s;
    // The cells are dealt first and each is then shown once, free or taken.
    std::array<int, kQuotaCells + 1> owner{};
    const QuotaCompany& company = s.QuotaCompanies[s.SelectedQuotaCompany];
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        // Players are dealt in seat order. Example: player 1 with two quotas takes cells 1 and 2;
        // player 2's first quota starts at cell 1 and takes cell 3. A quota that finds no free
        // cell gets none.
        for (int n = 1; n <= company.quotas[p]; ++n) {
            // Each quota takes the first free cell from its count on.
            for (int c = n; c <= kQuotaCells; ++c) {
                if (owner[static_cast<std::size_t>(c)] == 0) {
                    owner[static_cast<std::size_t>(c)] = p;
                    break;
                }
            }
        }
    }
    for (int c = 1; c <= kQuotaCells; ++c) {
        const int p = owner[static_cast<std::size_t>(c)];
        if (p != 0)
            GiveQuotaCell(s, c, p);
        else
            FreeQuotaCell(s, c);
    }
}

// Counts the cells shown as free after the last redraw.
int FreeQuotaCells(const Game& g) {
    int free = 0;
    for (int c = 1; c <= kQuotaCells; ++c)
        if (QuotaCellFree(g.s, c)) ++free;
    return free;
}

bool BuyQuotas(Game& g, int p, int count) {
    GameState& s = g.s;
    const Money total = ReadMoney(s.FeaturedQuotaPrice) * Money::Whole(count);
    if (Wallet(g, p) < total) {
        g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, "KORVAL-III Tradorium",
                     "Você não dispõe de suficiente dinheiro em sua carteira para esta operação");
        return false;
    }
    // A purchase writes the wallet with GroupedTwoDigit, while a sale uses Grouped.
    SetWallet(g, p, Wallet(g, p) - total, TextForm::GroupedTwoDigit);
    auto& held = s.QuotaCompanies[s.SelectedQuotaCompany].quotas[p];
    held = static_cast<std::uint8_t>(held + count);
    RedrawQuotaCells(g);
    return true;
}

void SellQuotas(Game& g, int p, int count) {
    GameState& s = g.s;
    const Money total = ReadMoney(s.FeaturedQuotaPrice) * Money::Whole(count);
    SetWallet(g, p, Wallet(g, p) + total, TextForm::Grouped);
    auto& held = s.QuotaCompanies[s.SelectedQuotaCompany].quotas[p];
    // The caller keeps count within the quotas the player holds.
    held = static_cast<std::uint8_t>(held - count);
    RedrawQuotaCells(g);
}

}  // namespace korval
