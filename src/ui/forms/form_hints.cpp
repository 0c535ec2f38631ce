// The hints of every window: what a button does and, where a button stays
// disabled until something is done, what that is. The board has its own
// file of hints; the other windows' are here, by window.
#include <string>

#include "core/game.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "media/cues.h"
#include "ui/forms/forms.h"
#include "ui/session.h"

namespace korval {

namespace {

// One tooltip: the form's name, the control's name within that form, and the hint text.
// AddFormHints matches entries by exact form name.
struct Hint {
    const char* form;
    const char* control;
    const char* text;
};

// Several entries can name the same form, one per control; each is applied to every form whose
// Name() equals its form field.
constexpr Hint kHints[] = {
    {"FIniCiaL", "Label1", "Escolher o nível de dificuldade (Médio, se nada for escolhido)."},
    {"FIniCiaL", "Command1", "Começar a partida com os jogadores que têm nome."},
    {"FIniCiaL", "Image1", "Ajuda: abre o manual do jogo (F1 em qualquer janela)."},
    {"FIniCiaL", "Image2", "Sair do programa."},
    {"FNiVeL", "Image1", "Clique no nome de um nível para escolhê-lo."},

    {"OPCompRa", "Text1", "Quantos lotes comprar: no máximo os livres e o que a carteira paga."},
    {"OPCompRa", "Command2", "Comprar os lotes pelo total mostrado."},
    {"OpVenDa", "HScroll1", "Arraste para escolher quantos lotes vender."},
    {"OpVenDa", "Command2", "Vender os lotes escolhidos. Mais de 800 de uma vez: só 500 são vendidos."},
    {"Form2", "Combo1", "Quantas cotas comprar (no máximo as livres)."},
    {"Form2", "Combo2", "Quantas cotas vender (no máximo as suas)."},
    {"Form2", "Command2", "Comprar as cotas escolhidas. Liga quando se escolhe uma quantidade acima de 0."},
    {"Form2", "Command3", "Vender as cotas escolhidas. Liga quando se escolhe uma quantidade acima de 0."},

    {"FFunCaP", "Text1", "Quanto aplicar ou resgatar, em milhares de korvals (100 = 100.000)."},
    {"FFunCaP", "Command2",
     "Aplicar no FUNCAP. Liga quando o jogador escolhido tem mais de 1.000 korvals na carteira."},
    {"FFunCaP", "Command1", "Resgatar do FUNCAP. Liga quando o jogador escolhido tem participação."},
    {"InVesTiR", "Text1", "Quanto investir: no máximo a carteira do dono da linha."},
    {"ResGataR", "Text1", "Quanto resgatar: no máximo o que está aplicado."},

    {"FOuRo", "Command1", "Comprar os gramas digitados (só as teclas de número)."},
    {"FDoLar", "Command1", "Converter em dólares os korvals digitados (só as teclas de número)."},
    {"FTBkS", "Text1", "Quantos TBKs comprar: no máximo o que a carteira paga."},
    {"FTBkS", "Command1", "Comprar os TBKs pelo custo mostrado."},
    {"FMerCaD", "Command4", "Fechar a mesa de mercadorias."},
    {"NTProM", "Command2",
     "Lançar a nota: o valor entra na carteira agora e sai no próximo pregão, com 148,54 de taxa."},

    {"BKorVal", "Command3", "CredInvest: até 20.000; metade em dinheiro, metade em TBKs bloqueados até o fim."},
    {"BKorVal", "Command5", "SecurCredit: até 5 vezes a carteira (máximo 38.000); 80 % em dinheiro, 20 prestações "
                           "depois de 10 pregões."},
    {"BKorVal", "Command7", "Empréstimo entre jogadores: o dinheiro sai da carteira de outro jogador e volta a ele "
                           "no fim do prazo."},
    {"BKorVal", "Command6", "CreDinheiro: até 10.000, pago em prestações a partir do próximo pregão."},
    {"BKorVal", "Command4", "HotMoney: 2.500 fixos, pagos de uma vez no fim do prazo."},
    {"BKorVal", "Command8", "Abrir o contrato. Escolha antes uma linha e uma opção de pagamento."},
    {"BKorVal", "Command1", "Sair do banco."},
    {"BKorVal", "Command2",
     "Comprar a dívida escolhida: 48 % dela mais 3.890,87; paga em TBKs. Passe o ponteiro sobre uma casa acesa."},
    {"BKorVal", "Image2", "Remessa extra de lucro à ZOD (a partir do pregão 80)."},
    {"BKorVal", "Command9", "Assinar o contrato (mínimo de 100 korvals)."},
    {"BKorVal", "Command11", "Escolher este jogador como credor (ele precisa de mais de 100 korvals)."},
    {"BKorVal", "Command12", "Escolher este jogador como credor (ele precisa de mais de 100 korvals)."},
    {"FRMLucRo", "Text1", "Quantia que cada jogador em jogo paga: de 5.000 a 300.000."},
    {"FRMLucRo", "Command1", "Remeter: todos pagam a quantia e quem remete paga mais 4.500."},
    {"FTCreDiT", "Command1", "Comprar os títulos digitados em cada linha (0 = nada)."},
    {"FDebenTuRe", "Command1", "Comprar as debêntures digitadas em cada linha."},
    {"FDebenTuRe", "Command2", "Desistir da oferta para todos os jogadores."},
    {"FAPoliCe", "Command2", "Escolher a apólice Prata (3.200). Desligada com menos de 3.200 na carteira."},
    {"FAPoliCe", "Command1", "Escolher a apólice Ouro (7.800). Desligada com menos de 3.200 na carteira."},
    {"FAPoliCe", "Command3", "Comprar a apólice escolhida. Liga ao escolher Prata, ou Ouro com 7.800 na carteira."},
};

// Hints of a row per player: '%' stands for the player's number.
constexpr Hint kPlayerRowHints[] = {
    {"FIniCiaL", "Text1(%)", "Nome do jogador %: pelo menos quatro letras (três para o jogador 1); vazio, o lugar "
                             "fica de fora."},
    {"BKorVal", "Label2(%)", "Dívida do jogador %: acesa quando está à venda. Passe o ponteiro para ver o preço."},
    {"BKorVal", "Label7(%)", "Opção de pagamento: passe o ponteiro para escolhê-la."},
    {"FTCreDiT", "Text%", "Quanto o jogador % compra, até 85.000 e até a carteira. Desligada para quem está fora do "
                         "jogo, sem dinheiro ou já comprou nesta oferta."},
    {"FDebenTuRe", "Text%", "Quantas debêntures o jogador % compra. Desligada se a carteira não paga uma."},
};

// Replaces every '%' with the digit for p, so "Text%" with p = 2 gives "Text2". Only p from 0 to 9
// yields a digit character.
std::string ForPlayer(const char* pattern, int p) {
    std::string text = pattern;
    // The next search starts just past the character replaced.
    for (auto at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) text[at] = char('0' + p);
    return text;
}

// The goods desk's sell buttons say why they stay off.
void RefreshGoodsDeskHints(Form& desk, const Game& g) {
    // Index 0 is unused so that what[i] lines up with Command i: 1 is gold, 2 dollars, 3 TBKs.
    const char* what[4] = {"", "todo o ouro", "todos os dólares", "todos os TBKs"};
    for (int i = 1; i <= 3; ++i) {
        Control& button = desk["Command" + std::to_string(i)];
        std::string text = std::string("Vender ") + what[i] + " pelo preço de hoje, sem taxa.";
        // Only a disabled button gets a second line, after a newline, saying why it is off.
        if (!button.f->enabled) {
            // On the TBK row, pending promissory notes while TBKs are held are named as the
            // reason. Any other disabled case reads as nothing to sell.
            const bool notes = i == 3 && NotesPending(g.s, g.s.CurrentPlayer) &&
                               g.s.TbkHoldings[g.s.CurrentPlayer] > 0;
            text += notes ? "\nCom promissórias pendentes não se vendem TBKs." : "\nNada a vender.";
        }
        button.toolTip = text;
    }
}

}  // namespace

void AddFormHints(Form& form) {
    // Each matching entry sets the tooltip of the control it names on this form.
    for (const Hint& h : kHints)
        if (form.Name() == h.form) form[h.control].toolTip = h.text;
    for (const Hint& h : kPlayerRowHints)
        if (form.Name() == h.form)
            for (int p = 1; p <= 3; ++p) form[ForPlayer(h.control, p)].toolTip = ForPlayer(h.text, p);
    if (form.Name() == "Form1") {
        SetBoardHints(form);
        // The lambda holds the form by reference, so it must not be called after the form is gone.
        // It recomputes the board's refusal hints from the game state.
        form.onHints = [&form] { RefreshBoardHints(form, form.g); };
        // Run once here so the hints are current before the board is first shown.
        form.onHints();
        // A click the rules refuse without a word (no message box, no
        // window, no sound) is told by a short cue; the hint's second line
        // says why.
        for (const auto& c : form.Controls()) {
            if (!c->Has(Event::Click)) continue;
            // Only controls that already have a click handler are wrapped; the rest keep no
            // handler.
            Handler& click = c->on[static_cast<std::size_t>(Event::Click)];
            // The old handler is copied into inner before click is overwritten, so the wrapper
            // calls the original and not itself.
            click = [&form, control = c.get(), inner = click](const EventArgs& args) {
                // Hints are refreshed before the refusal test, so the newline check reads the
                // current state rather than what was last shown.
                form.onHints();
                // A second tooltip line marks a click the rules will refuse.
                const bool refused = control->toolTip.find('\n') != std::string::npos;
                const std::uint64_t before = form.session.Answered();
                inner(args);
                // The cue plays only when three things hold: the hint foretold a refusal, the
                // original handler left the session's Answered count unchanged, and the session
                // has not ended.
                if (refused && form.session.Answered() == before && !form.session.Ended())
                    form.session.PlayCue(kRefusedCue);
            };
        }
    } else if (form.Name() == "FMerCaD") {
        // The goods desk's sell hints are only installed as onHints here; unlike the board's, they
        // are not computed at once.
        form.onHints = [&form] { RefreshGoodsDeskHints(form, form.g); };
    }
}

}  // namespace korval
