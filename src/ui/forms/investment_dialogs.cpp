// InVesTiR and ResGataR: the one-line amount dialogs of the fund and
// exchange cells. Both act on the cell last clicked (SelectedInvestment).
#include "core/game.h"
#include "markets/commodities/investment_funds.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

class AmountDialog : public Form {
public:
    // `redeem`: the entry is capped by the cell rather than by the wallet.
    AmountDialog(Session& s, const std::string& name, const std::string& title, const std::string& start, bool redeem)
        : Form(s, name), redeem_(redeem) {
        f->text = title;
        // Wide enough for the window manager to show the whole title.
        width = 3600;
        height = 1050;
        Control& box = Add(ControlKind::TextBox, "Text1", 120, 120, 3360, 330, start);
        box.maxLength = 14;
        box.align = Align::Right;
        box.font.bold = true;
        Button(*this, "Command1", 120, 570, 1620, 375, "Ok").isDefault = true;
        Control& cancel = Button(*this, "Command2", 1860, 570, 1620, 375, "Cancel");
        cancel.font.bold = true;
        cancel.isCancel = true;

        onLoad = [this] { PlaceFromBoard(2890, 4470); };
        onActivate = [this] { focus = "Text1"; };
        On("Text1", Event::Change, [this](const EventArgs&) { AmountRule(); });
        OnClick("Command1", [this] { Confirm(); });
        OnClick("Command2", [this] { session.Close(Name()); });
    }

private:
    // Not a number or below 0 gives "0,00"; above the limit gives the
    // limit's own caption.
    void AmountRule() {
        Control& box = (*this)["Text1"];
        const std::optional<Money> read = TryParseMoney(box.Text());
        if (!read) {
            SetText(box, "0,00");
            return;
        }
        const Money typed = *read;
        if (typed < Money()) {
            SetText(box, "0,00");  // its own Change checks the limit
            return;
        }
        const BoardValue* limit = Limit();
        if (!limit) return;
        Step(g, Name() + ".AmountRule", [&] {
            const Money most = ReadMoney(*limit);
            // A limit below 0 (a wallet an auction emptied meanwhile) allows nothing.
            if (typed > most) SetText(box, most < Money() ? "0,00" : limit->Text());
        });
    }

    const BoardValue* Limit() {
        GameState& s = g.s;
        if (redeem_) return InvestmentCell(s, s.SelectedInvestment);
        const int p = InvestmentOwner(s, s.SelectedInvestment);
        return p ? &s.Wallet[p] : nullptr;
    }

    // A box that does not read as an amount (the redeem box as it opens,
    // with its line break) moves nothing.
    void Confirm() {
        Money amount;
        Step(g, Name() + ".Confirm", [&] { amount = ParseMoney((*this)["Text1"].Text()); });
        if (redeem_)
            RedeemFromCell(g, g.s.SelectedInvestment, amount);
        else
            InvestInCell(g, g.s.SelectedInvestment, amount);
        session.Close(Name());
    }

    bool redeem_;
};

}  // namespace

std::unique_ptr<Form> MakeInvestDialog(Session& s) {
    return std::make_unique<AmountDialog>(s, "InVesTiR", "Investir quanto ?", "0,00", false);
}

std::unique_ptr<Form> MakeRedeemDialog(Session& s) {
    return std::make_unique<AmountDialog>(s, "ResGataR", "Resgatar quanto ?", "0,00\n", true);
}

}  // namespace korval
