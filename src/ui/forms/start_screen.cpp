// FIniCiaL: the start screen, where one to three players type their names.
#include "ui/forms/forms.h"

#include "core/board_flags.h"
#include "core/game.h"
#include "core/levels.h"
#include "turn/new_game.h"
#include "ui/session.h"

namespace korval {

namespace {

const char* const kStartTitle = "KORVAL-III \"Seu fracasso é nosso sucesso !\" ";
const char* const kNoNames =
    "Não é possível realizar o jogo se os jogadores não puserem seus nomes ( ou apelidos ) primeiro!";
const char* const kHelpMissingTitle = "Korval-III \"Lucramos com seu fracasso !\" ";
const char* const kHelpMissing = "O arquivo de ajuda para rápido começo não foi encontrado ou está danificado.";
const char* const kMusic = "Calc1.Z";

// A seat given to the computer plays in a personality (1 Cauteloso, 2
// Arrojado) and proposes its name until a player types another.
const char* const kProposedNames[3] = {"", "Cauteloso", "Arrojado"};
// Each personality's hint and the colour of its check mark.
const char* const kSeatHints[3] = {"Computador: não. Clique para o computador jogar neste lugar.",
                                   "Computador: Cauteloso", "Computador: Arrojado"};
constexpr Color kSeatMarks[3] = {colors::Black, 0x006000, 0xC00000};
const char* const kShortName = "use 4 letras ou mais";

// The name of a difficulty level, as the start screen shows it.
const char* LevelName(int code) {
    switch (code) {
        case kAprendiz: return "Aprendiz";
        case kFacil: return "Fácil";
        case kMedio: return "Médio";
        case kDificil: return "Difícil";
        case kMestre: return "Mestre";
        case kMestreDosMestres: return "Mestre dos Mestres";
        case kSupremo: return "Supremo";
        case kSuperfacil: return "Superfácil";
        default: return "?";
    }
}

// Characters, not bytes: names may carry accents.
std::size_t Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

class StartScreen : public Form {
public:
    explicit StartScreen(Session& s) : Form(s, "FIniCiaL") {
        f->text = "KORVAL-III";
        f->back = colors::DarkRed;
        width = 7455;
        height = 5760;
        picture = "start";
        titleBar = false;

        Label(*this, "Label4(1)", 420, 1560, 6615, 900,
              "Domine o Mercado de Investimentos antes de seus oponentes angariando o máximo de lucro possível nas "
              "demais opções de investimentos e se safe das terríveis remessas de lucro exigidas por seus "
              "financiadores.",
              0xFFFFC0, Align::Center, true);
        Label(*this, "Label2", 420, 2580, 5400, 255, "Marque o número de participantes digitando seus nomes:",
              colors::White, Align::Left, true);
        const Color boxColors[4] = {0, colors::PaleYellow, colors::PaleGreen, colors::PaleCyan};
        for (int i = 1; i <= 3; ++i) {
            Control& box = Add(ControlKind::TextBox, Box(i), 720, 2550 + 430 * i, 3615, 345);
            box.maxLength = 20;
            box.font.bold = true;
            box.font.size = 9.75;
            box.own.back = boxColors[i];
            On(Box(i), Event::Click, [this](const EventArgs&) { CountPlayers(); });
            On(Box(i), Event::LostFocus, [this](const EventArgs&) { CountPlayers(); });
            // The count follows the names as they are typed.
            On(Box(i), Event::Change, [this](const EventArgs&) { ShowCount(); });
            // "Computador": in the narrow gap between the name and the count.
            Control& computer = Add(ControlKind::CheckBox, Check(i), 4365, 2550 + 430 * i + 75, 195, 195);
            computer.own.back = colors::DarkRed;
            computer.own.fore = kSeatMarks[0];
            computer.toolTip = kSeatHints[0];
            OnClick(Check(i), [this, i] { ToggleComputer(i); });
        }
        Label(*this, "Label5", 3135, 4200, 1590, 225, "Computador", colors::White, Align::Right, true).font.size = 7.5;
        Control& count = Label(*this, "Label3", 4560, 3030, 930, 870, "0", colors::White, Align::Center, true);
        count.font.size = 24;
        count.font.bold = true;
        Control& level = Label(*this, "Label1", 5580, 3240, 1560, 330, "Nível de dificuldade", colors::White,
                               Align::Center, false);
        level.own.back = colors::Grey;
        level.own.pointer = Pointer::Hand;
        level.font.bold = true;
        Label(*this, "Label6", 5580, 3615, 1560, 225, "", colors::White, Align::Center, true).font.size = 7.5;
        // Said while typing: a second or third name of three letters keeps
        // that player out.
        Label(*this, "Label7", 420, 4200, 3300, 225, "", 0xFFFFC0, Align::Left, true).font.size = 7.5;
        Control& play = Add(ControlKind::Button, "Command1", 2400, 4440, 2655, 495, "JOGAR KORVAL-III");
        play.font.bold = true;
        play.font.size = 9.75;
        play.isDefault = true;  // Enter in a name box starts the game
        // Under the play button: the way into a game with people elsewhere.
        Control& network = Label(*this, "Label8", 2400, 5010, 2655, 255, "Jogar em rede...", 0xFFFFC0,
                                 Align::Center, true);
        network.own.pointer = Pointer::Hand;
        network.toolTip = "Hospede um jogo para amigos em outros aparelhos, ou entre no jogo de alguém.";
        Label(*this, "Label4(0)", 300, 5430, 5600, 240, "Um jogo da equipe Tradorium — Edição 2003",
              0xC0C0C0, Align::Left, true);
        Control& help = Add(ControlKind::Image, "Image1", 6660, 4440, 480, 480);
        help.picture = "help";
        help.own.pointer = Pointer::Hand;
        Control& exit = Add(ControlKind::Image, "Image2", 6660, 5040, 480, 480);
        exit.picture = "exit";
        exit.own.pointer = Pointer::Hand;

        onLoad = [this] {
            CentreOnScreen(240);
            g.s.DifficultyLevel = 35;
            session.StartTrack(kMusic);
        };
        onRefresh = [this] { (*this)["Label6"].own.text = std::string("Nível: ") + LevelName(g.s.DifficultyLevel); };
        OnClick("Command1", [this] { StartGame(); });
        OnClick("Label1", [this] { session.ShowModal("FNiVeL"); });
        OnClick("Label8", [this] { session.renderer.OpenNetworkPlay(); });
        OnClick("Image1", [this] {
            if (!session.OpenHelp("Korval3.hlp"))
                session.MsgBox(Icon::Exclamation, Buttons::Ok, kHelpMissingTitle, kHelpMissing);
        });
        OnClick("Image2", [this] {
            session.StopTrack(kMusic);
            session.EndProgram();
        });
    }

private:
    static std::string Box(int i) { return "Text1(" + std::to_string(i) + ")"; }
    static std::string Check(int i) { return "Check1(" + std::to_string(i) + ")"; }
    std::string& Text(int i) { return (*this)[Box(i)].own.text; }
    Field& Mark(int i) { return (*this)[Check(i)].own; }
    // The seat's personality when the computer plays it, else 0; the
    // check box's tag keeps it.
    std::uint8_t Computer(int i) { return Mark(i).value && Mark(i).tag == "2" ? 2 : Mark(i).value ? 1 : 0; }

    // Each click moves the seat on: a person, the computer as Cauteloso, the
    // computer as Arrojado, a person again. A computer seat proposes its
    // personality's name; a name the players typed stays.
    void ToggleComputer(int i) {
        Field& mark = Mark(i);
        const std::uint8_t before = Computer(i);
        const std::uint8_t after = static_cast<std::uint8_t>((before + 1) % 3);
        mark.value = after ? 1 : 0;
        mark.tag = std::to_string(after);
        ShowSeat(i);
        const std::string was = kProposedNames[before];
        const bool proposal = Length(Text(i)) < 3 || Text(i) == was || Text(i) == Numbered(was, i);
        if (proposal) Text(i) = Proposed(i, after);
        ShowCount();
    }

    // The check box tells which personality plays the seat.
    void ShowSeat(int i) {
        Control& box = (*this)[Check(i)];
        box.own.fore = kSeatMarks[Computer(i)];
        box.toolTip = kSeatHints[Computer(i)];
    }

    // The name box `i` proposes for a personality: its name, with the seat's
    // number when another box holds that name already (two Cauteloso seats
    // must tell apart).
    std::string Proposed(int i, std::uint8_t kind) {
        const std::string name = kProposedNames[kind];
        for (int j = 1; j <= 3; ++j)
            if (j != i && !name.empty() && Text(j) == name) return Numbered(name, i);
        return name;
    }
    static std::string Numbered(const std::string& name, int i) { return name + " " + std::to_string(i); }

    // A name moving up to another box takes its "Computador" mark along.
    void MoveSeat(int to, int from) {
        Text(to) = Text(from);
        Mark(to).value = Mark(from).value;
        Mark(to).tag = Mark(from).tag;
        ShowSeat(to);
    }
    void ClearSeat(int i) {
        Text(i).clear();
        Mark(i).value = 0;
        ShowSeat(i);
    }

    // The rule of the count: names of four letters or more from the first
    // box on, with the boxes after them empty or nearly (under three
    // letters). A name of exactly three letters meets no case: 0, and the
    // count keeps its last value.
    int CountedNames() {
        auto len = [this](int i) { return Length(Text(i)); };
        if (len(1) > 3 && len(2) < 3 && len(3) < 3) return 1;
        if (len(1) > 3 && len(2) > 3 && len(3) < 3) return 2;
        if (len(1) > 3 && len(2) > 3 && len(3) > 3) return 3;
        return 0;
    }

    // The count and the warning beside the names, as the boxes stand.
    void ShowCount() {
        if (const int n = CountedNames()) (*this)["Label3"].own.text = std::to_string(n);
        std::string shortNames;
        for (int i = 2; i <= 3; ++i)
            if (Length(Text(i)) == 3) shortNames += shortNames.empty() ? std::to_string(i) : " e " + std::to_string(i);
        std::string& warning = (*this)["Label7"].own.text;
        if (shortNames.empty())
            warning.clear();
        else if (shortNames.size() == 1)
            warning = "Nome " + shortNames + " curto: " + kShortName;
        else
            warning = "Nomes " + shortNames + " curtos: " + kShortName;
    }

    // A click in a box or leaving it counts, clears the nearly empty boxes
    // behind the counted names and moves the names below an empty box up.
    void CountPlayers() {
        auto len = [this](int i) { return Length(Text(i)); };
        const int counted = CountedNames();
        if (counted == 1) {
            ClearSeat(2);
            ClearSeat(3);
        }
        if (counted == 2) ClearSeat(3);
        if (len(1) < 3 && len(2) > 3) {
            MoveSeat(1, 2);
            MoveSeat(2, 3);
            ClearSeat(3);
        }
        if (len(2) < 3 && len(3) > 3) {
            MoveSeat(2, 3);
            ClearSeat(3);
        }
        ShowCount();
    }

    void StartGame() {
        GameState& s = g.s;
        if (Length(Text(1)) <= 2) {
            session.MsgBox(Icon::Information, Buttons::Ok, kStartTitle, kNoNames);
            focus = Box(1);
            return;
        }
        session.SetBusyPointer(true);
        CountPlayers();
        Step(g, "FIniCiaL.StartGame", [&] { s.PlayerCount = ToByte(ReadCount((*this)["Label3"].own)); });
        s.PlayerNames[1] = Name21(Text(1));
        // The player button's tag names a seat's computer personality ("1"
        // Cauteloso, "2" Arrojado; empty for a person).
        if (Computer(1)) s.ComputerSeat[1].SetText(std::to_string(Computer(1)));
        for (int p = 2; p <= 3; ++p) {
            if (Length(Text(p)) >= 4) {
                s.PlayerNames[p] = Name21(Text(p));
                AddToGame(s, p);
                if (Computer(p)) s.ComputerSeat[p].SetText(std::to_string(Computer(p)));
            }
        }
        session.StopTrack(kMusic);
        session.Show("Form1");
        StartNewGame(g);
        session.SetBusyPointer(false);
        session.Close(Name());
    }
};

}  // namespace

std::unique_ptr<Form> MakeStartScreen(Session& s) { return std::make_unique<StartScreen>(s); }

}  // namespace korval
