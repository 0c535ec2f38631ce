// FTBkS: buying the Banco Korval's titles. The count box corrects itself so
// that the cost never exceeds the wallet.
#include <algorithm>

#include "core/game.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

constexpr Color kSage = 0xB7CEA4;

// Player 1 gets pale yellow, player 2 pale green, and any other number pale cyan; the load step
// paints Line1 with it.
Color PlayerTint(int p) { return p == 1 ? colors::PaleYellow : p == 2 ? colors::PaleGreen : colors::PaleCyan; }

// The current player types a count in Text1. Each change runs CountRule, which writes the cost
// into Label3 and lowers the count when that cost passes the wallet. Sim hands the count and the
// shown cost to BuyTbks.
class TbkPurchase : public Form {
public:
    // Controls are found later by the name strings given here, so a renamed control must be
    // renamed in every lookup as well.
    explicit TbkPurchase(Session& s) : Form(s, "FTBkS") {
        f->back = kSage;
        width = 4800;
        height = 3375;
        Control& title = Label(*this, "Label1(0)", 120, 120, 4560, 285, "Títulos do Banco Korval ( TBK )",
                               colors::Black, Align::Center);
        title.font.bold = true;
        title.font.size = 9.75;
        Label(*this, "Label1(1)", 120, 450, 4560, 255, "", colors::Blue, Align::Center).font.bold = true;
        Label(*this, "Label1(2)", 120, 780, 4560, 255, "O valor unitário de cada título do Banco Korval é de:");
        // Label2 holds the unit price as text; UnitPrice reads it back, so the price used is the
        // one onLoad wrote at load.
        Control& price = Label(*this, "Label2", 3300, 1065, 1380, 285, "0", colors::White, Align::Right);
        price.own.back = colors::Grey;
        price.border = true;
        price.font.bold = true;
        Label(*this, "Label1(3)", 120, 1485, 1560, 255, "Você quer comprar:");
        Control& count = Add(ControlKind::TextBox, "Text1", 1680, 1440, 1200, 315);
        count.maxLength = 9;
        count.align = Align::Right;
        Label(*this, "Label1(4)", 2940, 1485, 900, 255, "títulos,");
        Label(*this, "Label1(5)", 120, 1875, 1560, 255, "a um custo de:");
        // Label3 shows the cost; Buy pays the amount read from it, not a fresh product of count
        // and price.
        Label(*this, "Label3", 1680, 1875, 1800, 255, "", colors::Black, Align::Right).font.bold = true;
        Label(*this, "Label1(6)", 3540, 1875, 900, 255, "korvals.");
        Label(*this, "Label1(7)", 120, 2280, 4560, 255, "Efetua operação de compra ?", colors::Black, Align::Center);
        Button(*this, "Command1", 960, 2640, 1200, 375, "Sim");
        Control& cancel = Button(*this, "Command2", 2640, 2640, 1200, 375, "Cancel");
        cancel.font.bold = true;
        cancel.isCancel = true;
        Control& rule = Add(ControlKind::Line, "Line1", 120, 3195, 4560, 0);
        rule.lineWidth = 4;

        // Name, tint and price are taken from the game state once, at load, for the player whose
        // turn it is then.
        onLoad = [this] {
            PlaceFromBoard(1800, 4300);
            const int p = g.s.CurrentPlayer;
            (*this)["Label1(1)"].own.text = Name21(g.s.PlayerNames[p]);
            (*this)["Line1"].own.fore = PlayerTint(p);
            (*this)["Label2"].own.text = g.s.TbkPrice.Text();
        };
        onActivate = [this] { focus = "Text1"; };
        On("Text1", Event::Change, [this](const EventArgs&) { CountRule(); });
        OnClick("Command1", [this] { Buy(); });
        OnClick("Command2", [this] { session.Close(Name()); });
    }

private:
    Control& Count() { return (*this)["Text1"]; }
    Money UnitPrice() { return ReadMoney((*this)["Label2"].own); }

    // Not a number gives 0, a negative count gives 0, and a cost above the
    // wallet gives the wallet's rounded count of titles less one.
    void CountRule() {
        std::int64_t count = 0;
        // Set only after RoundHalfEven returns, so both an unparsable text and a rounding that
        // does not complete fall back to "0".
        bool counted = false;
        // A count beyond what the rounding holds is a fault, skipped; a word is a typing slip.
        if (const auto typed = TryParseReal(Count().Text()))
            Step(g, "FTBkS.CountRule", [&] {
                // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
                count = RoundHalfEven(*typed);
                counted = true;
            });
        if (!counted) {
            SetText(Count(), "0");
            return;
        }
        if (count < 0) {
            SetText(Count(), "0");
            return;
        }
        Step(g, "FTBkS.CountRule", [&] {
            const Money price = UnitPrice();
            Control& cost = (*this)["Label3"];
            // The cost is written first and read back for the check, so the wallet is compared
            // with the same grouped amount that Buy will pay.
            Write(cost.own, Money::Whole(count) * price, TextForm::Grouped);
            const Money wallet = Wallet(g, g.s.CurrentPlayer);
            if (ReadMoney(cost.own) <= wallet) return;
            // A zero price leaves count and cost as they are and keeps the division below from
            // running on zero.
            if (price == Money()) return;
            // Example: wallet 1000, price 300 and 5 typed cost 1500; 1000/300 is 3.33, rounded to
            // 3, less one gives 2 titles costing 600. With price 400 the quotient 2.5 rounds to 2
            // and the box gets 1.
            const std::int64_t offered = std::max<std::int64_t>(0, RoundHalfEven(wallet.ToDouble() / price.ToDouble()) - 1);
            SetText(Count(), FormatMoney(static_cast<double>(offered), TextForm::PlainNumber));
        });
    }

    // Nothing happens until the box holds a count and the cost shows.
    void Buy() {
        Step(g, "FTBkS.Buy", [&] {
            // The count is parsed again from the box, as CountRule last left it.
            const std::int32_t count = ToInt32(ParseReal(Count().Text()));
            const Money cost = ReadMoney((*this)["Label3"].own);
            BuyTbks(g, g.s.CurrentPlayer, count, cost);
            // The form closes only after BuyTbks returns inside the same step.
            session.Close(Name());
        });
    }
};

}  // namespace

std::unique_ptr<Form> MakeTbkPurchase(Session& s) { return std::make_unique<TbkPurchase>(s); }

}  // namespace korval
