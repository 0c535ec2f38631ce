// Bankruptcy, victory and the end of the game, played through the board.
#include <gtest/gtest.h>

#include "script_run.h"

namespace korval {
namespace {

using testing::OkBox;
using testing::RunScenario;
using testing::RunScriptText;

// Each bankruptcy is expected as the Calc09 pregão cue, then an OkBox naming the player by number,
// then the Calc23 cue; the message builder takes that number so both players' messages can be
// matched.
TEST(Bankruptcy, IsDeclaredWithItsMessageAndCueForEachPlayer) {
    const auto run = RunScenario("bankruptcy_overdraft.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    auto message = [](int p) {
        return OkBox("exclamation", "KORVAL-III  Tradorium",
                     "A dívida do jogador " + std::to_string(p) +
                         " é excessiva para continuar jogando.\n"
                         "Está, portanto, decretada a falência do mesmo e ele está fora do jogo.");
    };
    // Bruna at the first pregão, Ana at the second, after a pregão's cue.
    EXPECT_TRUE(run.HasRun({"cue Calc09", message(2), "cue Calc23"})) << run.Transcript();
    EXPECT_TRUE(run.HasRun({"cue Calc09", message(1), "cue Calc23"})) << run.Transcript();
    // Ana's message appears exactly once, and there are two Calc23 cues, one for each of the two
    // bankruptcies matched above.
    EXPECT_EQ(run.Count(message(1)), 1);
    EXPECT_EQ(run.Count("cue Calc23"), 2);
}

// The exit confirmation; the escaped quotes reproduce the quoted slogan inside the title. It is
// matched as a prefix of a transcript line (rfind at 0), so anything after it on that line is
// ignored.
const char* const kQuestion =
    "msgbox question yesnocancel \"KORVAL-III \\\"Continue nos dando lucro, por favor !\\\" \" "
    "\"Deseja realmente encerrar o jogo ?\"";

// Indexed by Ending::kind: kinds 1 to 3 pick the closing text, and the empty entry 0 belongs to
// cases that show no victory screen.
const char* const kVictoryTexts[] = {
    "",
    "Somente as pessoas dotadas de bom tino financeiro são capazes de dominar o Mercado de Investimentos.\n"
    "Aproveite seu talento e o explore no seu dia-a-dia.\n"
    "Com certeza você terá grandes êxitos em seus empreendimentos.",
    "Como é saborosa a vitória quando obtida com o fracasso dos demais concorrentes.\n"
    "Mas lembre-se que o erro existe para que aprendamos ! \n"
    "Tome cuidado para evitar que aqueles que fracassaram hoje possam vir a sobrepujá-lo amanhã !",
    "No KORVAL-III vence sempre o mais esperto e atento e esse, agora, foi você.\n"
    "Você cumpriu seu objetivo e superou seus demais concorrentes no domínio do Mercado de Investimentos.\n"
    "Parabéns, é assim que se faz !",
};

// Types each name into the next start-screen box, then starts the game. For example, Names({"Ana",
// "Bruna"}) types "Ana" into Text1(1) and "Bruna" into Text1(2), then clicks Command1.
std::string Names(std::initializer_list<const char*> names) {
    std::string lines;
    int box = 1;
    for (const char* n : names) lines += "type FIniCiaL.Text1(" + std::to_string(box++) + ") " + Quote(n) + "\n";
    return lines + "click FIniCiaL.Command1\n";
}

const std::string kTwo = Names({"Ana Maria", "Bruna"});
const std::string kThree = Names({"Ana Maria", "Bruna", "Carla Dias"});
// Image2 is the board's exit, which leads to the exit question or a victory. Command7 plays one
// pregão, and the end-of-pregão checks follow it.
const char* const kExit = "click Form1.Image2\n";
const char* const kPregao = "click Form1.Command7\n";
// Puts seat 2 directly in the bankrupt state (button disabled, wallet reading FALIDO) without
// playing a bankruptcy out.
const std::string kBrunaBankrupt =
    "set Form1.CJoG2.Enabled False\n"
    "set Form1.CarteiRa2 \"FALIDO     \"\n";

// Gives player p 1000 of each of the 8 lots and sets every Label14 to "0". SevenCompanies sets
// Label14(7) to "1" instead, and there the game goes on.
std::string AllLots(int p) {
    std::string lines;
    for (int i = 0; i < 8; ++i) {
        lines += "set LotHoldings(" + std::to_string(i) + "," + std::to_string(p) + ") 1000\n";
        lines += "set Form1.Label14(" + std::to_string(i) + ") \"0\"\n";
    }
    return lines;
}

// Victory expects the FViToRia screen, Ends expects frmAbout, and both expect the program to end.
// Stays expects only Form1 to remain, still playable.
enum class Outcome { Victory, Ends, Stays };

// One end-of-game case. It is turned into a script, run, and checked according to its outcome.
struct Ending {
    const char* id;
    const char* what;
    std::string players;
    std::string setup;
    const char* action;
    const char* answer;  // queued before the action, or empty
    Outcome outcome;
    // Also picks the music track: kind k plays Calc(k+1).Z, so kind 3 plays Calc4.Z.
    int kind;            // victory kind 1..3
    // Padded to 20 characters, as the label shows it.
    const char* winner;  // the first 20 characters of the winner's name
    // Whether the exit question must appear at all. Victories reached by the apprentice limit or
    // by holding all lots never ask it.
    bool asks;
    const char* after = "";  // more checks once the game goes on
};

// Lets gtest name a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const Ending& c, std::ostream* os) { *os << c.what; }

class Endings : public ::testing::TestWithParam<Ending> {};

TEST_P(Endings, ShowTheRightScreen) {
    const Ending& e = GetParam();
    std::string script = "seed 7\n" + e.players + e.setup;
    // The answer is queued before the action so that the dialog the action raises consumes it.
    // Cases with an empty answer queue nothing.
    if (*e.answer) script += std::string("answer ") + e.answer + "\n";
    script += e.action;
    switch (e.outcome) {
        case Outcome::Victory:
            script += "expect forms \"Form1 FViToRia\"\n";
            script += "expect FViToRia.Label1 \"PARABÉNS, VOCÊ VENCEU !\"\n";
            script += std::string("expect FViToRia.Label2 ") + Quote(e.winner) + "\n";
            script += "expect FViToRia.Label6 " + Quote(kVictoryTexts[e.kind]) + "\n";
            // The animation shows frame 1 first and comes round after 16.
            // Beside it, the final ranking by net fortune.
            script += "expect FViToRia.LabelRank(0) \"Classificação final\"\nprint FViToRia.LabelRank(1)\n";
            // One tick shows frame 1, and 15 more ticks (16 in all) bring the picture back to
            // frame 0.
            script += "tick FViToRia.Timer1\nexpect FViToRia.Picture1.Picture 1\n";
            script += "tick FViToRia.Timer1 15\nexpect FViToRia.Picture1.Picture 0\n";
            script += "click FViToRia.Command1\n";
            break;
        case Outcome::Ends:
            script += "expect forms \"Form1 frmAbout\"\nclick frmAbout.cmdOK\n";
            break;
        case Outcome::Stays:
            // An empty Image2.Tag and an enabled CJoG1 mean the board is still in play. e.after
            // then adds the case's own checks, such as the pregão counter.
            script += "expect forms \"Form1\"\nexpect Form1.Image2.Tag \"\"\nexpect Form1.CJoG1.Enabled True\n";
            script += e.after;
            break;
    }
    const auto run = RunScriptText(script);
    ASSERT_EQ(run.status, 0) << e.what << "\n" << script << "\n" << run.Transcript();

    bool asked = false;
    // The question may be asked at most once, but any line starting with it counts.
    for (const auto& line : run.lines) asked = asked || line.rfind(kQuestion, 0) == 0;
    EXPECT_EQ(asked, e.asks) << run.Transcript();
    // "program ended" must appear exactly when the outcome is not Stays.
    EXPECT_EQ(run.Has("program ended"), e.outcome != Outcome::Stays) << run.Transcript();
    if (e.outcome == Outcome::Victory) {
        const std::string track = "Calc" + std::to_string(e.kind + 1) + ".Z";
        // The victory music stops before Form1 closes, and the victory path never opens frmAbout.
        EXPECT_TRUE(run.HasRun({"music stop " + track, "close Form1", "program ended"})) << run.Transcript();
        EXPECT_TRUE(run.Has("music start " + track)) << run.Transcript();
        EXPECT_FALSE(run.Has("open frmAbout"));
        bool ranked = false;
        // The final ranking must include a first place.
        for (const auto& line : run.lines) ranked = ranked || line.find("1º  ") != std::string::npos;
        EXPECT_TRUE(ranked) << run.Transcript();
    }
}

// Each case's id becomes its test name, so a failure reads, for example,
// EndOfGame/Endings.ShowTheRightScreen/Tie.
INSTANTIATE_TEST_SUITE_P(
    EndOfGame, Endings,
    ::testing::Values(
        Ending{"AllLots", "owning every lot wins at the end of a pregão", kTwo, AllLots(1), kPregao, "", Outcome::Victory, 1,
               "Ana Maria           ", false},
        Ending{"Leader", "the leader in lots wins among players still in the game", Names({"Maria da Conceição S", "Bruna"}),
               "set LotHoldings(0,1) 6\nset LotHoldings(7,1) 4\nset LotHoldings(2,2) 9\n", kExit, "",
               Outcome::Victory, 3, "Maria da Conceição S", false},
        Ending{"SecondLeads", "player 2 may lead too", kThree,
               "set LotHoldings(0,1) 3\nset LotHoldings(4,2) 12\nset LotHoldings(4,3) 11\n", kExit, "",
               Outcome::Victory, 3, "Bruna               ", false},
        Ending{"LastStanding", "the last one in the game wins alone", kTwo, kBrunaBankrupt + "set LotHoldings(5,1) 1\n", kExit, "",
               Outcome::Victory, 2, "Ana Maria           ", false},
        Ending{"CountZero", "a one-player game whose count stayed 0 still has a winner", Names({"Ana"}),
               "set LotHoldings(1,1) 1\n", kExit, "", Outcome::Victory, 2, "Ana                 ", false},
        Ending{"Apprentice", "the apprentice limit crowns the leader without asking", kTwo,
               "set DifficultyLevel 49\nset Form1.Label17 \"90\"\nset LotHoldings(3,1) 2\n", kPregao, "",
               Outcome::Victory, 3, "Ana Maria           ", false},
        Ending{"Tie", "a tie at the top shows no winner", kThree,
               "set LotHoldings(0,1) 5\nset LotHoldings(1,2) 5\nset LotHoldings(2,3) 4\n", kExit, "yes",
               Outcome::Ends, 0, "", true},
        Ending{"OnePlayer", "a one-player game never shows a winner", Names({"Ana Maria"}), "set LotHoldings(1,1) 40\n", kExit,
               "yes", Outcome::Ends, 0, "", true},
        Ending{"Declined", "declining the question changes nothing", kTwo, "", kExit, "no", Outcome::Stays, 0, "",
               true, "expect Form1.Label17 \"1\"\nexpect Form1.CarteiRa1 \"6.800,00\"\n"},
        Ending{"Cancelled", "cancel declines too", kTwo, "set LotHoldings(0,1) 3\nset LotHoldings(0,2) 3\n", kExit,
               "cancel", Outcome::Stays, 0, "", true, "expect LotHoldings(0,1) 3\n"},
        Ending{"SevenCompanies", "seven complete companies are not enough", kTwo,
               AllLots(1) + "set LotHoldings(7,1) 999\nset Form1.Label14(7) \"1\"\n", kPregao, "", Outcome::Stays, 0,
               "", false, "expect Form1.Label17 \"2\"\n"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace korval
