// FTCreDiT: the credit titles on offer, one amount box per player. Each box
// keeps its amount between 0 and the lesser of the wallet and 85.000,00.
#include "bank/credit_titles.h"
#include "core/game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

constexpr Color kSage = 0xB7CEA4;
// Indexed by player 1 to 3; slot 0 is never read.
constexpr Color kBoxBacks[4] = {0, colors::PaleYellow, colors::PaleGreen, colors::PaleCyan};

// Boxes are named "Text1" to "Text3". Amount and the Change handlers both find a player's box
// through this name.
std::string BoxName(int p) { return "Text" + std::to_string(p); }

class CreditTitleDialog : public Form {
public:
    explicit CreditTitleDialog(Session& s) : Form(s, "FTCreDiT") {
        f->back = kSage;
        width = 3795;
        height = 3390;
        Label(*this, "Label1(0)", 120, 90, 3555, 660,
              "O Banco Korval oferece títulos de crédito \"Report\" pagáveis em vinte lances com juros préfixados "
              "de 50%.",
              colors::Black, Align::Center)
            .font.bold = true;
        // Rows at a 570-twip pitch: 810, 1380 and 1950. Label3 uses indices p-1 (0 to 2) for
        // "Compra" and p+2 (3 to 5) for the trailing text, so the six labels share one array
        // without clashing.
        for (int p = 1; p <= 3; ++p) {
            const int top = 810 + 570 * (p - 1);
            Label(*this, Idx("Label2", p), 120, top, 3555, 225, "").font.bold = true;
            Label(*this, Idx("Label3", p - 1), 120, top + 285, 660, 225, "Compra");
            Control& box = Add(ControlKind::TextBox, BoxName(p), 780, top + 240, 1155, 300, "0");
            box.own.back = kBoxBacks[p];
            box.maxLength = 9;
            box.align = Align::Right;
            box.font.bold = true;
            Label(*this, Idx("Label3", p + 2), 1995, top + 285, 1680, 225, "em Títulos de Crédito.");
        }
        Label(*this, "Label1(1)", 120, 2520, 3555, 420,
              "Cada jogador pode comprar o quanto quiser em títulos até o limite de $ 85.000,oo");
        Control& ok = Button(*this, "Command1", 1335, 2985, 1125, 345, "OK");
        ok.isDefault = true;
        ok.font.bold = true;

        // Names and buy permission are read when the window opens, not at construction. A box
        // whose player may not buy stays disabled at "0".
        onLoad = [this] {
            PlaceFromBoard(1500, 4650);
            for (int p = 1; p <= 3; ++p) {
                (*this)[Idx("Label2", p)].own.text = g.s.PlayerNames[p];
                Amount(p).own.enabled = MayBuyCreditTitles(g, p);
            }
        };
        for (int p = 1; p <= 3; ++p)
            On(BoxName(p), Event::Change, [this, p](const EventArgs&) { AmountRule(p); });
        OnClick("Command1", [this] { Buy(); });
    }

private:
    Control& Amount(int p) { return (*this)[BoxName(p)]; }

    // Not a number, or a negative amount, gives 0,00; above the wallet gives
    // the wallet, above the limit the limit. Each correction runs this again.
    void AmountRule(int p) {
        Control& box = Amount(p);
        // The same formatted zero replaces both unparsable and negative input.
        const std::string zero = FormatMoney(Money(), TextForm::Grouped);
        Money amount;
        try {
            amount = ParseMoney(box.Text());
        } catch (const RuleError& e) {
            Skip(g, "FTCreDiT.AmountRule", e.what());
            SetText(box, zero);
            return;
        }
        if (amount < Money()) {
            SetText(box, zero);
            return;
        }
        // Example with a wallet of 100.000,00 and a typed amount of 120.000,00. The box first
        // becomes 100.000,00. That rerun finds it above the limit and sets 85.000,00. The outer
        // call then also sets 85.000,00 from its own 120.000,00.
        Step(g, "FTCreDiT.AmountRule", [&] {
            const Money wallet = Wallet(g, p);
            if (amount > wallet) SetText(box, FormatMoney(wallet, TextForm::Grouped));
        });
        if (amount > kCreditTitleLimit) SetText(box, FormatMoney(kCreditTitleLimit, TextForm::Grouped));
    }

    void Buy() {
        // Each amount starts as Money(), the zero used above. A box parsed without a value keeps
        // that zero.
        PerPlayer<Money> amounts{};
        for (int p = 1; p <= 3; ++p) Step(g, "FTCreDiT.Buy", [&] { amounts[p] = ParseMoney(Amount(p).Text()); });
        // All three amounts go to BuyCreditTitles in one call, and the window closes right after
        // it.
        BuyCreditTitles(g, amounts);
        session.Close(Name());
    }
};

}  // namespace

std::unique_ptr<Form> MakeCreditTitleDialog(Session& s) { return std::make_unique<CreditTitleDialog>(s); }

}  // namespace korval
