// BKorVal: the Banco Korval, with its five credit lines and the loan
// contract, and the corner where players buy each other's debts.
#include "bank/credit_lines.h"
#include "bank/debt_purchase.h"
#include "bank/profit_remittance.h"
#include "core/game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// The back colours double as state. Both SelectPaymentOption and OpenLoanContract find the chosen
// option by kOptionChosen, and SelectDebt quotes only a cell coloured kDebtForSale.
const Color kOptionIdle = colors::ButtonFace;
const Color kOptionChosen = colors::PaleYellow;
const Color kOptionText = 0x800000;
const Color kNoDebt = 0x404000;
const Color kDebtForSale = 0xFFFF80;
const Color kPanelBack = 0x738278;
const Color kCaption = 0xFFFFC0;

// The contract panel's place; the controls beneath it are hidden while it shows.
const int kPanelLeft = 60, kPanelTop = 60, kPanelWidth = 4560, kPanelHeight = 3795;

// True when the control lies wholly inside the panel's rectangle. Example: Command8 at left 120,
// top 3360, 1080 by 405 ends at 1200, 3765. That is within 60..4620 and 60..3855, so it is
// covered. Controls in the right column start at 4680, past 4620, and so are not.
bool Inside(const Control& c) {
    return c.left >= kPanelLeft && c.top >= kPanelTop && c.left + c.width <= kPanelLeft + kPanelWidth &&
           c.top + c.height <= kPanelTop + kPanelHeight;
}

class BankWindow : public Form {
public:
    explicit BankWindow(Session& s) : Form(s, "BKorVal") {
        f->back = colors::Black;
        picture = "bank";
        width = 6930;
        height = 3915;
        LayOutWindow();
        // Every control added after this index belongs to the contract panel.
        const std::size_t firstOnPanel = Controls().size();
        LayOutContract();
        // Panel controls start hidden. Window controls under the panel, timers aside, go to
        // covered_, so ShowContract can swap the two sets.
        for (std::size_t k = 0; k < Controls().size(); ++k) {
            Control* c = Controls()[k].get();
            if (k >= firstOnPanel) {
                panel_.push_back(c);
                c->own.visible = false;
            } else if (c->kind != ControlKind::Timer && Inside(*c)) {
                covered_.push_back(c);
            }
        }
        // The window's working values: the credit line, payment option
        // (term, with the lender's offset for a loan between players) and
        // rate chosen, and the debt cell last pointed at.
        Declare("SelectedCreditLine", std::int64_t{0}, std::int64_t{0}, std::int64_t{kHotMoney});
        // 0 as credit line or term means none is chosen, and OpenLoanContract will not open
        // without both. A debtor of 0 means no debt cell has been pointed at yet.
        Declare("SelectedTerm", std::int64_t{0}, std::int64_t{0}, std::int64_t{255});
        Declare("SelectedRate", 0.0f, 0.0f, 1.0f);
        Declare("SelectedDebtor", std::int64_t{0}, std::int64_t{0}, std::int64_t{3});
        Wire();
    }

private:
    int Line() { return static_cast<int>(Whole("SelectedCreditLine")); }
    int Term() { return static_cast<int>(Whole("SelectedTerm")); }


    Control& Caption(const std::string& name, int l, int t, int w, int h, const std::string& text,
                     Color fore = colors::White, bool bold = false) {
        Control& c = Label(*this, name, l, t, w, h, text, fore, Align::Left, true);
        c.font.bold = bold;
        return c;
    }

    // A white, bordered, bold value box. The contract and quote figures are shown in these and are
    // filled only by the handlers.
    Control& Box(const std::string& name, int l, int t, int w, int h, Align align) {
        Control& c = Label(*this, name, l, t, w, h, "", colors::Black, align);
        c.own.back = colors::White;
        c.border = true;
        c.font.bold = true;
        return c;
    }

    void LayOutWindow() {
        // Two copies of the title: a dark one, and a second in the caption colour 30 twips up and
        // to the left, giving a shadow.
        for (int k = 0; k < 2; ++k) {
            Control& title = Caption(Idx("Label1", k), 150 - 30 * k, 75 - 30 * k, 4200, 540, "BANCO KORVAL",
                                     k == 0 ? 0x404000 : kCaption);
            title.font = Font{"Times New Roman", 21.75, true, false};
        }

        // Credit lines, left.
        Caption("Label3(3)", 120, 690, 2280, 255, "LINHAS DE CRÉDITO", kCaption, true);
        // One button per credit line, 420 twips apart from top 975. Wire attaches each line's
        // click through the same button name.
        for (std::size_t k = 0; k < CreditLines().size(); ++k) {
            const CreditLine& line = CreditLines()[k];
            Button(*this, line.button, 120, 975 + 420 * static_cast<int>(k), 2280, 390, line.caption).font.bold = true;
        }
        Button(*this, "Command8", 120, 3360, 1080, 405, "Aceito").font.bold = true;
        Control& leave = Button(*this, "Command1", 1320, 3360, 1080, 405, "SAIR");
        leave.font.bold = true;
        // SAIR lies under the panel, so it is hidden while the contract shows. CancelButton takes
        // only a visible button, so Escape then presses the panel's Cancel.
        leave.isCancel = true;

        // Payment options, rate and details, middle.
        Caption("Label3(5)", 2520, 690, 2040, 255, "Opções de pagamento:", kCaption, true);
        // The options stay blank and disabled until a credit line fills them in.
        for (int i = 1; i <= 3; ++i) {
            Control& option = Label(*this, Idx("Label7", i), 2520, 975 + 270 * (i - 1), 1020, 240, "", kOptionText,
                                    Align::Center);
            option.own.back = kOptionIdle;
            option.own.enabled = false;
            option.font.bold = true;
        }
        Caption("Label3(4)", 3630, 975, 930, 255, "Juros:", kCaption, true);
        Box("Label8", 3630, 1245, 930, 255, Align::Center);
        Caption("SSPanel2", 2520, 1800, 2040, 450, "", colors::White, true);
        Caption("Label9", 2520, 2265, 2040, 1590, "").font.size = 7;

        // Debt purchase and the remittance icon, right.
        Caption("Label3(2)", 4680, 90, 2130, 225, "Jogador:");
        // Set to the current player's name on load; the contract copies it as the borrower.
        Caption("Label6", 4680, 315, 2130, 255, "", 0x80FF80, true);
        Caption("Label18", 4680, 690, 2130, 255, "Compra de dívidas", kCaption, true);
        // Cell i stands for debtor i, for i from 1 to 3, at 345-twip steps.
        for (int i = 1; i <= 3; ++i) {
            Control& cell = Label(*this, Idx("Label2", i), 4680 + 345 * (i - 1), 975, 300, 255, std::to_string(i),
                                  kOptionText, Align::Center);
            cell.own.back = kNoDebt;
            cell.font.bold = true;
        }
        Caption("Label3(0)", 4680, 1305, 2130, 225, "Dívida de:");
        Box("Label4", 4680, 1530, 1800, 255, Align::Right);
        Caption("Label3(1)", 4680, 1860, 2130, 225, "Valor para compra:");
        Box("Label5", 4680, 2085, 1800, 255, Align::Right);
        // Enabled only while a quote for a debt on sale is shown.
        Button(*this, "Command2", 4680, 2475, 1080, 375, "Comprar").own.enabled = false;
        Control& icon = Add(ControlKind::Image, "Image2", 6180, 2430, 480, 480);
        icon.picture = "remittance";
        icon.own.pointer = Pointer::Hand;

        // A one-shot timer. Enabled on each activation, it plays a cue 200 ms later and switches
        // itself off.
        Control& timer = Add(ControlKind::Timer, "Timer1", 0, 0, 0, 0);
        timer.interval = 200;
    }

    void LayOutContract() {
        // The panel's background is itself the first panel control, so ShowContract hides and
        // shows it with the rest.
        Control& panel = Label(*this, "Picture1", kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, "");
        panel.own.back = kPanelBack;
        panel.border = true;
        const Color heading[3] = {colors::Black, 0x404040, kCaption};
        for (int k = 0; k < 3; ++k) {
            // Three copies, 15 twips apart, build a stepped shadow under the heading.
            Control& h = Caption(Idx("Label19", k), 150 - 15 * k, 135 - 15 * k, 4380, 480,
                                 " CONTRATO DE CONCESSÃO DE CRÉDITO  ( EMPRÉSTIMO )", heading[k]);
            h.align = Align::Center;
            h.font = Font{"Verdana", 9, true, false};
        }
        const char* captions[9] = {"Modalidade de crédito:", "Contratante:", "Montante desejado:",
                                   "Prazo:", "Juros:", "Total da dívida:",
                                   "Valor da prestação:", "Total a ser creditado em carteira:", "Máximo possível:"};
        const char* fields[9] = {"Label10", "Label11", "Text1", "Label12", "Label13",
                                 "Label14", "Label15", "Label16", "Label17"};
        // Nine rows, 270 twips apart from top 660. Rows 0 and 1 (line and borrower) get the wider
        // box. Row 2 is the amount, the only field typed into, limited to nine characters.
        for (int k = 0; k < 9; ++k) {
            const int top = 660 + 270 * k;
            const bool wide = k < 2;  // the names need the room
            Caption(Idx("Label20", k), 150, top + 15, wide ? 1710 : 2910, 240, captions[k], colors::Black);
            const int left = wide ? 1920 : 3120, w = wide ? 2580 : 1380;
            if (k == 2) {
                Control& amount = Add(ControlKind::TextBox, fields[k], left, top, w, 255, "0");
                amount.maxLength = 9;
                amount.align = Align::Right;
                amount.font.bold = true;
            } else {
                Box(fields[k], left, top, w, 255, wide ? Align::Left : Align::Right);
            }
        }
        Caption("Label20(9)", 150, 3135, 1800, 255, "Concedente do crédito", colors::Black, true);
        Button(*this, "Command11", 1980, 3075, 1200, 345, "Jogador 1");
        Button(*this, "Command12", 3300, 3075, 1200, 345, "Jogador 2");
        Button(*this, "Command9", 480, 3480, 2160, 345, "Efetuar empréstimo").font.bold = true;
        Button(*this, "Command10", 2880, 3480, 1200, 345, "Cancel").isCancel = true;
    }

    void Wire() {
        onLoad = [this] {
            // The window sits 1560 twips below and 300 to the right of the board's corner.
            PlaceFromBoard(1560, 300);
            Own("Label6").text = Name21(g.s.PlayerNames[g.s.CurrentPlayer]);
            MarkDebtors(DebtsForSale(g, false));
        };
        onActivate = [this] {
            session.SetBusyPointer(false);
            Own("Timer1").enabled = true;
        };
        On("Timer1", Event::Timer, [this](const EventArgs&) {
            session.PlayCue("Calc07");
            Own("Timer1").enabled = false;
        });
        for (const CreditLine& line : CreditLines())
            OnClick(line.button, [this, code = line.code] { SelectCreditLine(code); });
        for (int i = 1; i <= 3; ++i) {
            // Options and debt cells react to the pointer passing over them; no click is needed.
            On(Idx("Label7", i), Event::MouseMove, [this, i](const EventArgs&) { SelectPaymentOption(i); });
            On(Idx("Label2", i), Event::MouseMove, [this, i](const EventArgs&) { SelectDebt(i); });
        }
        OnClick("Command8", [this] { OpenLoanContract(); });
        OnClick("Command1", [this] { session.Close(Name()); });
        OnClick("Command11", [this] { SelectLender("Command11"); });
        OnClick("Command12", [this] { SelectLender("Command12"); });
        // Every change of the amount, whether typed or set through SetText, quotes the loan again.
        On("Text1", Event::Change, [this](const EventArgs&) { QuoteAmount(); });
        OnClick("Command9", [this] { Sign(); });
        OnClick("Command10", [this] { CancelContract(); });
        OnClick("Command2", [this] { BuySelectedDebt(); });
        OnClick("Image2", [this] { OpenRemittance(); });
    }

    // --- credit lines ---

    void SelectCreditLine(int code) {
        // The term is cleared before the borrowing check, so a refused player cannot open a
        // contract with a term left from an earlier choice.
        SetWhole("SelectedTerm", 0);
        if (!MayBorrow(g, g.s.CurrentPlayer)) return;
        const CreditLine& line = CreditLineOf(code);
        SetWhole("SelectedCreditLine", code);
        Own("SSPanel2").text = line.detailsTitle;
        Own("Label9").text = line.details;
        // SecurCredit has a single option, chosen at once together with its rate text and term.
        // The other two slots are emptied and disabled.
        if (code == kSecurCredit) {
            Own("Label7(1)").text = line.options[0].caption;
            Own("Label7(1)").back = kOptionChosen;
            for (int i = 2; i <= 3; ++i) {
                Field& option = Own(Idx("Label7", i));
                option.text.clear();
                option.back = kOptionIdle;
                option.enabled = false;
            }
            Own("Label8").text = kSecurCreditRateText;
            SetWhole("SelectedTerm", line.options[0].term);
            return;
        }
        // Other lines offer three options with none chosen, so the term stays 0 until the pointer
        // picks one.
        for (int i = 1; i <= 3; ++i) {
            Field& option = Own(Idx("Label7", i));
            option.enabled = true;
            option.back = kOptionIdle;
            option.text = line.options[static_cast<std::size_t>(i - 1)].caption;
        }
    }

    void SelectPaymentOption(int i) {
        Field& chosen = Own(Idx("Label7", i));
        // Disabled options, which are the empty ones, are ignored.
        if (!chosen.enabled) return;
        for (int j = 1; j <= 3; ++j) {
            Field& other = Own(Idx("Label7", j));
            if (j != i && other.back != kOptionIdle) other.back = kOptionIdle;
        }
        // The cue plays only when an option becomes chosen, not on every pointer move over it.
        if (chosen.back != kOptionChosen) {
            chosen.back = kOptionChosen;
            session.PlayCue("Calc00");
        }
        // With no line, or with SecurCredit, the rate and term already set are kept.
        if (Line() == 0 || Line() == kSecurCredit) return;
        const PaymentOption& option = CreditLineOf(Line()).options[static_cast<std::size_t>(i - 1)];
        Own("Label8").text = option.rateText;
        SetSingle("SelectedRate", option.rate);
        SetWhole("SelectedTerm", option.term);
    }

    // --- the contract ---

    void ShowContract(bool shown) {
        // Panel and covered controls always take opposite states. The lender buttons show only for
        // a loan between players.
        for (Control* c : panel_) c->own.visible = shown;
        for (Control* c : covered_) c->own.visible = !shown;
        const bool lenders = shown && Line() == kPlayerLoan;
        Own("Command11").visible = lenders;
        Own("Command12").visible = lenders;
        Own("Label20(9)").visible = lenders;
    }

    void OpenLoanContract() {
        // A term is chosen only on a line; both are needed.
        if (Term() == 0 || Line() == 0) return;
        ShowContract(true);
        Own("Text1").enabled = true;
        focus = "Text1";
        // The option whose back colour marks it as chosen becomes the contract's term text.
        for (int i = 1; i <= 3; ++i)
            if (Own(Idx("Label7", i)).back == kOptionChosen) Own("Label12").text = Own(Idx("Label7", i)).text;
        Own("Label11").text = Own("Label6").text;
        const std::string& rate = Own("Label8").text;
        // Only the last four characters of the rate text go on the contract; a text of four or
        // fewer is kept whole.
        Own("Label13").text = rate.size() > 4 ? rate.substr(rate.size() - 4) : rate;
        Own("Label10").text = CreditLineOf(Line()).contractName;
        const int p = g.s.CurrentPlayer;
        Step(g, "BKorVal.OpenLoanContract", [&] {
            if (auto maximum = LoanMaximum(g, Line(), p)) Own("Label17").text = FormatMoney(*maximum, TextForm::Grouped);
        });
        // The lender buttons name the other two players. For player 2 they read Jogador 1 and
        // Jogador 3; for player 1, Jogador 2 and 3; for player 3, Jogador 1 and 2.
        if (Line() == kPlayerLoan) {
            // The two other players, the lower number first.
            Own("Command11").text = "Jogador " + std::to_string(p == 1 ? 2 : 1);
            Own("Command12").text = "Jogador " + std::to_string(p == 3 ? 2 : 3);
        }
        if (Line() == kHotMoney) {
            // Hot money has a fixed amount of 2500. SetText raises Change, so it is quoted at
            // once, and then the box is locked.
            SetText((*this)["Text1"], FormatMoney(Money::Whole(2500), TextForm::GroupedTwoDigit));
            Own("Text1").enabled = false;
        }
    }

    void SelectLender(const std::string& button) {
        const std::string& caption = Own(button).text;
        // The lender's number is the caption's last character read as a digit. Anything outside 1
        // to 3 is ignored.
        const int lender = caption.empty() ? 0 : caption.back() - '0';
        if (lender < 1 || lender > 3) return;
        const auto choice = ChooseLender(g, lender, Term());
        if (!choice) return;
        Own("Label17").text = FormatMoney(choice->maximum, TextForm::Grouped);
        // The term returned by ChooseLender replaces the chosen one; it carries the lender's
        // offset.
        SetWhole("SelectedTerm", choice->selectedTerm);
        // An amount typed for a richer lender is cut to this lender's wallet.
        Step(g, "BKorVal.SelectLender", [&] {
            if (ParseMoney(Own("Text1").text) > choice->maximum) SetText((*this)["Text1"], Own("Label17").text);
        });
    }

    // Every change of the amount quotes the loan again; the amount corrects
    // itself to "0" when it is no number or cannot be quoted, and to the
    // maximum when it is above it.
    void QuoteAmount() {
        Control& box = (*this)["Text1"];
        try {
            const Money amount = ParseMoney(box.Text());
            const LoanQuote q = QuoteLoan(Line(), amount, Single("SelectedRate"), Term());
            // The total is shown even for an amount over the maximum. The nested Change from the
            // SetText below then quotes the maximum itself.
            Own("Label14").text = q.total;
            if (amount > ParseMoney(Own("Label17").text)) {
                SetText(box, Own("Label17").text);
                return;
            }
            Own("Label15").text = q.installment;
            Own("Label16").text = q.credited;
        } catch (const RuleError& e) {
            Skip(g, "BKorVal.QuoteAmount", e.what());
            // Resetting to "0" fires Change again. If that fails too, SetText finds the text
            // unchanged and stops.
            SetText(box, "0");
        }
    }

    void Sign() {
        if (Line() == 0) return;
        LoanContract c;
        c.line = Line();
        c.selectedTerm = Term();
        try {
            c.amount = ParseMoney(Own("Text1").text);
            // Amounts below 100 are refused without any message.
            if (c.amount < Money::Whole(100)) return;
            // The installment and credited amounts are read back from the labels, so they are
            // whatever QuoteAmount last showed.
            c.installment = ParseMoney(Own("Label15").text);
            c.credited = ParseMoney(Own("Label16").text);
        } catch (const RuleError& e) {
            Skip(g, "BKorVal.Sign", e.what());
            return;
        }
        // The window closes only when signing succeeds; otherwise it stays as it is.
        if (SignLoanContract(g, g.s.CurrentPlayer, c)) session.Close(Name());
    }

    void CancelContract() {
        // Setting "0" quotes again through Change. Then labels 12 to 17 (term, rate, total,
        // installment, credited, maximum) are emptied. Labels 10 and 11 are rewritten on the next
        // opening.
        SetText((*this)["Text1"], "0");
        for (int k = 12; k <= 17; ++k) Own("Label" + std::to_string(k)).text.clear();
        ShowContract(false);
    }

    // --- debt purchase ---

    void MarkDebtors(const std::array<bool, 4>& forSale) {
        // Index 0 of the array is unused; entries 1 to 3 colour cells Label2(1) to Label2(3).
        for (int i = 1; i <= 3; ++i) Own(Idx("Label2", i)).back = forSale[i] ? kDebtForSale : kNoDebt;
    }

    void ClearDebtQuote() {
        Own("Label4").text.clear();
        Own("Label5").text.clear();
        Own("Command2").enabled = false;
    }

    void SelectDebt(int i) {
        // The debtor is recorded even for a cell with no debt on sale; in that case the buy button
        // is switched off.
        SetWhole("SelectedDebtor", i);
        if (Own(Idx("Label2", i)).back == kDebtForSale) {
            try {
                const DebtQuote q = QuoteDebt(g, i);
                Own("Label4").text = FormatMoney(q.debt, TextForm::Grouped);
                Own("Label5").text = FormatMoney(q.price, TextForm::Grouped);
                Own("Command2").enabled = true;
                return;
            } catch (const RuleError& e) {
                // A failed quote falls through to clearing the quote fields.
                Skip(g, "BKorVal.SelectDebt", e.what());
            }
        }
        ClearDebtQuote();
    }

    void BuySelectedDebt() {
        Money debt, price;
        try {
            // The purchase uses the figures shown, taken from the last cell quoted.
            debt = ParseMoney(Own("Label4").text);
            price = ParseMoney(Own("Label5").text);
        } catch (const RuleError& e) {
            Skip(g, "BKorVal.BuySelectedDebt", e.what());
            return;
        }
        // A debt is bought from the player whose cell was pointed at.
        const int debtor = static_cast<int>(Whole("SelectedDebtor"));
        // 0 means no cell has been pointed at since the window was made.
        if (debtor == 0) return;
        if (!BuyDebt(g, g.s.CurrentPlayer, debtor, debt, price)) return;
        // After a purchase the cells are recoloured and the quote is cleared, so the old figures
        // are no longer offered.
        MarkDebtors(DebtsForSale(g, true));
        ClearDebtQuote();
    }

    // --- extra profit remittance ---

    // The remittance window takes the bank's place; the bank comes back as
    // it was left, its debt cells unchanged.
    void OpenRemittance() {
        if (!MayRemitExtra(g)) return;
        session.HideWhile(Name(), [this] { session.ShowModal("FRMLucRo"); });
    }

    // Non-owning pointers into the form's controls. Each Control is held by its own unique_ptr, so
    // these stay valid for the form's life.
    std::vector<Control*> panel_, covered_;
};

}  // namespace

// The class lives in an anonymous namespace, so this factory is the only way to make the window.
std::unique_ptr<Form> MakeBankWindow(Session& s) { return std::make_unique<BankWindow>(s); }

}  // namespace korval
