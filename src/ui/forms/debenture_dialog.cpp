// FDebenTuRe: a debenture issue of the Banco Korval. Its terms are drawn when
// the window opens; each player types how many debentures to buy, and the box
// keeps the count within what the wallet pays and the limit of 30000.
#include "bank/credit_titles.h"
#include "core/game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

constexpr Color kKhaki = 0xD5D5BF;
// The unit prices an issue draws.
constexpr Money kLeastUnitPrice = Money::Whole(300), kMostUnitPrice = Money::Whole(3400);

std::string BoxName(int p) { return "Text" + std::to_string(p); }

class DebentureDialog : public Form {
public:
    explicit DebentureDialog(Session& s) : Form(s, "FDebenTuRe") {
        f->back = kKhaki;
        width = 3075;
        height = 3555;
        LayOut();
        // The price of one debenture, drawn when the window opens.
        Declare("UnitPrice", Money(), kLeastUnitPrice, kMostUnitPrice);
        onLoad = [this] {
            PlaceFromBoard(1320, 5400);
            ShowTerms(DrawDebentureTerms(g));
        };
        for (int p = 1; p <= 3; ++p)
            On(BoxName(p), Event::Change, [this, p](const EventArgs&) { CountRule(p); });
        OnClick("Command1", [this] { Buy(); });
        OnClick("Command2", [this] {
            GiveUpDebentureOffer(g);
            session.Close(Name());
        });
    }

private:
    void LayOut() {
        Label(*this, "Label1(0)", 120, 90, 2835, 435,
              "O Banco Korval está lançando debêntures nos seguintes termos:", colors::Black, Align::Center)
            .font.bold = true;
        Label(*this, "Label1(1)", 120, 600, 1335, 225, "Prazo de resgate:");
        Value("Label2", 1455, 600, 420, Align::Center);
        Label(*this, "Label1(2)", 1935, 600, 1020, 225, "pregões.");
        Label(*this, "Label1(3)", 120, 870, 600, 225, "Valor:");
        Value("Label3", 720, 870, 1155, Align::Right);
        Label(*this, "Label1(4)", 120, 1140, 1935, 420, "Valor a ser pago pelo B.K. quando do resgate:");
        Value("Label4", 2055, 1335, 900, Align::Right);
        Label(*this, "Label1(5)", 120, 1665, 1020, 225, "Juros totais:");
        Value("Label5", 1140, 1665, 735, Align::Right);
        Label(*this, "Label1(6)", 120, 1995, 1305, 225, "Adquirir quanto:");
        Label(*this, "Label1(7)", 1560, 1995, 1395, 225, "Valor total:", colors::Black, Align::Right);
        for (int p = 1; p <= 3; ++p) {
            const int top = 2250 + 300 * (p - 1);
            Control& box = Add(ControlKind::TextBox, BoxName(p), 120, top, 1305, 285);
            box.own.back = PlayerColor(p);
            box.maxLength = 9;
            box.align = Align::Right;
            box.font.bold = true;
            Value(Idx("Label6", p), 1560, top + 30, 1395, Align::Right);
        }
        Button(*this, "Command1", 240, 3180, 1215, 330, "Adquirir").font.bold = true;
        Button(*this, "Command2", 1620, 3180, 1215, 330, "Cancel").isCancel = true;
    }

    void Value(const std::string& name, int l, int t, int w, Align align) {
        Label(*this, name, l, t, w, 225, "", colors::Black, align).font.bold = true;
    }

    Control& Count(int p) { return (*this)[BoxName(p)]; }

    void ShowTerms(const DebentureTerms& t) {
        Own("Label2").text = FormatMoney(static_cast<double>(t.term), TextForm::PlainNumber);
        Write(Own("Label3"), t.unitPrice, TextForm::Grouped);
        WriteReal(Own("Label5"), t.rate, TextForm::Percent);
        Write(Own("Label4"), t.redemption, TextForm::Grouped);
        SetAmount("UnitPrice", t.unitPrice);
        for (int p = 1; p <= 3; ++p) Count(p).own.enabled = MayBuyDebentures(g, p, t.unitPrice);
    }

    // Not a number, or a negative count, gives 0. The total follows the whole
    // count; a total above the wallet gives the most the wallet pays for, and
    // more than 30000 gives 30000. Each correction runs this again.
    void CountRule(int p) {
        Control& box = Count(p);
        std::int64_t whole;
        try {
            whole = IntPart(ParseReal(box.Text()));
        } catch (const RuleError& e) {
            Skip(g, "FDebenTuRe.CountRule", e.what());
            SetText(box, "0");
            return;
        }
        if (whole < 0) {
            SetText(box, "0");
            return;
        }
        Step(g, "FDebenTuRe.CountRule", [&] {
            const Money unitPrice = Amount("UnitPrice");
            Field& total = Own(Idx("Label6", p));
            Write(total, Money::FromReal(static_cast<double>(whole) * unitPrice.ToDouble()), TextForm::Grouped);
            const Money wallet = Wallet(g, p);
            if (ReadMoney(total) > wallet)
                SetText(box, FormatMoney(static_cast<double>(IntPart(wallet.ToDouble() / unitPrice.ToDouble())),
                                         TextForm::PlainNumber));
        });
        if (whole > kDebentureCountLimit)
            SetText(box, FormatMoney(static_cast<double>(kDebentureCountLimit), TextForm::PlainNumber));
    }

    // A box is counted only with the total it shows; an empty box asks for none.
    void Buy() {
        DebentureSubscription d;
        d.term = static_cast<int>(ReadCount(Own("Label2")));
        Step(g, "FDebenTuRe.Buy", [&] { d.redemption = ReadMoney(Own("Label4")); });
        for (int p = 1; p <= 3; ++p) {
            Step(g, "FDebenTuRe.Buy", [&] {
                const std::int64_t whole = IntPart(ParseReal(Count(p).Text()));
                d.totals[p] = ReadMoney(Own(Idx("Label6", p)));
                d.counts[p] = whole;
            });
        }
        Step(g, "FDebenTuRe.Buy", [&] {
            if (BuyDebentures(g, d)) session.Close(Name());
        });
    }
};

}  // namespace

std::unique_ptr<Form> MakeDebentureDialog(Session& s) { return std::make_unique<DebentureDialog>(s); }

}  // namespace korval
