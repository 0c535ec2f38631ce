// FFunCaP: applications to and redemptions from the bank's capital fund
// FUNCAP, for any player in the game.
#include "core/game.h"
#include "markets/shares/capital_fund.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

const Color kBack = 0xBDBD9B;
const Color kNameBack = 0x404000;
const Color kNameFore = 0xFF8080;
// Indexed by player number 1 to 3. Slot 0 is never read, because the loops here start at 1. The
// share labels take kShareBacks. The amount box takes kBoxBacks when a player is chosen on load,
// and the clicked row's share-label colour when a player is chosen by click.
const Color kShareBacks[4] = {0, colors::PaleYellow, colors::Player2, colors::PaleCyan};
const Color kBoxBacks[4] = {0, colors::PaleYellow, colors::PaleGreen, colors::PaleCyan};

class CapitalFundDialog : public Form {
public:
    // LayOut adds every control by name before Wire attaches handlers and lookups to those names.
    // Declare sets up SelectedParticipant before any handler can read or write it.
    explicit CapitalFundDialog(Session& s) : Form(s, "FFunCaP") {
        f->back = kBack;
        width = 5655;
        height = 5010;
        LayOut();
        // The participant the amount moves for (any player in the game), 0 for none.
        Declare("SelectedParticipant", std::int64_t{0}, std::int64_t{0}, std::int64_t{3});
        Wire();
    }

private:
    void LayOut() {
        // The labels are filled from this state once, here. Only Refresh rewrites the capital and
        // the shares afterwards.
        const GameState& st = g.s;
        Label(*this, "Label1", 120, 105, 5415, 315, "FUNDO DE CAPITAIS DO BANCO KORVAL", colors::Black, Align::Center)
            .font = {"MS Sans Serif", 12, true};
        // "FUNCAP" twice: a dark red shadow, then the white word over it.
        const Font big{"Times New Roman", 20.25, true};
        // Label6 sits 15 twips left of and above Label5, so the dark red copy shows at its lower
        // right.
        Label(*this, "Label5", 1800, 450, 2100, 495, "FUNCAP", 0x800000, Align::Center, true).font = big;
        Label(*this, "Label6", 1785, 435, 2100, 495, "FUNCAP", colors::White, Align::Center, true).font = big;
        // Three zero-height green rules, 45 twips apart, at 1005, 1050 and 1095.
        for (int k = 0; k < 3; ++k)
            Add(ControlKind::Line, "Line" + std::to_string(k + 1), 120, 1005 + 45 * k, 5415, 0).own.fore = colors::Green;

        Label(*this, "Label7", 120, 1230, 3315, 255, "Montante total de capital que integra o fundo:");
        Control& capital = Label(*this, "Label2", 3450, 1170, 2085, 330, FormatMoney(st.FundCapital, TextForm::Grouped),
                                 0x004000, Align::Right);
        capital.font = {"MS Sans Serif", 12, true};
        capital.own.back = colors::PaleYellow;
        capital.border = true;
        Label(*this, "Label8", 120, 1620, 5415, 255,
              "Deste total os jogadores possuem as seguintes cotas de participação:");
        // One row per player at a 345-twip pitch: player 1 at 1935, player 2 at 2280 and player 3
        // at 2625. Each row holds a name label (Label3) and a share label (Label4) with the same
        // index.
        for (int i = 1; i <= 3; ++i) {
            const int t = 1935 + 345 * (i - 1);
            Control& name = Label(*this, Idx("Label3", i), 480, t, 2895, 285, st.PlayerButton[i].Text(), kNameFore);
            name.font.bold = true;
            name.own.back = kNameBack;
            name.border = true;
            Control& share = Label(*this, Idx("Label4", i), 3495, t, 1335, 285, st.FundShare[i].Text(), colors::Black,
                                   Align::Center);
            share.font.bold = true;
            share.own.back = kShareBacks[i];
            share.border = true;
        }

        Label(*this, "Label9", 480, 3060, 840, 255, "Quanto:");
        Control& box = Add(ControlKind::TextBox, "Text1", 1380, 2985, 750, 375);
        // The amount is in thousands of korvals, so three digits cap a move at 999 thousand.
        box.maxLength = 3;
        box.align = Align::Right;
        box.font = {"MS Sans Serif", 12, true};
        Label(*this, "Label10", 2220, 3060, 1800, 255, "x 1000 Korvals");

        // Both move buttons start disabled. Only AmountRule turns them on, once a number and a
        // participant are present.
        Button(*this, "Command1", 480, 3525, 1455, 420, "Resgatar").own.enabled = false;
        Control& apply = Button(*this, "Command2", 2100, 3525, 1455, 420, "Aplicar");
        apply.own.enabled = false;
        // Enter triggers Aplicar, and Escape triggers Cancel through Command3's isCancel.
        apply.isDefault = true;
        Button(*this, "Command3", 3720, 3525, 1455, 420, "Cancel").isCancel = true;

        Label(*this, "Label11", 120, 4125, 5415, 765,
              "O FUNCAP paga 2,04 % do capital que o integraliza em dividendos para cada participante, por pregão, "
              "dividido conforme a participação de cada integrante do fundo.",
              colors::Black, Align::Center);
    }

    void Wire() {
        onLoad = [this] {
            PlaceFromBoard(840, 3330);
            // Rows of players not in the game are greyed out. Their labels still show the values
            // from LayOut.
            for (int i = 1; i <= 3; ++i) {
                const bool in = g.s.IsInGame(i);
                (*this)[Idx("Label3", i)].own.enabled = in;
                (*this)[Idx("Label4", i)].own.enabled = in;
            }
            const int p = g.s.CurrentPlayer;
            // The current player is preselected only if in range and still in the game. Otherwise
            // SelectedParticipant stays 0 until a row is clicked.
            if (p >= 1 && p <= 3 && g.s.IsInGame(p)) Select(p, kBoxBacks[p]);
        };
        onActivate = [this] { focus = "Text1"; };
        // Both the name and the share label of a row select that player. The box colour comes from
        // the row's share label at click time.
        for (int i = 1; i <= 3; ++i) {
            for (const char* base : {"Label3", "Label4"})
                OnClick(Idx(base, i), [this, i] { Select(i, (*this)[Idx("Label4", i)].own.back); });
        }
        On("Text1", Event::Change, [this](const EventArgs&) { AmountRule(); });
        OnClick("Command1", [this] { Move(RedeemFromFund); });
        OnClick("Command2", [this] { Move(ApplyToFund); });
        OnClick("Command3", [this] { session.Close(Name()); });
    }

    // Any player in the game may be chosen, not only the current one.
    void Select(int i, Color boxBack) {
        // Exactly one name is highlighted (white on blue). Every other row gets back the colours
        // LayOut gave it.
        for (int k = 1; k <= 3; ++k) {
            Field& name = (*this)[Idx("Label3", k)].own;
            name.back = k == i ? colors::White : kNameBack;
            name.fore = k == i ? colors::Blue : kNameFore;
        }
        SetWhole("SelectedParticipant", i);
        (*this)["Text1"].own.back = boxBack;
    }

    void AmountRule() {
        Control& box = (*this)["Text1"];
        Control& redeem = (*this)["Command1"];
        Control& apply = (*this)["Command2"];
        // Text that fails to parse becomes -1, so it falls into the same branch as a negative
        // number. For example, "abc" resets the box to "0" and disables both buttons.
        const double typed = TryParseReal(box.Text()).value_or(-1);
        // A minus sign passes the number test, but a negative amount would
        // move money the wrong way: it counts as no number.
        if (typed < 0) {
            SetText(box, "0");
            redeem.own.enabled = false;
            apply.own.enabled = false;
            return;
        }
        const int selected = Selected();
        if (selected == 0) return;
        // MayRedeemFromFund and MayApplyToFund receive only the game and the participant, not the
        // typed amount. The number only gates whether they are asked at all.
        Step(g, "FFunCaP.AmountRule", [&] { redeem.own.enabled = MayRedeemFromFund(g, selected); });
        Step(g, "FFunCaP.AmountRule", [&] { apply.own.enabled = MayApplyToFund(g, selected); });
    }

    // A failing step leaves the dialog open, showing the board's values.
    void Move(FundMove (*operation)(Game&, int, int)) {
        const int selected = Selected();
        if (selected == 0) return;
        Control& box = (*this)["Text1"];
        try {
            // The box holds thousands: "12" asks for 12, that is 12 000 korvals. A parse failure
            // throws RuleError into the handler below.
            const int asked = ToInt32(ParseReal(box.Text()));
            const FundMove moved = operation(g, selected, asked);
            // If the operation reports nothing done, the dialog stays open with the box as typed.
            if (!moved.done) return;
            // When the operation moved a different count than asked (asked 50, moved 30), the box
            // is set to what actually moved before the window closes.
            if (moved.thousands != asked) SetText(box, std::to_string(moved.thousands));
            session.Close(Name());
        } catch (const RuleError& e) {
            Skip(g, "FFunCaP.Move", e.what());
            Refresh();
        }
    }

    // Rewrites only the fund total and the three shares from the game state. Names, enabled states
    // and the selection are left alone.
    void Refresh() {
        Write((*this)["Label2"].own, g.s.FundCapital, TextForm::Grouped);
        for (int i = 1; i <= 3; ++i) (*this)[Idx("Label4", i)].own.text = g.s.FundShare[i].Text();
    }

    // The declared range 0 to 3 always fits in an int.
    int Selected() { return static_cast<int>(Whole("SelectedParticipant")); }
};

}  // namespace

std::unique_ptr<Form> MakeCapitalFundDialog(Session& s) { return std::make_unique<CapitalFundDialog>(s); }

}  // namespace korval
