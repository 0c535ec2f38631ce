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

// What the second line of a hint says after some set-up, or nothing.
std::string Reason(const std::string& setup, const std::string& control) {
    const auto run = RunScriptText(std::string(testing::kTwoPlayerStart) + setup + "print Form1." + control +
                                   ".ToolTipText\n");
    EXPECT_EQ(run.status, 0) << run.Transcript();
    const std::string prefix = "Form1." + control + ".ToolTipText = ";
    for (const auto& line : run.lines) {
        if (line.rfind(prefix, 0) != 0) continue;
        const auto brk = line.find("\\n");
        return brk == std::string::npos ? "" : line.substr(brk + 2, line.size() - brk - 3);
    }
    ADD_FAILURE() << "no hint printed for " << control;
    return {};
}

TEST(BoardHintReasons, SayWhyTheRulesWouldRefuse) {
    const struct {
        const char* setup;
        const char* control;
        const char* reason;  // "" = nothing refused
    } cases[] = {
        {"", "Command8", "São precisos pelo menos dois TBKs para lançar promissórias."},
        {"set TbkHoldings(1) 2\n", "Command8", ""},
        {"set PromissoryDebt(1) 100\n", "Command3", "Com promissórias pendentes não se compram TBKs."},
        {"", "Command3", ""},
        {"", "Command5", "O jogador da vez não tem lotes da empresa selecionada."},
        {"set LotHoldings(0,1) 5\n", "Command5", ""},
        {"", "Label24(0)", "Nada a vender: o jogador da vez não tem ouro, dólares nem TBKs."},
        {"set Form1.CarteiRa1 \"1,00\"\n", "Command3", "A carteira do jogador da vez não cobre um TBK."},
        {"set Form1.Timer1.Enabled False\n", "Command10", "Não há leilão aberto agora: cada pregão abre um novo."},
        {"", "Command10", ""},
        {"", "Command12", "O jogador 3 não está no jogo."},
        {"", "CJoG3", "Ninguém ocupa este lugar nesta partida."},
        {"set Form1.Label25(1).BackColor #FFFFC0\nset Form1.CarteiRa1 \"499,99\"\n", "Label28",
         "Com empréstimo em curso, só se entra no banco com pelo menos 500 korvals na carteira."},
        {"set Form1.Label25(1).BackColor #FFFFC0\nset Form1.CarteiRa1 \"500,00\"\n", "Label28", ""},
        {"set DifficultyLevel 7\n", "Command13", "Não há seguro nos níveis Mestre dos Mestres e Supremo."},
        {"set Form1.Check1.Value 1\n", "Command13", "O jogador da vez já tem uma apólice."},
        {"set Form1.CarteiRa2 \"0,00\"\n", "UoP2",
         "Nada aplicado e carteira sem saldo: não há o que investir nem resgatar."},
        {"", "LTCrediT", "Fechado agora: a próxima oferta abre daqui a 19 pregões."},
        {"click Form1.CJoG2\nclick Form1.CJoG1\nset Form1.Label5(1).BackColor #80FF80\n", "Label5(1)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " after: " + c.setup);
        EXPECT_EQ(Reason(c.setup, c.control), c.reason);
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
