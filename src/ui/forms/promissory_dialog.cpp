// NTProM: issuing a promissory note. The amount is typed in whole korvals
// with the digit keys and never exceeds what the player's titles cover.
#include "core/game.h"
#include "markets/commodities/promissory_notes.h"
#include "ui/forms/digit_keys.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// Paper background, red title and the grey note on the maximum.
constexpr Color kPaper = 0xDEDECD;
constexpr Color kDarkRed = 0x800000;
constexpr Color kGreyText = 0x808080;

// Note entry. Keys edit the declared value NoteAmount through TypeNoteAmount, capped each time by
// PromissoryNoteLimit for the current player, and Label2 shows the result; Issue reads the amount
// back from Label2.
class PromissoryNote : public Form {
public:
    explicit PromissoryNote(Session& s) : Form(s, "NTProM") {
        f->back = kPaper;
        width = 5040;
        height = 2805;
        // Lets onKeyDown receive the digit keys whichever control has focus.
        keyPreview = true;
        Label(*this, "Label1(0)", 120, 120, 4800, 255, "LANÇAMENTO DE NOTA PROMISSÓRIA DE CRÉDITO", kDarkRed,
              Align::Center)
            .font.bold = true;
        // The line's colour is set for the current player on each load.
        Add(ControlKind::Line, "Line1", 120, 435, 4800, 0).lineWidth = 4;
        Label(*this, "Label1(1)", 120, 540, 4800, 255, "Vencimento da nota em um pregão.", colors::Black, Align::Center);
        Label(*this, "Label1(3)", 600, 900, 840, 255, "Emitente:");
        Label(*this, "Label3", 1500, 900, 3000, 255, "", colors::Blue).font.bold = true;
        Label(*this, "Label1(2)", 600, 1305, 840, 255, "Valor:").font.bold = true;
        Control& amount = Label(*this, "Label2", 1500, 1260, 1800, 315, "0,00", kDarkRed, Align::Right);
        amount.own.back = colors::ButtonFace;
        amount.border = true;
        amount.font.bold = true;
        Button(*this, "Command2", 1080, 1740, 1320, 375, "Lançar").font.bold = true;
        Control& cancel = Button(*this, "Command1", 2640, 1740, 1320, 375, "Cancel");
        cancel.font.bold = true;
        cancel.isCancel = true;
        Label(*this, "Label1(4)", 120, 2235, 4800, 435,
              "O valor máximo possível para a nota equivale à quantia que você tiver investida em TBKs.", kGreyText,
              Align::Center);

        // The note being typed.
        Declare("NoteAmount", Money(), Money(), Money::FromRaw(INT64_MAX));
        onLoad = [this] {
            PlaceFromBoard(3940, 2220);
            const int p = g.s.CurrentPlayer;
            // Each load starts the note again from zero, so an amount typed in an earlier opening
            // does not carry over.
            SetAmount("NoteAmount", Money());
            (*this)["Label3"].own.text = Name21(g.s.PlayerNames[p]);
            (*this)["Line1"].own.fore = PlayerColor(p);
        };
        onKeyDown = [this](int key) { Type(key); };
        OnClick("Command2", [this] { Issue(); });
        OnClick("Command1", [this] { session.Close(Name()); });
    }

private:
    void Type(int key) {
        // A clear key zeroes the amount first; the key then still goes through TypeNoteAmount, and
        // Label2 is rewritten from the result.
        if (IsClearKey(key)) SetAmount("NoteAmount", Money());
        Step(g, "NTProM.Type", [&] {
            // The limit is read afresh for every key, so it follows the player's current titles.
            SetAmount("NoteAmount",
                      TypeNoteAmount(Amount("NoteAmount"), DigitOfKey(key), PromissoryNoteLimit(g, g.s.CurrentPlayer)));
            Write((*this)["Label2"].own, Amount("NoteAmount"), TextForm::Grouped);
        });
    }

    void Issue() {
        // The note is issued for the text shown in Label2, parsed back to money.
        Step(g, "NTProM.Issue", [&] { IssuePromissoryNote(g, g.s.CurrentPlayer, ReadMoney((*this)["Label2"].own)); });
        // Closes after the issue step, whatever it did.
        session.Close(Name());
    }
};

}  // namespace

std::unique_ptr<Form> MakePromissoryNote(Session& s) { return std::make_unique<PromissoryNote>(s); }

}  // namespace korval
