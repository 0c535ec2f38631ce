// The lot dialogs: OPCompRa (buy), OpVenDa (sell) and TaBela (holdings).
#include "core/game.h"
#include "core/key_codes.h"
#include "markets/shares/lots.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Background shared by the buy and sell dialogs; the holdings table paints itself black instead.
const Color kDialogBack = colors::ButtonFace;

// Heading text for the current player in both lot dialogs, passed through Name21 from the stored
// player name.
std::string PlayerName(const GameState& s) { return Name21(s.PlayerNames[s.CurrentPlayer]); }

// Buy dialog for the company at SelectedLotCompany. QuantityRule reads the free count and the
// price back from Label3 and Label4, and Buy reads the quantity box and the total in Label6.
class LotPurchase : public Form {
public:
    explicit LotPurchase(Session& s) : Form(s, "OPCompRa") {
        f->back = kDialogBack;
        width = 4440;
        height = 3240;
        const GameState& st = g.s;
        const int i = st.SelectedLotCompany;
        Label(*this, "Label1", 120, 90, 4200, 255, "Opção de compra de lotes de ações", colors::Black, Align::Center)
            .font.bold = true;
        Label(*this, "Label5", 120, 390, 4200, 255, PlayerName(st), colors::Blue, Align::Center).font.bold = true;
        Label(*this, "Label7", 120, 720, 930, 255, "A empresa:");
        Label(*this, "Label2", 1080, 720, 3240, 255, st.LotCompanyName[i].Text()).font.bold = true;
        Label(*this, "Label8", 120, 1005, 660, 255, "possui");
        Label(*this, "Label3", 780, 1005, 600, 255, st.LotsAvailable[i].Text(), colors::Black, Align::Center).font.bold = true;
        Label(*this, "Label9", 1410, 1005, 2910, 255, "lotes disponíveis de ações,");
        Label(*this, "Label10", 120, 1290, 1530, 255, "cada qual custando:");
        Label(*this, "Label4", 1650, 1290, 1230, 255, st.LotBuyPrice.Text(), colors::Black, Align::Right).font.bold = true;
        Label(*this, "Label11", 120, 1575, 3360, 255, "korvals. Você deseja adquirir quantos lotes ?");
        // Four characters at most, so the largest quantity that fits is 9999.
        Control& qty = Add(ControlKind::TextBox, "Text1", 3480, 1530, 840, 315);
        qty.maxLength = 4;
        qty.align = Align::Right;
        qty.font.bold = true;
        Label(*this, "Label12", 120, 1995, 2190, 255, "Você pagará pela operação:");
        Control& total = Label(*this, "Label6", 2310, 1965, 2010, 285, "", colors::Black, Align::Right);
        total.border = true;
        total.font.bold = true;
        total.own.back = colors::White;
        Control& buy = Button(*this, "Command2", 600, 2520, 1440, 435, "Comprar");
        buy.font.bold = true;
        // Comprar is the default button and Command1 the cancel one.
        buy.isDefault = true;
        Button(*this, "Command1", 2400, 2520, 1440, 435, "Cancel").isCancel = true;

        onLoad = [this] { PlaceFromBoard(2700, 4200); };
        onActivate = [this] { focus = "Text1"; };
        // Every edit reruns the rule, which may rewrite the very box it is reacting to.
        On("Text1", Event::Change, [this](const EventArgs&) { QuantityRule(); });
        OnClick("Command2", [this] { Buy(); });
        OnClick("Command1", [this] { session.Close(Name()); });
    }

private:
    // The quantity box corrects itself: not a number gives 0, more than the
    // free lots gives the free lots, more than the wallet pays gives one lot
    // fewer than the wallet pays in full.
    void QuantityRule() {
        Control& box = (*this)["Text1"];
        try {
            // An unparsable text resets the box to 0 and leaves the total label as it was.
            const std::optional<double> read = TryParseReal(box.Text());
            if (!read) {
                SetText(box, "0");
                return;
            }
            double typed = *read;
            if (typed < 0) {  // a minus sign passes the number test; it buys nothing
                SetText(box, "0");
                return;
            }
            // The cap comes from Label3, the count shown when the dialog was built.
            const double free = ReadCount((*this)["Label3"].own);
            if (free < typed) {
                // Example: 8 typed with 5 free writes "5", and typed is re-read from the box, so
                // the total below prices 5 lots.
                SetText(box, FormatMoney(free, TextForm::PlainNumber));
                typed = ParseReal(box.Text());
            }
            const Money price = ReadMoney((*this)["Label4"].own);
            // Fractions are dropped before pricing: 2.7 lots at 100 each cost 200.
            const Money total = Money::FromReal(static_cast<double>(IntPart(typed)) * price.ToDouble());
            Write((*this)["Label6"].own, total, TextForm::Grouped);
            const Money wallet = Wallet(g, g.s.CurrentPlayer);
            // Example: a wallet of 320 at a price of 100 gives 320/100 - 1 = 2.2, truncated to 2
            // and written into the box.
            if (wallet < total)
                SetText(box, FormatMoney(static_cast<double>(IntPart(wallet.ToDouble() / price.ToDouble() - 1)),
                                         TextForm::PlainNumber));
        } catch (const RuleError& e) {
            // A RuleError stops the rule here, is logged under this tag, and any change already
            // made to the box stays.
            Skip(g, "OPCompRa.QuantityRule", e.what());
        }
    }

    // Hands the box quantity and the Label6 total to BuyLots and closes only when it reports
    // success, so a refused purchase leaves the dialog open for another try.
    void Buy() {
        // An untouched box buys nothing: the purchase needs a quantity and a total.
        const std::string& totalText = (*this)["Label6"].own.text;
        int n = 0;
        Money total;
        try {
            n = static_cast<int>(IntPart(ParseReal((*this)["Text1"].Text())));
            total = ParseMoney(totalText);
        } catch (const RuleError& e) {
            Skip(g, "OPCompRa.Buy", e.what());
            // Either parse failing resets both values, so BuyLots never gets one of them without
            // the other.
            n = 0;
            total = Money();
        }
        if (BuyLots(g, g.s.CurrentPlayer, n, total)) session.Close(Name());
    }
};

// Sell dialog for the selected company. The scroll bar picks a count from 0 to the lots held, Move
// mirrors it into Label6 and prices it into Label7 from Label5, and Sell reads all three labels
// back.
class LotSale : public Form {
public:
    explicit LotSale(Session& s) : Form(s, "OpVenDa") {
        f->back = kDialogBack;
        width = 4320;
        height = 3585;
        const GameState& st = g.s;
        const int i = st.SelectedLotCompany;
        // Lots the current player holds; this also becomes the bar's maximum, so no larger count
        // can be picked.
        const int held = st.LotHoldings[i][st.CurrentPlayer];
        Label(*this, "Label1", 120, 90, 4080, 255, "OPÇÃO DE VENDA DE LOTES", colors::Black, Align::Center).font.bold = true;
        Label(*this, "Label2", 120, 390, 4080, 255, PlayerName(st), colors::Red, Align::Center).font.bold = true;
        Label(*this, "Label8", 120, 705, 1050, 255, "Você possui");
        Label(*this, "Label3", 1170, 705, 660, 255, std::to_string(held), colors::Black, Align::Center).font.bold = true;
        Label(*this, "Label9", 1860, 705, 2340, 255, "lotes de ações da");
        Label(*this, "Label10", 120, 990, 780, 255, "empresa");
        Label(*this, "Label4", 900, 990, 3300, 255, st.LotCompanyName[i].Text()).font.bold = true;
        Label(*this, "Label11", 120, 1290, 3000, 255, "O mercado de investimentos paga por lote");
        Control& unit = Label(*this, "Label5", 3120, 1260, 1080, 285, "", colors::Black, Align::Right);
        unit.font.bold = true;
        // The sale price is copied into Label5 once here; Move and Sell read it from the label,
        // not from the game state.
        Step(g, "OpVenDa.LotSale", [&] { Write(unit.own, ReadMoney(st.LotSalePrice), TextForm::Grouped); });
        Label(*this, "Label12", 120, 1620, 4080, 255, "Quantos lotes você deseja vender ?", colors::Black, Align::Center);
        // Starts at "0", so Vender before any bar movement asks to sell nothing.
        Control& qty = Label(*this, "Label6", 120, 1950, 600, 285, "0", colors::Black, Align::Center);
        qty.border = true;
        qty.own.back = colors::White;
        qty.font.bold = true;
        Control& bar = Add(ControlKind::HScrollBar, "HScroll1", 780, 1950, 3420, 285);
        bar.min = 0;
        bar.max = held;
        bar.largeChange = 50;
        bar.smallChange = 1;
        Label(*this, "Label13", 1500, 2370, 600, 255, "Total", colors::Black, Align::Right);
        Control& total = Label(*this, "Label7", 2160, 2340, 2040, 285, "", colors::Black, Align::Right);
        total.border = true;
        total.own.back = colors::White;
        total.font.bold = true;
        Button(*this, "Command2", 600, 2880, 1440, 435, "Vender").font.bold = true;
        Control& cancel = Button(*this, "Command1", 2280, 2880, 1440, 435, "Cancel");
        // Cancel is both the default and the cancel button; Vender acts only when clicked.
        cancel.isDefault = true;
        cancel.isCancel = true;

        onLoad = [this] { PlaceFromBoard(2600, 4500); };
        On("HScroll1", Event::Change, [this](const EventArgs&) { Move(); });
        OnClick("Command2", [this] { Sell(); });
        OnClick("Command1", [this] { session.Close(Name()); });
    }

private:
    // Example: the bar at 3 with a unit price of 250 writes "3" into Label6 and 750 into Label7.
    void Move() {
        const int n = (*this)["HScroll1"].own.value;
        (*this)["Label6"].own.text = std::to_string(n);
        Step(g, "OpVenDa.Move", [&] {
            Write((*this)["Label7"].own, ReadMoney((*this)["Label5"].own) * Money::Whole(n), TextForm::Grouped);
        });
    }

    void Sell() {
        // Label6 holds the bar value that Move last wrote.
        const int n = static_cast<int>(ReadCount((*this)["Label6"].own));
        Money unit;
        Step(g, "OpVenDa.Sell", [&] { unit = ReadMoney((*this)["Label5"].own); });
        // Until the bar is moved there is no total, and nothing is paid.
        std::optional<Money> total;
        Step(g, "OpVenDa.Sell", [&] { total = ReadMoney((*this)["Label7"].own); });
        const int sold = SellLots(g, g.s.CurrentPlayer, n, unit, total);
        // When fewer lots go than asked, the labels are rewritten to the real sale: asking 5 and
        // selling 3 at 200 shows 3 and 600.
        if (sold != n) {
            (*this)["Label6"].own.text = std::to_string(sold);
            Write((*this)["Label7"].own, SaturatingTimes(unit, sold), TextForm::Grouped);
        }
        // The dialog closes whether or not every lot asked for was sold.
        session.Close(Name());
    }
};

// Read-only table of lot holdings: eight company rows, one column for each of players 1 to 3, and
// a row of column totals, all taken from the game state when the table is built.
class HoldingsTable : public Form {
public:
    explicit HoldingsTable(Session& s) : Form(s, "TaBela") {
        f->back = colors::Black;
        width = 4680;
        height = 3480;
        // Lets the form's key handler see keys first, which the close-on-key rule below relies on.
        keyPreview = true;
        const GameState& st = g.s;
        // Index 0 is unused because players are numbered 1 to 3.
        const Color playerColors[4] = {0, 0xFFFF00, 0x00FF00, 0x80FFFF};
        Label(*this, "Label2", 120, 90, 2280, 255, "Empresa", colors::White).font.bold = true;
        for (int p = 1; p <= 3; ++p)
            Label(*this, "Label" + std::to_string(2 + p), 2460 + 690 * (p - 1), 90, 630, 255,
                  "Jog-" + std::to_string(p), colors::White, Align::Center)
                .font.bold = true;
        // Per-player sums over all eight rows, shown in the Total row; slot 0 stays 0.
        int totals[4] = {};
        for (int i = 0; i < 8; ++i) {
            // Row tops run from 390 for row 0 to 2385 for row 7, above the Total row at 2730.
            const int t = 390 + 285 * i;
            Label(*this, "Label1(" + std::to_string(i) + ")", 120, t, 2280, 255, st.LotCompanyName[i].Text(), 0x00FF00);
            for (int p = 1; p <= 3; ++p) {
                totals[p] += st.LotHoldings[i][p];
                Label(*this, "LJoG" + std::to_string(p) + "(" + std::to_string(i) + ")", 2460 + 690 * (p - 1), t, 630,
                      255, std::to_string(st.LotHoldings[i][p]), playerColors[p], Align::Center)
                    .font.bold = true;
            }
        }
        Label(*this, "Label6", 120, 2730, 2280, 255, "Total", 0xC0C0FF).font.bold = true;
        for (int p = 1; p <= 3; ++p)
            Label(*this, "ToTal" + std::to_string(p), 2460 + 690 * (p - 1), 2730, 630, 255, std::to_string(totals[p]),
                  0xC0C0FF, Align::Center)
                .font.bold = true;
        const int lineTops[3] = {360, 2700, 3030};
        for (int k = 0; k < 3; ++k)
            Add(ControlKind::Line, "Line" + std::to_string(k + 1), 120, lineTops[k], 2280, 0).own.fore = 0x00FF00;
        Control& ok = Button(*this, "Command1", 1800, 3060, 1080, 330, "Ok");
        ok.isDefault = true;
        ok.isCancel = true;

        onLoad = [this] { PlaceFromBoard(3720, 2310); };
        // Any click or any key closes the table. Shift, Ctrl and Alt alone
        // are the start of a combination: Alt+F4 closes the table (its own
        // window's close), not the board that would be in front once Alt
        // had closed the table.
        auto close = [this] { session.Close(Name()); };
        onClick = close;
        onKeyDown = [close](int code) {
            if (code != key::Shift && code != key::Control && code != key::Alt) close();
        };
        // Labels and the button get the same close handler as the form, so a click on a cell's
        // text closes the table too.
        for (auto& c : Controls())
            if (c->kind == ControlKind::Label || c->kind == ControlKind::Button) OnClick(c->name, close);
    }
};

}  // namespace

std::unique_ptr<Form> MakeLotPurchase(Session& s) { return std::make_unique<LotPurchase>(s); }
std::unique_ptr<Form> MakeLotSale(Session& s) { return std::make_unique<LotSale>(s); }
std::unique_ptr<Form> MakeHoldingsTable(Session& s) { return std::make_unique<HoldingsTable>(s); }

}  // namespace korval
