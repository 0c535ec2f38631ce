// frmAbout: who made the game, its terms and links; shown when a game ends.
#include "core/game.h"
#include "media/about.h"
#include "ui/forms/final_ranking.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// A link's text as shown on the box, and the target handed to the session when the link is
// clicked.
struct Link {
    const char* caption;
    const char* target;
};

const Link kLinks[3] = {
    {"www.tradorium.example", "https://www.tradorium.example/"},
    {"contato@tradorium.example", "mailto:contato@tradorium.example"},
    {"jogos.tradorium.example", "https://jogos.tradorium.example/"},
};

const char* const kMaker = "Equipe Tradorium";

class AboutBox : public Form {
public:
    explicit AboutBox(Session& s) : Form(s, "frmAbout") {
        f->text = "Sobre o KORVAL-III — " + std::string(kMaker);
        f->back = colors::ButtonFace;
        // The box is 5820 by 4620 twips. Further down, it is widened by the ranking's width when
        // the game has history.
        width = 5820;
        height = 4620;
        toolWindow = true;
        closable = true;
        Control& icon = Add(ControlKind::Image, "img1", 240, 240, 540, 540);
        icon.picture = "icon";
        Control& app = Label(*this, "lblApp", 1020, 240, 4560, 330,
                             AppVersionText(kVersionMajor, kVersionMinor, kVersionRevision));
        app.font.bold = true;
        app.font.size = 12;
        Label(*this, "Label1(0)", 1020, 630, 4560, 255, "Software criado e escrito por:");
        // White beneath, black above: the name reads on the grey box and the
        // white copy lights its edge.
        Control& shadow = Label(*this, "lblNome(0)", 1050, 930, 4560, 330, kMaker, colors::White, Align::Left, true);
        shadow.font = Font{"Verdana", 11.25, true, false};
        Control& name = Label(*this, "lblNome(1)", 1020, 900, 4560, 330, kMaker, colors::Black, Align::Left, true);
        name.font = Font{"Verdana", 11.25, true, false};
        Label(*this, "Label1(1)", 1020, 1290, 4560, 255, "|--- Edição 2003 ---|");
        Label(*this, "Label1(2)", 240, 1680, 900, 255, "Contato:");
        Label(*this, "Label1(3)", 240, 2040, 5340, 900,
              "Este jogo é gratuito: pode ser copiado, distribuído e jogado à vontade, sem custo algum, desde que "
              "não seja vendido nem alterado. É oferecido como está, sem garantias de qualquer espécie; jogue por "
              "sua conta e risco — o dinheiro do jogo não vale nada fora dele.");
        Label(*this, "Label1(4)", 240, 3000, 5340, 255, "Visite nosso site e conheça mais:");
        Label(*this, "Label1(5)", 240, 3570, 5340, 255, "Lá há outros softwares de minha autoria e muito mais =)");
        // One position per link, in the same order as kLinks. The second link sits on the row of
        // the "Contato:" caption, to its right.
        const int linkPos[3][2] = {{240, 3285}, {1140, 1680}, {240, 3855}};
        for (int i = 0; i < 3; ++i) {
            const std::string link = "lblWeb(" + std::to_string(i) + ")";
            Control& c = Label(*this, link, linkPos[i][0], linkPos[i][1], 3600, 255, kLinks[i].caption, colors::Blue);
            // The tag carries the target, which OpenLink reads back when the label is clicked.
            c.own.tag = kLinks[i].target;
            c.own.pointer = Pointer::Hand;
            // The underline stays until the pointer moves over the background or a Label1 caption,
            // or until the link is clicked.
            On(link, Event::MouseMove, [this, link](const EventArgs&) { (*this)[link].own.underline = true; });
            OnClick(link, [this, link] { OpenLink(link); });
        }
        Control& ok = Button(*this, "cmdOK", 4320, 4080, 1260, 375, "OK");
        // Both flags sit on one button, so Enter and Escape both press OK. With no closeControl
        // named, the window's close button also clicks it.
        ok.isDefault = true;
        ok.isCancel = true;
        // Shown when a game ends: its final ranking and fortunes, to the right.
        if (!g.s.History.empty()) {
            width += kFinalRankingWidth;
            // The ranking starts at the box's former right edge, 5820, leaving 240 twips above and
            // below.
            AddFinalRanking(*this, 5820, 240, height - 480);
        }

        onLoad = [this] { CentreOnScreen(); };
        // Each activation of the box turns the session's busy pointer off.
        onActivate = [this] { session.SetBusyPointer(false); };
        onMouseMove = [this] { ClearUnderlines(); };
        // k covers the six captions Label1(0) to Label1(5), so crossing any of them clears the
        // link underlines.
        for (int k = 0; k <= 5; ++k)
            On("Label1(" + std::to_string(k) + ")", Event::MouseMove, [this](const EventArgs&) { ClearUnderlines(); });
        OnClick("cmdOK", [this] { session.Close(Name()); });
    }

private:
    void ClearUnderlines() {
        for (int i = 0; i < 3; ++i) (*this)["lblWeb(" + std::to_string(i) + ")"].own.underline = false;
    }

    void OpenLink(const std::string& link) {
        // A raised error is shown with its text and number. Otherwise a code of 32 or less counts
        // as a failure and is shown by its number. Either way, the underlines are cleared
        // afterwards.
        const LinkResult r = session.OpenLink((*this)[link].own.tag);
        if (r.raised)
            session.MsgBox(Icon::Critical, Buttons::Ok, "Web Access",
                           r.error + " (" + std::to_string(r.errorNumber) + ")");
        else if (r.code <= 32)
            session.MsgBox(Icon::Critical, Buttons::Ok, "Web Access",
                           "Unable to open document (" + std::to_string(r.code) + ")");
        ClearUnderlines();
    }
};

}  // namespace

// The class lives in an anonymous namespace, so this factory is the only way to make the box.
std::unique_ptr<Form> MakeAboutBox(Session& s) { return std::make_unique<AboutBox>(s); }

}  // namespace korval
