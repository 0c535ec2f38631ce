// Credit titles, debentures and insurance policies, run straight on a game
// state that each case sets up; the dialogs and the board are driven by the
// scenario scripts, whose message boxes and cues are checked at the end.
#include <gtest/gtest.h>


#include "bank/credit_lines.h"
#include "bank/credit_titles.h"
#include "bank/insurance.h"
#include "rule_fixture.h"
#include "script_run.h"

namespace korval {
namespace {

using testing::OkBox;
using testing::RunScenario;

// Turns the amount text a case writes into Money through ParseMoney, so expectations compare
// values while wallets are compared as the exact text they show.
Money Amount(const char* text) { return ParseMoney(text); }

// Cases act on the state s and pass g to the rule functions; several cases reuse the same player
// slots in a loop, so each one sets every field it reads.
class BankPapersTest : public testing::RuleTest {
protected:

    // Player p in the game with `wallet`, last taxed at that wallet.
    void Seat(int p, const char* wallet) {
        s.CJoG[p].enabled = true;
        // The same string goes to text and tag, so a seated player starts with the two fields
        // equal.
        s.CarteiRa[p].text = s.CarteiRa[p].tag = wallet;
    }
    const std::string& WalletText(int p) const { return s.CarteiRa[p].text; }
};

// Offers open at steps 20, 41 and 62, 21 pregões apart; buying 10000 at step 20 leaves 10000 in
// the wallet and 15000 owed, paid in twenty parts of 15000 / 20 = 750 from step 21 to 40, so 10000
// + 20 × 750 = 25000.
TEST_F(BankPapersTest, CreditTitleOfferOpensEvery21PregoesAndPaysTwentyParts) {
    Seat(1, "20.000,00");
    std::vector<int> openings;
    for (int step = 1; step <= 62; ++step) {
        RunCreditTitleCycle(g);
        // Whether the offer is open is read from the back colour itself, so the next check only
        // pins the colour to one of its two values, and the pointer check ties the hand pointer to
        // the open offer.
        const bool open = s.LTCrediT.back == colors::PaleYellow;
        EXPECT_EQ(s.LTCrediT.back, open ? colors::PaleYellow : colors::Olive) << step;
        EXPECT_EQ(s.LTCrediT.pointer, open ? Pointer::Hand : Pointer::Default) << step;
        if (open) openings.push_back(step);
        if (step == 20) {
            // The amounts are indexed by player number: slot 1 is player 1 and slot 0 stays empty.
            BuyCreditTitles(g, {Money(), Amount("10000"), Money(), Money()});
            EXPECT_EQ(WalletText(1), "10.000,00");
            EXPECT_EQ(s.CreditTitleHoldings[1], 15000.0f);
        }
        // 750 a pregão from step 21 to 40, written without a format.
        if (step == 21) {
            EXPECT_EQ(WalletText(1), "10750");
        }
        if (step == 40) {
            EXPECT_EQ(WalletText(1), "25000");
        }
        // What the net fortune counts as still to come is what is yet unpaid.
        if (step >= 20 && step <= 41) {
            // At step 20, just after the purchase, this is 25000 - 10000 = 15000; it falls by 750
            // a pregão, reaches 0 at step 40 and must stay 0 at step 41.
            EXPECT_EQ(CreditTitlePaymentsDue(s, 1), Money::Whole(25000) - ReadMoney(s.CarteiRa[1])) << step;
        }
        // The next offer clears what is owed without paying it again.
        if (step == 41) {
            // Step 41 is the next opening: the wallet keeps the 25000 of step 40, and the holding
            // drops to zero instead of paying a twenty-first part.
            EXPECT_EQ(WalletText(1), "25000");
            EXPECT_EQ(s.CreditTitleHoldings[1], 0.0f);
        }
    }
    EXPECT_EQ(openings, (std::vector<int>{20, 41, 62}));
}

// The amount owed is half as much again: 1234,57 × 1,5 = 1851,855, and 20000 - 1234,57 = 18765,43
// is left; a zero or negative amount buys nothing but still comes back formatted as "20.000,00".
TEST_F(BankPapersTest, CreditTitlePurchaseOwesHalfAsMuchAgainOnlyWhenPaid) {
    const struct {
        const char* why;
        bool inGame;
        const char* amount;
        const char* walletAfter;
        float owed;
    } cases[] = {
        {"titles of 10000", true, "10000", "10.000,00", 15000.0f},
        {"four decimals kept for the amount owed", true, "1234,57", "18.765,43", 1851.855f},
        {"nothing bought rewrites the wallet", true, "0", "20.000,00", 0.0f},
        {"a negative amount buys nothing", true, "-500", "20.000,00", 0.0f},
        {"a player out of the game owes nothing", false, "500", "KORVAL-III     ", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case reuses player 2, so the holding left by the case before must be cleared.
        s.CreditTitleHoldings[2] = 0;
        s.CJoG[2].enabled = c.inGame;
        // The wallet starts as "20000" in plain digits, so a formatted text afterwards shows that
        // the purchase rewrote it.
        s.CarteiRa[2].text = s.CarteiRa[2].tag = c.inGame ? "20000" : kAbsentWallet;
        BuyCreditTitles(g, {Money(), Money(), Amount(c.amount), Money()});
        EXPECT_EQ(WalletText(2), c.walletAfter);
        EXPECT_EQ(s.CreditTitleHoldings[2], c.owed);
    }
}

// A player may buy only with a wallet of at least 1,00, while in the game and with nothing yet
// owed from this offer: 0,99 is refused.
TEST_F(BankPapersTest, ACreditTitleBoxIsOpenOncePerOfferToAPlayerWithMoney) {
    const struct {
        const char* why;
        bool inGame;
        const char* wallet;
        float owed;
        bool may;
    } cases[] = {
        {"a wallet of 1", true, "1,00", 0, true},
        {"a wallet below 1", true, "0,99", 0, false},
        {"already bought in this offer", true, "5.000,00", 750, false},
        {"out of the game", false, kAbsentWallet.c_str(), 0, false},
        {"bankrupt", false, kBankruptWallet.c_str(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s.CJoG[3].enabled = c.inGame;
        s.CarteiRa[3].text = c.wallet;
        // A nonzero holding stands for a purchase already made in the current offer.
        s.CreditTitleHoldings[3] = c.owed;
        EXPECT_EQ(MayBuyCreditTitles(g, 3), c.may);
    }
}

// The rows fit term = 10 + Int(25 × first draw), price = 300 + 100 × Int(32 × second draw), rate =
// 0,10 + 0,02 × term + Int(30 × third draw) / 100 and redemption = price × (1 + rate); for the
// first row that gives 17, 1500, 0,44 + 0,15 = 0,59 and 1500 × 1,59 = 2385.
TEST_F(BankPapersTest, DebentureTermsComeFromThreeDraws) {
    const struct {
        double term, price, rate;
        int termOut;
        const char* priceOut;
        float rateOut;
        const char* redemption;
    } cases[] = {
        {0.28, 0.39, 0.5, 17, "1500", 0.59f, "2385"},  // 59 % of 1500 on top
        {0, 0, 0, 10, "300", 0.30f, "390"},            // the lowest of each
        {0.9999, 0.9999, 0.9999, 34, "3400", 1.07f, "7038"},
        {0.28, 0, 0, 17, "300", 0.44f, "432"},          // the rate rises with the term
        {0.28, 0, 0.9999, 17, "300", 0.73f, "519"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.termOut);
        // The draws are queued in the order term, price, rate, the order DrawDebentureTerms is
        // expected to consume them.
        for (double r : {c.term, c.price, c.rate}) g.random.Queue(r);
        const DebentureTerms t = DrawDebentureTerms(g);
        EXPECT_EQ(t.term, c.termOut);
        EXPECT_EQ(t.unitPrice, Amount(c.priceOut));
        EXPECT_EQ(t.rate, c.rateOut);
        EXPECT_EQ(t.redemption, Amount(c.redemption));
    }
}

TEST_F(BankPapersTest, DebenturesAreRedeemedAtTermAndNoOfferOpensMeanwhile) {
    Seat(1, "1.000,00");
    Seat(2, "1.000,00");
    DebentureSubscription d;
    d.term = 3;
    d.redemption = Amount("2385");
    // Counts and totals are indexed by player: player 1 takes 3 units for 4500, 1500 each, and
    // player 2 none, so only player 1's wallet drops, 1000 - 4500 = -3500.
    d.counts = {0, 3, 0, 0};
    d.totals = {Money(), Amount("4500"), Money(), Money()};
    ASSERT_TRUE(BuyDebentures(g, d));
    EXPECT_EQ(WalletText(1), "-3.500,00");
    EXPECT_EQ(s.DebentureIssue.debentureUnits[1], 3);
    EXPECT_EQ(s.DebentureIssue.debentureUnits[2], 0);
    // Light blue marks a running issue, as against pale yellow for an open offer and olive for
    // none.
    EXPECT_EQ(s.LDeBentuRe.back, colors::LightBlue);

    // No draw is made while the issue runs: an opening draw stays queued.
    g.random.Queue(0.72);
    RunDebentureCycle(g);
    RunDebentureCycle(g);
    // Each cycle counts the term down by one, from 3 to 1, while the wallet stays at -3500.
    EXPECT_EQ(s.DebentureIssue.debentureTerm, 1);
    EXPECT_EQ(s.LDeBentuRe.back, colors::LightBlue);
    EXPECT_EQ(WalletText(1), "-3.500,00");
    // The last pregão pays 3 x 2385 and draws at once: the queued 18 opens
    // a new offer.
    RunDebentureCycle(g);
    // 3 × 2385 = 7155 is paid out, so -3500 + 7155 = 3655, written without a format; player 2
    // holds no units and gets nothing.
    EXPECT_EQ(WalletText(1), "3655");
    EXPECT_EQ(WalletText(2), "1.000,00");
    EXPECT_EQ(s.DebentureIssue.debentureUnits[1], 0);
    EXPECT_EQ(s.DebentureIssue.redemptionValue, Money());
    EXPECT_EQ(s.LDeBentuRe.back, colors::PaleYellow);
    // Only 18 of the 25 draws keeps an offer open.
    const struct {
        double draw;
        Color after;
    } draws[] = {{0.7599, colors::PaleYellow}, {0.7, colors::Olive}, {0.76, colors::Olive}, {0.72, colors::PaleYellow}};
    for (const auto& c : draws) {
        g.random.Queue(c.draw);
        RunDebentureCycle(g);
        EXPECT_EQ(s.LDeBentuRe.back, c.after) << c.draw;
    }
}

// No count or total is positive, so nothing is bought: BuyDebentures returns false, no term
// starts, the offer stays open and the wallet is untouched.
TEST_F(BankPapersTest, DebenturesNobodyAskedForStartNoIssue) {
    Seat(1, "1.000,00");
    s.LDeBentuRe.back = colors::PaleYellow;
    DebentureSubscription d;
    d.term = 17;
    d.redemption = Amount("2385");
    d.counts = {0, 0, -2, 0};
    d.totals = {Money(), Money(), Amount("-3000"), Money()};
    EXPECT_FALSE(BuyDebentures(g, d));
    EXPECT_EQ(s.DebentureIssue.debentureTerm, 0);
    EXPECT_EQ(s.LDeBentuRe.back, colors::PaleYellow);
    EXPECT_EQ(WalletText(1), "1.000,00");
}

// Countdowns of 101 and 201, like 1, drop straight to 0; any other positive value counts down by
// one, and 0 or a negative value is left as it is.
TEST_F(BankPapersTest, PoliciesAgeAndExpire) {
    const struct {
        std::int16_t before, after;
    } cases[] = {{190, 189}, {181, 180}, {101, 0}, {260, 259}, {201, 0}, {1, 0}, {0, 0}, {-3, -3}};
    for (const auto& c : cases) {
        s.PolicyCountdown[2] = c.before;
        AgePolicies(g);
        EXPECT_EQ(s.PolicyCountdown[2], c.after) << c.before;
    }
}

// The line is a wallet below -31000: exactly -31000,00 is not paid and -31000,01 is. Silver covers
// from 180 down to 101 and adds 30000, so -35000 → -5000; gold at 250 brings -50000 to 0; 181 and
// 251 are still in grace.
TEST_F(BankPapersTest, AClaimIsPaidOnlyByACoveringPolicyBelowTheLine) {
    const struct {
        const char* why;
        bool inGame;
        std::int16_t countdown;
        const char* wallet;
        const char* walletAfter;
        std::int16_t countdownAfter;
    } cases[] = {
        {"silver covering", true, 180, "-35.000,00", "-5.000,00", 0},
        {"silver at its last pregão", true, 101, "-35.000,00", "-5.000,00", 0},
        {"silver in grace", true, 181, "-35.000,00", "-35.000,00", 181},
        {"exactly at the line", true, 150, "-31.000,00", "-31.000,00", 150},
        {"just below the line", true, 150, "-31.000,01", "-1.000,01", 0},
        {"gold covering", true, 250, "-50.000,00", "0,00", 0},
        {"gold in grace", true, 251, "-50.000,00", "-50.000,00", 251},
        {"no policy", true, 0, "-50.000,00", "-50.000,00", 0},
        {"out of the game", false, 150, "-50.000,00", "-50.000,00", 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s.CJoG[3].enabled = c.inGame;
        s.CarteiRa[3].text = s.CarteiRa[3].tag = c.wallet;
        s.PolicyCountdown[3] = c.countdown;
        // A paid claim sets the countdown to 0, so a policy pays once; the rows that are not paid
        // keep theirs.
        SettleInsuranceClaims(g);
        EXPECT_EQ(WalletText(3), c.walletAfter);
        EXPECT_EQ(s.PolicyCountdown[3], c.countdownAfter);
    }
}

TEST_F(BankPapersTest, AGoldClaimClearsLoanAndNotesAndDepositsTitles) {
    Seat(1, "-50.000,00");
    s.PolicyCountdown[1] = 230;
    s.LTBkS.text = "6,00";
    s.TbkHoldings[1] = 10;
    s.PromissoryDebt[1] = Amount("2000");
    // The flag makes LoanRunning true before the claim, so the check afterwards shows that the
    // claim lowered it.
    RaiseLoanFlag(s, 1);
    s.Loans[1] = {kCreDinheiro, 7, Amount("1100"), 0};
    SettleInsuranceClaims(g);
    EXPECT_EQ(WalletText(1), "0,00");
    EXPECT_FALSE(LoanRunning(s, 1));
    // The credit line stays kCreDinheiro while the term code and installment are zeroed.
    EXPECT_EQ(s.Loans[1].creditLine, kCreDinheiro);
    EXPECT_EQ(s.Loans[1].termCode, 0);
    EXPECT_EQ(s.Loans[1].installment, Money());
    EXPECT_EQ(s.PromissoryDebt[1], Money());
    EXPECT_EQ(s.TbkHoldings[1], 10 + 134);  // Int(800 / 6) + 1
    EXPECT_EQ(s.PolicyCountdown[1], 0);
}

TEST_F(BankPapersTest, AGoldClaimRepaysTheLenderOfALoanBetweenPlayers) {
    const struct {
        int lender;
        int termCode;
    } cases[] = {{1, 7}, {2, 107}, {3, 187}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lender);
        // All three seats are reset each case, so every lender starts from 1000.
        for (int p = 1; p <= 3; ++p) Seat(p, "1.000,00");
        // The borrower is player 3 when player 2 lends and player 2 otherwise, so lender and
        // borrower always differ.
        const int borrower = c.lender == 2 ? 3 : 2;
        s.CarteiRa[borrower].text = "-40.000,00";
        s.PolicyCountdown[borrower] = 220;
        RaiseLoanFlag(s, borrower);
        s.Loans[borrower] = {kPlayerLoan, static_cast<std::uint8_t>(c.termCode), Amount("1400"), 0};
        SettleInsuranceClaims(g);
        // The lender receives the 1400 installment, 1000 + 1400 = 2400.
        EXPECT_EQ(WalletText(c.lender), "2.400,00");
        EXPECT_EQ(s.Loans[borrower].installment, Money());
        // The players are 1 to 3, which sum to 6, so this is the one who is neither lender nor
        // borrower.
        const int bystander = 6 - c.lender - borrower;
        EXPECT_EQ(WalletText(bystander), "1.000,00");
    }
}

// What the scenario scripts show besides their `expect` lines.
TEST(BankPaperScenarios, InsuranceIsRefusedAtTheTwoHardestLevels) {
    // The box is matched as whole text, so any change to its title or wording breaks the count.
    const std::string refusal = OkBox(
        "information", "KORVAL-III \"Nosso ideal é lucrar !\" ",
        "Desculpe, mas o seguro não é habilitado nos níveis de dificuldade \"Mestre dos Mestres\" e \"Supremo\".\n"
        "Se você se achou bom o bastante para jogar nesse nível vire-se sem esta ajuda !");
    const auto run = RunScenario("insurance_levels.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    // Two refusals, one for each of the two levels the message names.
    EXPECT_EQ(run.Count(refusal), 2) << run.Transcript();
}

TEST(BankPaperScenarios, OfferWindowsOpenAndPoliciesSellWithTheirCues) {
    const struct {
        const char* script;
        std::vector<std::string> run;
    } cases[] = {
        {"credit_titles_offer.kvs", {"cue Calc12", "open FTCreDiT"}},
        {"debenture_issue.kvs", {"cue Calc12", "open FDebenTuRe"}},
        {"insurance_policies.kvs", {"cue Calc13", "close FAPoliCe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = RunScenario(c.script);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        // HasRun must find the cue line followed by the window line of each case.
        EXPECT_TRUE(run.HasRun(c.run)) << run.Transcript();
    }
}

}  // namespace
}  // namespace korval
