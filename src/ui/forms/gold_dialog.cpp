// FOuRo: buying gold by the gram. The grams are typed with the digit keys
// only; the cost follows them and never exceeds the wallet.
#include <algorithm>

#include "core/game.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "ui/forms/digit_keys.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Data flows through Change events on labels. A key edits the grams in Label2, the grams set the
// cost in Label3, and the cost may cap the grams, which recomputes the cost.
class GoldPurchase : public Form {
public:
    explicit GoldPurchase(Session& s) : Form(s, "FOuRo") {
        f->back = colors::ButtonFace;
        width = 3720;
        height = 2010;
        // Label2 is a label, not a text box, so grams arrive only through the form's onKeyDown.
        keyPreview = true;
        Label(*this, "Label1(0)", 120, 285, 840, 255, "Comprar:");
        Control& grams = Label(*this, "Label2", 1020, 240, 1200, 315, "", colors::Black, Align::Center);
        grams.border = true;
        grams.own.back = colors::White;
        grams.font.bold = true;
        Label(*this, "Label1(1)", 2280, 285, 600, 255, "grms.");
        Label(*this, "Label1(2)", 120, 705, 840, 255, "Valor:");
        Label(*this, "Label3", 1020, 705, 2580, 255, "").font.bold = true;
        Label(*this, "Label1(3)", 120, 1065, 840, 255, "Jogador:");
        Label(*this, "Label4", 1020, 1065, 2580, 255, "");
        Control& ok = Button(*this, "Command1", 600, 1470, 1080, 375, "Ok");
        ok.font.bold = true;
        ok.isDefault = true;
        Button(*this, "Command2", 1980, 1470, 1080, 375, "Cancela").isCancel = true;

        onLoad = [this] {
            PlaceFromBoard(2970, 6000);
            (*this)["Label4"].own.text = g.s.CurrentPlayerName.Text();
        };
        onKeyDown = [this](int key) { Type(key); };
        On("Label2", Event::Change, [this](const EventArgs&) { ShowCost(); });
        On("Label3", Event::Change, [this](const EventArgs&) { KeepWithinWallet(); });
        OnClick("Command1", [this] { Buy(); });
        OnClick("Command2", [this] { session.Close(Name()); });
    }

private:
    Control& Grams() { return (*this)["Label2"]; }
    Control& Cost() { return (*this)["Label3"]; }

    // Digits append to the gram text: typing 1 then 5 gives "15". The clear key empties it.
    void Type(int key) {
        const int digit = DigitOfKey(key);
        if (digit >= 0) SetText(Grams(), Grams().Text() + static_cast<char>('0' + digit));
        if (IsClearKey(key)) SetText(Grams(), "");
    }

    // Cost is grams times today's gold price. A gram text that ParseMoney rejects, such as an
    // emptied one, is logged through Skip and empties the cost.
    void ShowCost() {
        try {
            SetText(Cost(), FormatMoney(ParseMoney(Grams().Text()) * ReadMoney(g.s.GoldPrice), TextForm::PlainMoney));
        } catch (const RuleError& e) {
            Skip(g, "FOuRo.ShowCost", e.what());
            SetText(Cost(), "");
        }
    }

    // Too many grams for the wallet become the most it pays for in whole grams.
    void KeepWithinWallet() {
        Step(g, "FOuRo.KeepWithinWallet", [&] {
            const Money wallet = Wallet(g, g.s.CurrentPlayer);
            if (ParseMoney(Cost().Text()) <= wallet) return;
            const std::int64_t most = std::max<std::int64_t>(0, WholeUnitsFor(wallet, ReadMoney(g.s.GoldPrice)));
            SetText(Grams(), FormatMoney(static_cast<double>(most), TextForm::PlainNumber));
        });
    }

    // The cost shown is checked against the wallet first, and a short wallet is refused before any
    // purchase is tried.
    void Buy() {
        const int p = g.s.CurrentPlayer;
        Money cost;
        bool covered = false;
        Step(g, "FOuRo.Buy", [&] {
            cost = ParseMoney(Cost().Text());
            covered = Wallet(g, p) >= cost;
        });
        if (!covered) {
            RefuseShortWallet(g, p);
            return;
        }
        // More grams than a holding can count buy nothing.
        Step(g, "FOuRo.Buy", [&] {
            // The window closes only when BuyGold reports success. Otherwise it stays open with
            // the entry as typed.
            if (BuyGold(g, p, ToInt32(ParseLeadingNumber(Grams().Text())), cost)) session.Close(Name());
        });
    }
};

}  // namespace

std::unique_ptr<Form> MakeGoldPurchase(Session& s) { return std::make_unique<GoldPurchase>(s); }

}  // namespace korval
