// The board's hints: every control a player can act on and every cell of
// numbers says what it is, and a click the rules would refuse silently says why.
#include <gtest/gtest.h>

#include "script_run.h"

namespace korval {
namespace {

using testing::RunScriptText;

// A started two-player game, with its board open.
class BoardHintsTest : public ::testing::Test {
protected:
    std::istringstream script{std::string(testing::kTwoPlayerStart)};
    std::ostringstream out;
    ScriptDriver driver{script, out};
    std::ostringstream err;

    void SetUp() override { ASSERT_EQ(driver.Run(err), 0) << err.str(); }
};

TEST_F(BoardHintsTest, EveryControlThatAnswersThePlayersAndEveryCellHasAHint) {
    Form* board = driver.session().FindOpen("Form1");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->onHints);
    board->onHints();
    int answering = 0;
    for (const auto& c : board->Controls()) {
        const bool acts = c->Has(Event::Click) || c->Has(Event::MouseMove) || c->Has(Event::MouseDown);
        const bool cell = c->kind == ControlKind::Label && c->border;
        if (!acts && !cell) continue;
        answering += acts;
        EXPECT_FALSE(c->toolTip.empty()) << c->name << " has no hint";
    }
    EXPECT_GT(answering, 60);  // the board's buttons, cells and names
}

// What a click did after some set-up: the reason its hint gave just before,
// and whether the rules took it (a window or menu opened, or anything of the
// game changed) or refused it.
struct Clicked {
    std::string reason;
    bool refused = false;
    std::string transcript;  // what the click changed and opened
};

// The lines after the first one that starts with `marker`.
std::vector<std::string> After(const testing::ScriptRun& run, const std::string& marker) {
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].rfind(marker, 0) == 0)
            return std::vector<std::string>(run.lines.begin() + static_cast<long>(i) + 1, run.lines.end());
    ADD_FAILURE() << "no line " << marker << " in\n" << run.Transcript();
    return {};
}

Clicked Click(const std::string& setup, const std::string& control) {
    // Both runs play the same game: only the click tells them apart.
    const std::string start = "seed 1\n" + std::string(testing::kTwoPlayerStart) + setup;
    const auto looked = RunScriptText(start + "print Form1." + control + ".ToolTipText\nprint menu\ndump\n");
    const auto clicked = RunScriptText(start + "click Form1." + control + "\nprint forms\nprint menu\ndump\n");
    Clicked c;
    c.transcript = clicked.Transcript();
    EXPECT_EQ(looked.status, 0) << looked.Transcript();
    EXPECT_EQ(clicked.status, 0) << c.transcript;
    const std::string prefix = "Form1." + control + ".ToolTipText = ";
    for (const auto& line : looked.lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        const auto brk = line.find("\\n");
        c.reason = brk == std::string::npos ? "" : line.substr(brk + 2, line.size() - brk - 3);
    }
    const bool opened = clicked.Has("forms = \"Form1\"") == false || clicked.Has("menu = \"\"") == false;
    // The cell a click points at is noted even when nothing opens: that is
    // no change of the game.
    auto game = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& l) { return l.rfind("SelectedInvestment = ", 0) == 0; });
        return lines;
    };
    const auto before = game(After(looked, "menu = ")), after = game(After(clicked, "menu = "));
    c.refused = !opened && before == after;
    // What the click changed, for the failure's message.
    c.transcript.clear();
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) c.transcript += before[i] + " -> " + after[i] + "\n";
    for (const auto& line : clicked.lines)
        if (line.rfind("open ", 0) == 0 || line.rfind("msgbox", 0) == 0 || line.rfind("forms", 0) == 0 ||
            line.rfind("menu", 0) == 0)
            c.transcript += line + "\n";
    return c;
}

// Every hinted control in a state where the rules refuse its click and one
// where they take it: the hint names a reason exactly when the click is
// refused, and the reason is the right one.
TEST(BoardHintReasons, NameAReasonExactlyWhenTheClickIsRefused) {
    const char* const loan = "set Form1.Label25(1).BackColor #FFFFC0\n";
    const std::string lots = "hover Form1.Label12(0)\n";
    const struct {
        std::string setup;
        const char* control;
        const char* reason;  // "" = the click is taken
    } cases[] = {
        {"", "Command8", "São precisos pelo menos dois TBKs para lançar promissórias."},
        {"set TbkHoldings(1) 1\n", "Command8", "São precisos pelo menos dois TBKs para lançar promissórias."},
        {"set TbkHoldings(1) 2\n", "Command8", ""},
        {"set PromissoryDebt(1) 100\n", "Command3", "Com promissórias pendentes não se compram TBKs."},
        {"set Form1.CarteiRa1 \"1,00\"\n", "Command3", "A carteira do jogador da vez não cobre um TBK."},
        {"", "Command3", ""},
        {"set Form1.CarteiRa1 \"0,00\"\n", "Command1", "A carteira do jogador da vez não cobre um grama de ouro."},
        {"", "Command1", ""},
        {"set Form1.CarteiRa1 \"0,00\"\n", "Command2", "A carteira do jogador da vez não cobre um dólar."},
        {"", "Command2", ""},
        {lots + "set Form1.CarteiRa1 \"1,00\"\n", "Command4", "A carteira do jogador da vez não cobre o preço de um lote."},
        {lots + "set Form1.Label14(0) \"0\"\n", "Command4", "Não há lotes livres desta empresa."},
        {lots, "Command4", ""},
        {"", "Command5", "O jogador da vez não tem lotes da empresa selecionada."},
        {"set LotHoldings(0,1) 5\n", "Command5", ""},
        {"", "Label24(0)", "Nada a vender: o jogador da vez não tem ouro, dólares nem TBKs."},
        {"set Form1.Label24(0).BackColor #FF0000\n", "Label24(0)", ""},
        {"set Form1.Timer1.Enabled False\n", "Command10", "Não há leilão aberto agora: cada pregão abre um novo."},
        {"set Form1.CarteiRa1 \"0,00\"\n", "Command10", "A carteira de Ana Maria não cobre o próximo lance."},
        {"", "Command10", ""},
        {"", "Command12", "O jogador 3 não está no jogo."},
        {"", "CJoG3", "Ninguém ocupa este lugar nesta partida."},
        {"", "CJoG2", ""},
        {std::string(loan) + "set Form1.CarteiRa1 \"499,99\"\n", "Label28",
         "Com empréstimo em curso, só se entra no banco com pelo menos 500 korvals na carteira."},
        {std::string(loan) + "set Form1.CarteiRa1 \"500,00\"\n", "Label28", ""},
        {"set DifficultyLevel 7\n", "Command13", "Não há seguro nos níveis Mestre dos Mestres e Supremo."},
        {"set DifficultyLevel 14\n", "Command13", "Não há seguro nos níveis Mestre dos Mestres e Supremo."},
        {"set DifficultyLevel 28\n", "Command13", ""},
        {"set DifficultyLevel 21\n", "Command13", ""},
        {"set Form1.Check1.Value 1\n", "Command13", "O jogador da vez já tem uma apólice."},
        {"", "Command13", ""},
        {"set Form1.CarteiRa2 \"0,00\"\n", "UoP2", "Nada aplicado e carteira sem saldo: não há o que investir nem resgatar."},
        {"", "UoP2", ""},
        {"", "LTCrediT", "Fechado agora: a próxima oferta abre daqui a 19 pregões."},
        {"set Form1.LTCrediT.BackColor #FFFFC0\n", "LTCrediT", ""},
        {"", "LDeBentuRe", "Nenhuma emissão à venda agora: a cada pregão há uma chance em 25 de o banco lançar uma."},
        {"set Form1.LDeBentuRe.BackColor #FFFFC0\n", "LDeBentuRe", ""},
        {"set Form1.CarteiRa1 \"0,00\"\n", "Command6", "A carteira do jogador da vez não cobre o preço da oferta."},
        {"answer yes\n", "Command6", ""},
        {"set Form1.Label5(1).BackColor #80FFFF\n", "Label5(1)", "O jogador 3 não está no jogo."},
        {"click Form1.CJoG2\nclick Form1.CJoG1\nset Form1.Label5(1).BackColor #80FF80\n", "Label5(1)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " after: " + c.setup);
        const Clicked clicked = Click(c.setup, c.control);
        EXPECT_EQ(clicked.reason, c.reason);
        EXPECT_EQ(clicked.refused, !clicked.reason.empty()) << clicked.transcript;
    }
}

TEST(BoardHintReasons, AQuotaCellSaysWhoseItIs) {
    const auto run = RunScriptText(std::string(testing::kTwoPlayerStart) +
                                   "set Form1.Label5(1).BackColor #80FF80\n"
                                   "expect Form1.Label5(1).ToolTipText \"Cota de Bruna. Clique para passar a vez "
                                   "a esse jogador.\"\n"
                                   "expect Form1.Label5(2).ToolTipText \"Cota livre da empresa em destaque. Clique "
                                   "para comprar ou vender cotas dela.\"\n");
    EXPECT_EQ(run.status, 0) << run.Transcript();
}

// The hints name the players by their names; a seat nobody took, by its number.
TEST(BoardHintReasons, PlayersAreNamed) {
    const auto run = RunScriptText(std::string(testing::kTwoPlayerStart) +
                                   "set Form1.CarteiRa2 \"0,00\"\n"
                                   "print Form1.Command11.ToolTipText\n"
                                   "print Form1.CJoG1.ToolTipText\n"
                                   "print Form1.CJoG3.ToolTipText\n"
                                   "print Form1.CarteiRa2.ToolTipText\n");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    const std::string all = run.Transcript();
    EXPECT_NE(all.find("Lance de Bruna no leilão"), std::string::npos) << all;
    EXPECT_NE(all.find("A carteira de Bruna não cobre o próximo lance."), std::string::npos) << all;
    EXPECT_NE(all.find("Ana Maria (jogador 1): clique (ou tecle 1)"), std::string::npos) << all;
    EXPECT_NE(all.find("Jogador 3: clique (ou tecle 3)"), std::string::npos) << all;
    EXPECT_NE(all.find("Carteira de Bruna: o dinheiro disponível."), std::string::npos) << all;
    EXPECT_EQ(all.find("jogador 2"), std::string::npos) << all;
}

// A click the rules refuse is told at once by a short cue; one they take is not.
TEST(BoardHintReasons, ARefusedClickSoundsAtOnce) {
    const struct {
        const char* clicks;
        bool refused;
    } cases[] = {
        {"click Form1.Command8\n", true},                                  // Promissórias without two TBKs
        {"set Form1.CarteiRa1 \"0,00\"\nclick Form1.Command10\n", true},  // a bid without the money
        {"click Form1.Command10\n", false},                                // a bid
        {"click Form1.CJoG2\n", false},                                    // Bruna's turn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        const auto run = RunScriptText(std::string(testing::kTwoPlayerStart) + c.clicks);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        EXPECT_EQ(run.Transcript().find("cue Recusa") != std::string::npos, c.refused) << run.Transcript();
    }
}

TEST(DialogHints, WindowsSayWhatTheirButtonsDoAndWhyOneStaysOff) {
    const auto run = RunScriptText("expect FIniCiaL.Image1.ToolTipText \"Ajuda: abre o manual do jogo (F1 em "
                                   "qualquer janela).\"\n" +
                                   std::string(testing::kTwoPlayerStart) +
                                   "set TbkHoldings(1) 100\n"
                                   "set PromissoryDebt(1) 10\n"
                                   "set Form1.Label24(0).BackColor #FF0000\n"
                                   "click Form1.Label24(0)\n"
                                   "expect FMerCaD.Command3.Enabled False\n"
                                   "expect FMerCaD.Command3.ToolTipText \"Vender todos os TBKs pelo preço de hoje, "
                                   "sem taxa.\\nCom promissórias pendentes não se vendem TBKs.\"\n"
                                   "expect FMerCaD.Command1.ToolTipText \"Vender todo o ouro pelo preço de hoje, sem "
                                   "taxa.\\nNada a vender.\"\n");
    EXPECT_EQ(run.status, 0) << run.Transcript();
}

}  // namespace
}  // namespace korval
