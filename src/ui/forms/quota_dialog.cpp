// Form2: buying and selling quotas of the company highlighted on the ticker.
#include "core/game.h"
#include "markets/shares/quotas.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Buy-and-sell dialog for quotas. Picking from a list prices the choice in its total label and
// enables the matching button, which then reads the count back from that list.
class QuotaDialog : public Form {
public:
    explicit QuotaDialog(Session& s) : Form(s, "Form2") {
        f->text = "Aquisição e venda de cotas";
        f->back = colors::ButtonFace;
        width = 4560;
        height = 3810;
        const GameState& st = g.s;
        const int p = st.CurrentPlayer;
        // Free cells and the current player's quotas, read once; the lists do not change while the
        // dialog is open.
        const int free = FreeQuotaCells(g);
        const int held = st.QuotaCompanies[st.SelectedQuotaCompany].quotas[p];

        Label(*this, "Label8", 120, 120, 1050, 255, "Empresa:");
        Label(*this, "Label1", 1200, 120, 3240, 255, st.FeaturedQuotaCompany.Text()).font.bold = true;
        Label(*this, "Label9", 120, 435, 2100, 255, "Valor unitário das cotas:");
        Label(*this, "Label3", 2280, 435, 1500, 255, st.FeaturedQuotaPrice.Text(), colors::Black, Align::Right).font.bold = true;
        Label(*this, "Label10", 120, 750, 2100, 255, "Cotas disponíveis:");
        Label(*this, "Label4", 2280, 750, 600, 255, std::to_string(free), colors::Black, Align::Right).font.bold = true;
        Label(*this, "Label11", 120, 1095, 2100, 255, "Cotas a adquirir:");
        Control& buyList = Add(ControlKind::ComboBox, "Combo1", 2280, 1050, 900, 315);
        // Example: 3 free cells give the choices 0, 1, 2 and 3; choosing 0 prices as zero and
        // keeps Comprar disabled.
        for (int n = 0; n <= free; ++n) buyList.list.push_back(std::to_string(n));
        Label(*this, "Label12", 120, 1455, 2100, 255, "Total a pagar:");
        Control& toPay = Label(*this, "Label6", 2280, 1425, 1500, 285, "", colors::Black, Align::Right);
        toPay.border = true;
        toPay.own.back = colors::White;
        Label(*this, "Label13", 120, 1890, 1050, 255, "Você possui:");
        Label(*this, "Label5", 1200, 1890, 420, 255, std::to_string(held), colors::Black, Align::Center).font.bold = true;
        Label(*this, "Label14", 1680, 1890, 600, 255, "cotas.");
        Label(*this, "Label15", 120, 2235, 2100, 255, "Vender");
        Control& sellList = Add(ControlKind::ComboBox, "Combo2", 2280, 2190, 900, 315);
        // Starts at 1; with none held the list is empty and Vender can never be enabled.
        for (int n = 1; n <= held; ++n) sellList.list.push_back(std::to_string(n));
        Label(*this, "Label16", 120, 2595, 2100, 255, "Total a receber:");
        Control& toReceive = Label(*this, "Label7", 2280, 2565, 1500, 285, "0,00", colors::Black, Align::Right);
        toReceive.border = true;
        toReceive.own.back = colors::White;
        Button(*this, "Command1", 120, 3120, 1320, 435, "Cancel").isCancel = true;
        // Both action buttons wait for a choice in their list.
        Button(*this, "Command2", 1620, 3120, 1320, 435, "Comprar").own.enabled = false;
        Button(*this, "Command3", 3120, 3120, 1320, 435, "Vender").own.enabled = false;

        onLoad = [this] { PlaceFromBoard(1800, 2340); };
        // Each list drives its own total label and button.
        OnClick("Combo1", [this] { Chosen("Combo1", "Label6", "Command2"); });
        OnClick("Combo2", [this] { Chosen("Combo2", "Label7", "Command3"); });
        OnClick("Command1", [this] { session.Close(Name()); });
        OnClick("Command2", [this] {
            // Starts true, so the dialog closes unless BuyQuotas reports false.
            bool close = true;
            Step(g, "Form2.Buy", [&] { close = BuyQuotas(g, g.s.CurrentPlayer, Count("Combo1")); });
            if (close) session.Close(Name());
        });
        OnClick("Command3", [this] {
            Step(g, "Form2.Sell", [&] { SellQuotas(g, g.s.CurrentPlayer, Count("Combo2")); });
            // A sale closes the dialog whatever SellQuotas did.
            session.Close(Name());
        });
    }

private:
    // The list's own field is read as a whole count.
    int Count(const std::string& list) { return static_cast<int>(ReadCount((*this)[list].own)); }

    // Example: a unit price of 150 in Label3 with 4 chosen writes 600 into the total; the button
    // is enabled only for counts above 0.
    void Chosen(const std::string& list, const std::string& total, const std::string& button) {
        const int n = Count(list);
        Step(g, "Form2.Chosen", [&] { Write((*this)[total].own, ReadMoney((*this)["Label3"].own) * Money::Whole(n), TextForm::Grouped); });
        (*this)[button].own.enabled = n > 0;
    }
};

}  // namespace

std::unique_ptr<Form> MakeQuotaDialog(Session& s) { return std::make_unique<QuotaDialog>(s); }

}  // namespace korval
