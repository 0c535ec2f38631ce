// The extra profit remittance: the amount box's range, who pays what, and
// the bank window that hides while the remittance window is open. The whole
// walk through the windows is remittance_extra.kvs.
#include <gtest/gtest.h>


#include "bank/profit_remittance.h"
#include "core/game.h"
#include "rule_fixture.h"
#include "script_run.h"

namespace korval {
namespace {

// Text in range comes back exactly as typed, even ungrouped like 5000. Anything below 5.000,00,
// empty or not a number shows the least, 5.000,00, and anything above shows the most, 300.000,00.
TEST(RemittanceAmount, StaysBetweenTheLeastAndTheMost) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"50.000,00", "50.000,00"}, {"5000", "5000"},          {"300000", "300000"},
        {"4999,99", "5.000,00"},    {"0", "5.000,00"},         {"-70000", "5.000,00"},
        {"", "5.000,00"},           {"muito", "5.000,00"},     {"300000,5", "300.000,00"},
        {"999999999", "300.000,00"},
        // Compared in single precision, where 300000,01 is 300000.
        {"300000,01", "300000,01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(KeepRemittanceInRange(c.typed), c.shown);
    }
}

// Adds nothing to RuleTest; g and Printed come from that fixture.
class ExtraRemittanceTest : public testing::RuleTest {
protected:
};

// In the first case every player pays 50.000,00, and player 1, the starter, also pays a fee:
// 60.000 − 50.000 − 4.500 = 5.500. The second case takes the same 4.500 fee on a 5.000,00 amount
// (8.000 − 5.000 − 4.500 = −1.500). Wallets may go negative.
TEST_F(ExtraRemittanceTest, EveryPlayerInTheGamePaysAndTheStarterPaysTheFee) {
    const std::string absent = kAbsentWallet, bankrupt = kBankruptWallet;
    const struct {
        const char* what;
        int current;
        std::string before[4];  // "" = in the game with this wallet, else out
        bool inGame[4];
        const char* amount;
        std::string after[4];
    } cases[] = {
        {"three players, one already in the red", 1, {"", "60.000,00", "10.000,00", "-2.000,00"},
         {false, true, true, true}, "50.000,00", {"", "5.500,00", "-40.000,00", "-52.000,00"}},
        {"player 2 starts it; player 3 went bankrupt", 2, {"", "8.000,00", "8.000,00", bankrupt},
         {false, true, true, false}, "5.000,00", {"", "3.000,00", "-1.500,00", bankrupt}},
        {"a starter out of the game pays no fee", 3, {"", "8.000,00", "8.000,00", absent},
         {false, true, true, false}, "5000", {"", "3.000,00", "3.000,00", absent}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.s.CurrentPlayer = static_cast<std::uint8_t>(c.current);
        // Set to 3 before each call and expected at 20 after, so the remittance sets the cooldown
        // outright.
        g.s.RemittanceCooldown = 3;
        for (int p = 1; p <= 3; ++p) {
            // Only enabled seats pay. Bankrupt and absent wallets stay as they were, and a
            // disabled starter pays no fee.
            g.s.CJoG[p].enabled = c.inGame[p];
            g.s.CarteiRa[p].text = g.s.CarteiRa[p].tag = c.before[p];
        }
        MakeExtraRemittance(g, c.amount);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(g.s.CarteiRa[p].text, c.after[p]) << "player " << p;
        EXPECT_EQ(g.s.RemittanceCooldown, 20);
    }
    EXPECT_NE(Printed().find("cue Calc24"), std::string::npos);
}

// Unlike the amount box, which shows 5.000,00 for a word, a word passed straight in takes nothing,
// leaves the cooldown at 0 and prints no cue.
TEST_F(ExtraRemittanceTest, AnAmountThatIsNoNumberTakesNothing) {
    for (int p = 1; p <= 2; ++p) {
        g.s.CJoG[p].enabled = true;
        g.s.CarteiRa[p].text = g.s.CarteiRa[p].tag = "9.000,00";
    }
    MakeExtraRemittance(g, "cinco mil");
    EXPECT_EQ(g.s.CarteiRa[1].text, "9.000,00");
    EXPECT_EQ(g.s.CarteiRa[2].text, "9.000,00");
    EXPECT_EQ(g.s.RemittanceCooldown, 0);
    EXPECT_EQ(Printed().find("cue Calc24"), std::string::npos);
}

// While the remittance window is open the hidden bank and the board take no
// player's event.
TEST(RemittanceWindow, OnlyItTakesEvents) {
    const std::string open = std::string(testing::kTwoPlayerStart) +
                             "set Form1.Label17 \"80\"\nclick Form1.Label28\nclick BKorVal.Image2\n";
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"click BKorVal.Command1", "form BKorVal is not open"},
        {"click Form1.Command7", "form Form1 is covered by a modal form"},
        {"click Form1.Label28", "form Form1 is covered by a modal form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const testing::ScriptRun run = testing::RunScriptText(open + c.line + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("korval-script: 7: ") + c.error + "\n");
    }
}

// HideWhile: the form comes back as it was, modality included, unless it
// was closed meanwhile; while hidden it cannot be shown a second time.
TEST(HideWhile, BringsTheFormBackUnlessClosed) {
    testing::TestSession t;
    Session& s = t.session;
    s.Show("FIniCiaL");
    Form* start = s.FindOpen("FIniCiaL");
    ASSERT_NE(start, nullptr);
    start->modal = true;

    s.HideWhile("FIniCiaL", [&] {
        EXPECT_EQ(s.FindOpen("FIniCiaL"), nullptr);
        // A Show while hidden neither reopens the form nor adds a second one.
        s.Show("FIniCiaL");
        EXPECT_EQ(s.FindOpen("FIniCiaL"), nullptr);
    });
    // The same Form object returns, still modal, and it is the only open form.
    EXPECT_EQ(s.FindOpen("FIniCiaL"), start);
    EXPECT_TRUE(start->modal);
    EXPECT_EQ(s.OpenForms().size(), 1u);

    s.HideWhile("FIniCiaL", [&] { s.Close("FIniCiaL"); });
    EXPECT_EQ(s.FindOpen("FIniCiaL"), nullptr);
    EXPECT_TRUE(s.OpenForms().empty());
    const std::string printed = t.screen.Printed();
    // The Show inside the first callback printed nothing: only one show, the return, comes between
    // the two hides.
    EXPECT_NE(printed.find("hide FIniCiaL\nshow FIniCiaL\nhide FIniCiaL\nclose FIniCiaL\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace korval
