#include "markets/shares/quotas.h"

#include "core/game.h"

namespace korval {

namespace {

struct QuotaVariation {
    int n, offset, divisor;
};

// Indexed by ticker step 1..9 (company 9 - step, company 0 at step 9).
constexpr QuotaVariation kVariation[10] = {
    {0, 0, 1},       {2300, 900, 1300}, {1000, 400, 1000}, {6000, 2500, 8000}, {390, 140, 1200},
    {2000, 800, 1000}, {800, 200, 1000}, {1500, 500, 1300}, {1600, 600, 1300}, {4000, 1500, 2000}};

}  // namespace

void VaryQuotaPrices(Game& g) {
    GameState& s = g.s;
    int step = static_cast<int>(ParseLeadingNumber(s.Label2.tag)) + 1;
    if (step >= 10 || step < 1) step = 1;
    s.Label2.tag = std::to_string(step);
    const int h = step == 9 ? 0 : 9 - step;
    for (int j = 0; j < 8; ++j) s.Label1[j].text = s.QuotaCompanies[(h + 1 + j) % 9].name;
    const QuotaVariation& rule = kVariation[step];
    const auto k = IntPart(rule.n * g.Rnd());
    const float v = static_cast<float>(k - rule.offset) / static_cast<float>(rule.divisor);
    s.Label26.text = "Variação de " + FormatMoney(static_cast<double>(v), TextForm::Percent);
    QuotaCompany& company = s.QuotaCompanies[h];
    Try([&] { company.price = company.price + company.price * Money::FromReal(v); });
    s.Label2.text = company.name;
    Write(s.Label3, company.price, TextForm::Grouped);
    s.SelectedQuotaCompany = static_cast<std::uint8_t>(h);
    // The clamps act after the price is shown: a company keeps trading at its
    // shown price until it comes round again.
    for (auto& c : s.QuotaCompanies) {
        if (c.price < Money::Whole(80)) c.price = Money::Whole(100);
        if (c.price > Money::Whole(380000)) c.price = Money::Whole(350000);
    }
    RedrawQuotaCells(g);
}

void RedrawQuotaCells(Game& g) {
    GameState& s = g.s;
    for (int c = 1; c <= 10; ++c) {
        s.Label5[c].back = colors::LightBlue;
        s.Label5[c].tag = "R";
    }
    const QuotaCompany& company = s.QuotaCompanies[s.SelectedQuotaCompany];
    for (int p = 1; p <= 3; ++p) {
        for (int n = 1; n <= company.quotas[p]; ++n) {
            // Each quota takes the first free cell from its count on.
            for (int c = n; c <= 10; ++c) {
                if (s.Label5[c].tag != "Z") {
                    s.Label5[c].back = PlayerColor(p);
                    s.Label5[c].tag = "Z";
                    break;
                }
            }
        }
    }
}

int FreeQuotaCells(const Game& g) {
    int free = 0;
    for (int c = 1; c <= 10; ++c)
        if (g.s.Label5[c].back == colors::LightBlue) ++free;
    return free;
}

bool BuyQuotas(Game& g, int p, int count) {
    GameState& s = g.s;
    const Money total = ReadMoney(s.Label3) * Money::Whole(count);
    if (Wallet(g, p) < total) {
        g.ui->MsgBox(Icon::Exclamation, Buttons::Ok, "KORVAL-III Tradorium",
                     "Você não dispõe de suficiente dinheiro em sua carteira para esta operação");
        return false;
    }
    SetWallet(g, p, Wallet(g, p) - total, TextForm::GroupedTwoDigit);
    auto& held = s.QuotaCompanies[s.SelectedQuotaCompany].quotas[p];
    held = static_cast<std::uint8_t>(held + count);
    RedrawQuotaCells(g);
    return true;
}

void SellQuotas(Game& g, int p, int count) {
    GameState& s = g.s;
    const Money total = ReadMoney(s.Label3) * Money::Whole(count);
    SetWallet(g, p, Wallet(g, p) + total, TextForm::Grouped);
    auto& held = s.QuotaCompanies[s.SelectedQuotaCompany].quotas[p];
    held = static_cast<std::uint8_t>(held - count);
    RedrawQuotaCells(g);
}

}  // namespace korval
