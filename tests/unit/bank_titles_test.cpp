// The valuation of the bank titles (TBK) and their crash, run straight on a
// game state whose wallets, titles and prices each case sets, and reached
// through the capital fund's collapse.
#include <gtest/gtest.h>


#include "markets/commodities/bank_titles.h"
#include "markets/shares/capital_fund.h"
#include "rule_fixture.h"
#include "script_run.h"

namespace korval {
namespace {

// Crash tests count this exact box on the screen, so its wording must match what the crash shows.
const std::string kCrashBox = testing::OkBox(
    "exclamation", "KORVAL-III  Tradorium",
    "Houve valoração negativa nos títulos do Banco Korval\n"
    "Para evitar um \"crash\" do sistema financeiro o Banco Korval confiscará todo o dinheiro aplicado em fundos "
    "sob sua administração, bem como lançará títulos de dívida no crédito dos participantes.");

class BankTitlesTest : public testing::RuleTest {
protected:

    // Three players in the game, each wallet at `each`.
    void ThreePlayers(const char* each) {
        for (int p = 1; p <= 3; ++p) {
            s.CJoG[p].enabled = true;
            s.CarteiRa[p].text = s.CarteiRa[p].tag = each;
        }
    }
    // The count covers the whole fixture screen, so cases in a loop compare it against a count
    // taken before the call.
    int Crashes() const { return screen.Count(kCrashBox); }
};

// The rate is 0,002, plus the change in titles over the wallet total, plus the fall in wallets
// over 150000: 3000 titles on 30000 give 0,102, and 6,00 × 1,102 = 6,612 → 6,61. At 0,12 or more
// the rise is held to 9 % and the dollar falls 5 %; at -0,60 or less the fall is held to 50 % and
// the dollar rises 2 %.
TEST_F(BankTitlesTest, PriceFollowsWalletsAndTitlesWithClampsPushingTheDollar) {
    // Three wallets of 10.000,00 (30.000 in all) against the previous total;
    // titles held now against the previous count.
    const struct {
        const char* why;
        std::int64_t previousWallets;
        int previousTitles, titles;
        const char* price;
        const char* tbkAfter;
        const char* dollarAfter;
    } cases[] = {
        {"nothing changed: +0.2 %", 30000, 0, 0, "6,00", "6,01", "1,00"},
        {"3000 titles bought: +10 %", 30000, 0, 3000, "6,00", "6,61", "1,00"},
        {"3539 titles: just below the boom", 30000, 0, 3539, "6,00", "6,72", "1,00"},
        {"3540 titles: boom held at 9 %", 30000, 0, 3540, "6,00", "6,54", "0,95"},
        {"titles sold", 30000, 4000, 1000, "6,00", "5,41", "1,00"},
        {"wallets fell by 15000", 45000, 0, 0, "6,00", "6,61", "1,00"},
        {"wallets rose by 90150: no slump", -60150, 0, 0, "6,00", "2,41", "1,00"},
        {"wallets rose by 90300: slump held at -50 %", -60300, 0, 0, "6,00", "3,00", "1,02"},
        {"below -80 % at 9,00: a third, then halved", -120000, 0, 0, "9,00", "1,50", "1,23"},
        {"a single cent is bumped to 0,09", -60300, 0, 0, "0,02", "0,09", "1,02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ThreePlayers("10.000,00");
        s.PreviousWalletTotal = Money::Whole(c.previousWallets);
        s.PreviousTbkTotal = c.previousTitles;
        s.TbkHoldings[2] = c.titles;
        s.LTBkS.text = c.price;
        s.LDoLaR.text = "1,00";
        ValueBankTitles(g);
        EXPECT_EQ(s.LTBkS.text, c.tbkAfter);
        EXPECT_EQ(s.LDoLaR.text, c.dollarAfter);
        // Each call stores this run's wallet total and title count as the base for the next call.
        EXPECT_EQ(s.PreviousWalletTotal, Money::Whole(30000));
        EXPECT_EQ(s.PreviousTbkTotal, c.titles);
    }
    EXPECT_EQ(Crashes(), 0);
}

TEST_F(BankTitlesTest, FirstRunTakesEveryWalletAsAFallFromZero) {
    ThreePlayers("6.897,32");
    ValueBankTitles(g);
    // With no previous total, the 3 × 6897,32 = 20691,96 in the wallets is a rise: -20691,96 /
    // 150000 + 0,002 = -0,1359464, and 6,00 × 0,8640536 rounds to 5,18.
    EXPECT_FLOAT_EQ(s.ScratchRate, -0.1359464f);
    EXPECT_EQ(s.LTBkS.text, "5,18");
}

TEST_F(BankTitlesTest, AWordInAnyWalletCountsTheTotalAsZero) {
    // Player 3 is not in the game: the 20.000 of the other two do not count,
    // so a previous total of 15.000 reads as a fall of 15.000 (+10.2 %).
    s.CJoG[2].enabled = true;
    s.CarteiRa[1].text = s.CarteiRa[2].text = "10.000,00";
    s.PreviousWalletTotal = Money::Whole(15000);
    s.LTBkS.text = "6,00";
    ValueBankTitles(g);
    // The stored total is 0, not the 20000 of the two wallets.
    EXPECT_EQ(s.PreviousWalletTotal, Money());
    // Falling from 15000 to 0 gives 15000 / 150000 + 0,002 = 0,102, so 6,00 becomes 6,61.
    EXPECT_EQ(s.LTBkS.text, "6,61");
}

TEST_F(BankTitlesTest, APriceAtZeroOrBelowCrashes) {
    const struct {
        const char* why;
        std::int64_t previousWallets;
        const char* price;
        const char* dollarAfter;
    } cases[] = {
        {"below -80 % at 5,00: -1,00 and the dollar 38 % up", -120000, "5,00", "1,38"},
        {"0,01 x (1 - 0,59) rounds to 0,00", -58800, "0,01", "1,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ThreePlayers("10.000,00");
        s.PreviousWalletTotal = Money::Whole(c.previousWallets);
        s.LTBkS.text = c.price;
        s.LDoLaR.text = "1,00";
        const int before = Crashes();
        ValueBankTitles(g);
        EXPECT_EQ(Crashes(), before + 1);
        EXPECT_EQ(s.LDoLaR.text, c.dollarAfter);
        // After a crash the price is 3,04, whatever it was before.
        EXPECT_EQ(s.LTBkS.text, "3,04");
    }
}

TEST_F(BankTitlesTest, AnEmptiedCapitalFundAlwaysCrashesTheTitles) {
    // Rates below -80 %, between -80 % and -60 %, and an ordinary one.
    for (std::int64_t previousWallets : {-120000, -70000, 30000}) {
        SCOPED_TRACE(previousWallets);
        ThreePlayers("10.000,00");
        s.PreviousWalletTotal = Money::Whole(previousWallets);
        s.FundCapital = Money::Whole(400);
        s.Label7[1].text = "3,5%";
        const int before = Crashes();
        FundCollapse(g);
        EXPECT_EQ(Crashes(), before + 1);
        // The collapse refills the fund capital to 100000 and sets the rate label to "0%",
        // whatever the rate was.
        EXPECT_EQ(s.FundCapital, Money::Whole(100000));
        EXPECT_EQ(s.Label7[1].text, "0%");
    }
}

TEST_F(BankTitlesTest, CrashConfiscatesChargesAndWipesOut) {
    ThreePlayers("0,00");
    s.CarteiRa[1].text = s.CarteiRa[1].tag = "20.000,00";
    s.CarteiRa[2].text = s.CarteiRa[2].tag = "15.000,00";
    s.CarteiRa[3].text = s.CarteiRa[3].tag = "-2.000,00";
    for (int p = 1; p <= 3; ++p) {
        // Op and BiM hold 500 like the funds, so the checks below tell them apart: UoP and FMoP go
        // to "0", while Op and BiM keep their 500.
        s.UoP[p].text = s.FMoP[p].text = s.Op[p].text = s.BiM[2][p].text = "500,00";
        s.Label7[p].text = "9,09%";
        s.CreditTitleHoldings[p] = 1500;
        s.TbkHoldings[p] = p - 1;  // 0, 1 and 2 titles
    }
    s.CreditTitleCycle = 7;
    s.LTCrediT.back = colors::PaleYellow;
    s.LTCrediT.pointer = Pointer::Hand;

    BankTitleCrash(g);

    EXPECT_EQ(Crashes(), 1);
    // 20000 - 5800 = 14200, divided by 37; 9200 is below 10000; -7800.
    EXPECT_EQ(s.CarteiRa[1].text, "383,78");
    EXPECT_EQ(s.CarteiRa[2].text, "9.200,00");
    EXPECT_EQ(s.CarteiRa[3].text, "-7.800,00");
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(s.UoP[p].text, "0");
        EXPECT_EQ(s.FMoP[p].text, "0");
        EXPECT_EQ(s.Op[p].text, "500,00");
        EXPECT_EQ(s.BiM[2][p].text, "500,00");
        EXPECT_EQ(s.Label7[p].text, "0%");
        EXPECT_EQ(s.CreditTitleHoldings[p], 0);
    }
    EXPECT_EQ(s.TbkHoldings[2], 1);  // a single title survives
    EXPECT_EQ(s.TbkHoldings[3], 0);
    EXPECT_EQ(s.LTBkS.text, "3,04");
    EXPECT_EQ(s.FundCapital, Money::Whole(100000));
    // The crash also closes the credit-title offer: the cycle goes back to 0, with an olive back
    // and the default pointer.
    EXPECT_EQ(s.CreditTitleCycle, 0);
    EXPECT_EQ(s.LTCrediT.back, colors::Olive);
    EXPECT_EQ(s.LTCrediT.pointer, Pointer::Default);
}

TEST_F(BankTitlesTest, CrashChargesOnlyPlayersInTheGame) {
    s.CarteiRa[1].text = s.CarteiRa[1].tag = "12.000,00";
    s.CJoG[2].enabled = false;
    s.CarteiRa[2].text = kBankruptWallet;
    BankTitleCrash(g);
    // Player 1's 12000 is charged the same 5800, leaving 6200, while player 2, out of the game,
    // and player 3, whom this case never sets, keep their wallet text.
    EXPECT_EQ(s.CarteiRa[1].text, "6.200,00");
    EXPECT_EQ(s.CarteiRa[2].text, kBankruptWallet);
    EXPECT_EQ(s.CarteiRa[3].text, kAbsentWallet);
}

TEST(CapitalFundScenarios, InvOpensWithItsCueAndAnEmptiedFundCrashesTheTitlesOnce) {
    const auto run = testing::RunScenario("capital_fund_redeem.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    // The fund dialog must open after its cue.
    EXPECT_TRUE(run.HasRun({"cue Calc22", "open FFunCaP"})) << run.Transcript();
    // The crash comes while the dialog is still open, once.
    EXPECT_TRUE(run.HasRun({"open FFunCaP", kCrashBox, "close FFunCaP"})) << run.Transcript();
    // Exactly one crash box appears in the whole run, so the collapse must not raise a second one.
    EXPECT_EQ(run.Count(kCrashBox), 1);
}

}  // namespace
}  // namespace korval
