// FRMLucRo: the extra profit remittance to ZOD, opened from the bank's icon.
// The bank window stays hidden while it is open and comes back when it
// closes, whichever way it closes.
#include "bank/profit_remittance.h"
#include "core/game.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

class RemittanceDialog : public Form {
public:
    explicit RemittanceDialog(Session& s) : Form(s, "FRMLucRo") {
        f->back = colors::White;
        width = 4320;
        height = 2025;
        for (int k = 0; k < 2; ++k) {
            Control& edge = Add(ControlKind::Line, "Line" + std::to_string(k + 1), 0, k == 0 ? 15 : 2010, 4320, 0);
            edge.own.fore = colors::Red;
            edge.lineWidth = 2;
        }
        Control& icon = Add(ControlKind::Image, "Image1", 120, 90, 480, 480);
        icon.picture = "remittance";
        Label(*this, "Label1", 720, 210, 3480, 255, "EFETUAR REMESSA DE LUCRO À ZOD").font.bold = true;
        Label(*this, "Label2", 120, 630, 4080, 435,
              "AVISO: a remessa será efetuada por todos os competidores presentes no jogo automaticamente !",
              colors::Red);
        Label(*this, "Label3", 120, 1185, 720, 255, "Quantia:").font.bold = true;
        Control& amount = Add(ControlKind::TextBox, "Text1", 840, 1125, 1680, 360);
        amount.own.back = colors::PaleGreen;
        amount.font.size = 12;
        amount.font.bold = true;
        amount.align = Align::Right;
        amount.maxLength = 9;
        Button(*this, "Command1", 2640, 1125, 780, 360, "Remeter").font.bold = true;
        Button(*this, "Command2", 3480, 1125, 720, 360, "Cancel").isCancel = true;
        Label(*this, "Label4", 120, 1545, 4080, 420,
              "Lembre-se que o jogador que estiver remetendo os lucros pagará uma taxa de $ 4.500,00 korvals por isso.",
              colors::Green);

        onLoad = [this] {
            // The bank window's corner is 1560 twips below and 300 right of
            // the board's; this window sits 1410 below and 2010 right of it.
            PlaceFromBoard(1560 + 1410, 300 + 2010);
            SetText(Amount(), FormatMoney(kProposedRemittance, TextForm::Grouped));
            focus = "Text1";
        };
        On("Text1", Event::Change, [this](const EventArgs&) { SetText(Amount(), KeepRemittanceInRange(Amount().Text())); });
        OnClick("Command1", [this] {
            MakeExtraRemittance(g, Amount().Text());
            session.Close(Name());
        });
        OnClick("Command2", [this] { session.Close(Name()); });
    }

private:
    Control& Amount() { return (*this)["Text1"]; }
};

}  // namespace

std::unique_ptr<Form> MakeRemittanceDialog(Session& s) { return std::make_unique<RemittanceDialog>(s); }

}  // namespace korval
