// FDoLar: turning korvals into dollars. The korvals are typed with the digit
// keys only and never exceed the wallet; the dollars follow them.
#include "core/game.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "ui/forms/digit_keys.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Korvals live in a label, not a text box, so the digit keys are the only way to enter them. Every
// change to that label recomputes the dollar label.
class DollarPurchase : public Form {
public:
    explicit DollarPurchase(Session& s) : Form(s, "FDoLar") {
        f->back = colors::ButtonFace;
        width = 3960;
        height = 2190;
        // The form sees key presses first and routes them to Type.
        keyPreview = true;
        Label(*this, "Label1(0)", 120, 120, 3720, 255, "Reverter quanto de capital em dólares ?", colors::Black,
              Align::Center);
        Box("Label2", 420, colors::Blue);
        Label(*this, "Label1(1)", 120, 840, 3720, 255, "Isso lhe permitirá comprar:", colors::Black, Align::Center);
        Box("Label3", 1140, colors::Green);
        Button(*this, "Command1", 600, 1620, 1200, 375, "Comprar").isDefault = true;
        Control& cancel = Button(*this, "Command2", 2160, 1620, 1200, 375, "Cancel");
        cancel.font.bold = true;
        cancel.isCancel = true;

        onLoad = [this] { PlaceFromBoard(2970, 5400); };
        onKeyDown = [this](int key) { Type(key); };
        On("Label2", Event::Change, [this](const EventArgs&) { ShowDollars(); });
        OnClick("Command1", [this] { Buy(); });
        OnClick("Command2", [this] { session.Close(Name()); });
    }

private:
    void Box(const std::string& name, int top, Color fore) {
        Control& c = Label(*this, name, 1080, top, 1800, 315, "", fore, Align::Center);
        c.border = true;
        c.own.back = colors::PaleGreen;
        c.font.bold = true;
    }

    Control& Korvals() { return (*this)["Label2"]; }
    Control& Dollars() { return (*this)["Label3"]; }

    // Digits add whole korvals; more than the wallet becomes the whole wallet.
    void Type(int key) {
        // A digit is appended as a character: "12" plus the 5 key gives "125". A clear key empties
        // the whole amount, not one character.
        const int digit = DigitOfKey(key);
        if (digit >= 0) SetText(Korvals(), Korvals().Text() + static_cast<char>('0' + digit));
        if (IsClearKey(key)) SetText(Korvals(), "");
        // After each key, an amount above the current player's wallet is replaced by the whole
        // wallet in PlainMoney form.
        Step(g, "FDoLar.Type", [&] {
            const Money wallet = Wallet(g, g.s.CurrentPlayer);
            if (ParseMoney(Korvals().Text()) > wallet) SetText(Korvals(), FormatMoney(wallet, TextForm::PlainMoney));
        });
    }

    void ShowDollars() {
        try {
            const Money price = ReadMoney(g.s.DollarPrice);
            // A zero price would divide by zero. It is raised as RuleError, so it ends up in the
            // same handler as a parse failure, which blanks the dollar label.
            if (price == Money()) throw RuleError("no dollar price");
            // Dollars are korvals over the price. For example, 5000 korvals at a price of 2,50
            // gives 2000.
            SetText(Dollars(), FormatMoney(ParseMoney(Korvals().Text()).ToDouble() / price.ToDouble(), TextForm::Grouped));
        } catch (const RuleError& e) {
            Skip(g, "FDoLar.ShowDollars", e.what());
            SetText(Dollars(), "");
        }
    }

    void Buy() {
        const int p = g.s.CurrentPlayer;
        // Nothing typed, nothing bought: the dialog stays as it is.
        Money amount, dollars, wallet;
        try {
            amount = ParseMoney(Korvals().Text());
            dollars = ParseMoney(Dollars().Text());
            wallet = Wallet(g, p);
        } catch (const RuleError& e) {
            Skip(g, "FDoLar.Buy", e.what());
            return;
        }
        // The wallet is checked again at purchase time. A short wallet is refused and the dialog
        // stays open.
        if (wallet < amount) {
            RefuseShortWallet(g, p);
            return;
        }
        Step(g, "FDoLar.Buy", [&] {
            // The dollars passed on are those shown in Label3. The window closes only when
            // BuyDollars reports success.
            if (BuyDollars(g, p, amount, dollars)) session.Close(Name());
        });
    }
};

}  // namespace

std::unique_ptr<Form> MakeDollarPurchase(Session& s) { return std::make_unique<DollarPurchase>(s); }

}  // namespace korval
