// FViToRia: the victory screen, with its music and a looping animation.
#include "core/game.h"
#include "ui/forms/final_ranking.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// code is matched against the last character of the screen's tag, text goes into Label6, and music
// names the track started on activation and stopped by Ok.
struct VictoryKind {
    char code;
    const char* text;
    const char* music;
};

// Three kinds, coded '1' to '3'.
const VictoryKind kKinds[] = {
    {'1',
     "Somente as pessoas dotadas de bom tino financeiro são capazes de dominar o Mercado de Investimentos.\n"
     "Aproveite seu talento e o explore no seu dia-a-dia.\n"
     "Com certeza você terá grandes êxitos em seus empreendimentos.",
     "Calc2.Z"},
    {'2',
     "Como é saborosa a vitória quando obtida com o fracasso dos demais concorrentes.\n"
     "Mas lembre-se que o erro existe para que aprendamos ! \n"
     "Tome cuidado para evitar que aqueles que fracassaram hoje possam vir a sobrepujá-lo amanhã !",
     "Calc3.Z"},
    {'3',
     "No KORVAL-III vence sempre o mais esperto e atento e esse, agora, foi você.\n"
     "Você cumpriu seu objetivo e superou seus demais concorrentes no domínio do Mercado de Investimentos.\n"
     "Parabéns, é assim que se faz !",
     "Calc4.Z"},
};

// The kind of victory a screen's tag names in its last character.
const VictoryKind* KindOf(const std::string& tag) {
    // An empty tag gets a blank code, which no kind has, so the result is null.
    const char code = tag.empty() ? ' ' : tag.back();
    for (const VictoryKind& k : kKinds)
        if (k.code == code) return &k;
    return nullptr;
}

// The tag holds the winner's name followed by one kind character; both activation and Ok read it
// from f->tag.
class VictoryScreen : public Form {
public:
    explicit VictoryScreen(Session& s) : Form(s, "FViToRia") {
        f->back = colors::Black;
        // Copied once, at construction.
        f->tag = g.s.VictoryTag;
        width = 6690;
        height = 5835;
        titleBar = false;
        Control& title = Label(*this, "Label1", 240, 120, 6210, 600, "PARABÉNS, VOCÊ VENCEU !", 0xFFFF00, Align::Center, true);
        title.font.size = 20;
        title.font.bold = true;
        Control& name = Label(*this, "Label2", 240, 750, 6210, 420, "KORVAL-III", 0x00FF00, Align::Center, true);
        name.font = Font{"Times New Roman", 14, true, false};
        Control& movie = Add(ControlKind::PictureBox, "Picture1", 2145, 1230, 2400, 1800);
        movie.picture = "victory";
        // Sixteen cells, matching the frame numbers 0 to 15 that the timer cycles through.
        movie.cells = 16;
        Label(*this, "Label3", 240, 3120, 6210, 630,
              "Bem vindo ao clube dos Super-Corretores da Bolsa de Valores KORVAL, com o seu talento especial juntos "
              "poderíamos dominar o Mundo dos Negócios.",
              colors::White, Align::Center, true);
        Label(*this, "Label4", 240, 3780, 6210, 255, "Pense nisso, super-corretor.", colors::White, Align::Center, true)
            .font.italic = true;
        Control& verdict = Label(*this, "Label6", 240, 4110, 6210, 1050, "", colors::Red, Align::Center, true);
        verdict.font.bold = true;
        Label(*this, "Label5", 240, 5400, 4500, 255, "Um jogo da equipe Tradorium — Edição 2003", 0xC0C0C0, Align::Left,
              true);
        Button(*this, "Command1", 5040, 5235, 1410, 435, "&Ok").isDefault = true;
        // The final ranking and the fortunes of the whole game, to the right.
        if (!g.s.History.empty()) {
            width += kFinalRankingWidth;
            AddFinalRanking(*this, 6690, 120, height - 240);
        }
        Control& timer = Add(ControlKind::Timer, "Timer1", 0, 0, 0, 0);
        timer.interval = 100;
        timer.own.enabled = true;

        onLoad = [this] { CentreOnScreen(240); };
        onActivate = [this] { Activate(); };
        // The cell shown is the frame: the animation runs on from it.
        On("Timer1", Event::Timer, [this](const EventArgs&) {
            int& frame = (*this)["Picture1"].own.picture;
            // Frames advance from 0 to 15 and 15 wraps to 0; any value outside that range also
            // restarts at 0.
            frame = frame >= 0 && frame < 15 ? frame + 1 : 0;
        });
        // Ok stops the track of the tag's kind, or passes an empty name when no kind matches, then
        // closes Form1 and ends the program.
        OnClick("Command1", [this] {
            const VictoryKind* k = KindOf(f->tag);
            session.StopTrack(k ? k->music : "");
            session.Close("Form1");
            session.EndProgram();
        });
    }

private:
    // Runs on every activation, so the name and the verdict are filled again from the tag each
    // time.
    void Activate() {
        const std::string& tag = f->tag;
        // The name, cut to 20 characters (not bytes: names may carry accents).
        std::string name;
        int chars = 0;
        // The last byte, the kind code, is never copied. A tag of one byte or none gives an empty
        // name, and the size check keeps size() - 1 from wrapping.
        for (std::size_t i = 0; i < tag.size() && tag.size() > 1 && i < tag.size() - 1; ++i) {
            const unsigned char c = static_cast<unsigned char>(tag[i]);
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "é"
            // counts as one character; the 21st lead byte stops the copy.
            if ((c & 0xC0) != 0x80 && ++chars > 20) break;
            name.push_back(tag[i]);
        }
        (*this)["Label2"].own.text = name;
        session.SetBusyPointer(false);
        // An unknown kind leaves the verdict empty and plays no music.
        if (const VictoryKind* k = KindOf(tag)) {
            (*this)["Label6"].own.text = k->text;
            session.StartTrack(k->music);
        }
    }
};

}  // namespace

std::unique_ptr<Form> MakeVictoryScreen(Session& s) { return std::make_unique<VictoryScreen>(s); }

}  // namespace korval
