// The Banco Korval's loans: the contract's quote, what signing moves, the
// collection schedule of every line, and the titles a debt purchase gives.
// The bank window itself is walked by the bank_*.kvs scenarios.
#include <gtest/gtest.h>


#include "bank/credit_lines.h"
#include "bank/debt_purchase.h"
#include "bank/loan_collection.h"
#include "core/game.h"
#include "rule_fixture.h"
#include "script_run.h"

namespace korval {
namespace {

// Parses amounts written like the wallets, with "." between thousands and "," before cents.
Money Amount(const char* text) { return ParseMoney(text); }

class BankTest : public testing::RuleTest {
protected:

    // Three players in the game with these wallets, none of them taxed.
    void Players(const char* w1, const char* w2, const char* w3) {
        // Index 0 stays unused because players are numbered 1 to 3. Both text and tag get the
        // wallet.
        const char* wallets[4] = {nullptr, w1, w2, w3};
        for (int p = 1; p <= 3; ++p) {
            g.s.CJoG[p].enabled = true;
            g.s.CarteiRa[p].text = g.s.CarteiRa[p].tag = wallets[p];
        }
    }
    std::string WalletText(int p) const { return g.s.CarteiRa[p].text; }
};

// Traced from the table: CreDinheiro 10000 at 20 % over 20 gives 12000 in 600 installments, while
// CredInvest pays its whole total at once and credits half. Half of 333,33 is 166,665, shown as
// 166,67. SecurCredit keeps the amount as its total and credits 80 %. HotMoney at 100 % doubles.
TEST(LoanQuote, FollowsEachLine) {
    const struct {
        int line;
        const char* amount;
        float rate;
        int term;
        const char* total;
        const char* installment;
        const char* credited;
    } cases[] = {
        {kCreDinheiro, "10000", 0.20f, 20, "12.000,00", "600,00", "10.000,00"},
        {kCreDinheiro, "10000", 0.30f, 30, "13.000,00", "433,33", "10.000,00"},
        {kCredInvest, "10000", 0.10f, 15, "11.000,00", "11.000,00", "5.000,00"},
        {kCredInvest, "333,33", 0.03f, 5, "343,33", "343,33", "166,67"},   // halves away from zero
        {kSecurCredit, "20000", 0.25f, 30, "20.000,00", "1.000,00", "16.000,00"},  // no rate of its own
        {kPlayerLoan, "1000", 0.40f, 110, "1.400,00", "1.400,00", "1.000,00"},
        {kHotMoney, "2500", 1.0f, 5, "5.000,00", "5.000,00", "2.500,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + c.amount);
        const LoanQuote q = QuoteLoan(c.line, Amount(c.amount), c.rate, c.term);
        EXPECT_EQ(q.total, c.total);
        EXPECT_EQ(q.installment, c.installment);
        EXPECT_EQ(q.credited, c.credited);
    }
    EXPECT_THROW(QuoteLoan(kCreDinheiro, Amount("100"), 0.1f, 0), RuleError);
    EXPECT_THROW(QuoteLoan(0, Amount("100"), 0.1f, 10), RuleError);
}

// Every case starts from the same wallets at a title price of 6,00. When a player lends, the
// lender's wallet pays the amount; for example, player 2 ends with 1000 + 1000 - 158,64 = 1841,36
// and player 1 with 5800. An amount below 100 signs nothing and moves nothing.
TEST_F(BankTest, SigningPaysTheBorrowerAndChargesDepositFeeAndLender) {
    const struct {
        const char* what;
        int borrower, line, term;
        const char* amount;
        const char* installment;
        const char* credited;
        const char* wallets[4];
        int blocked;
    } cases[] = {
        {"CreDinheiro 20 lances: fee 109,70", 1, kCreDinheiro, 20, "10000", "600", "10000",
         {"", "16.690,30", "1.000,00", "1.000,00"}, 0},
        {"CredInvest: no fee, half held as titles", 1, kCredInvest, 15, "10000", "11000", "5000",
         {"", "11.800,00", "1.000,00", "1.000,00"}, 834},
        {"SecurCredit: 20 % deposit back, its titles held", 1, kSecurCredit, 30, "20000", "1000", "16000",
         {"", "18.800,00", "1.000,00", "1.000,00"}, 667},
        {"HotMoney 5 lances: fee 154,25", 1, kHotMoney, 5, "2500", "5000", "2500",
         {"", "9.145,75", "1.000,00", "1.000,00"}, 0},
        {"from player 1, 10 lances: fee 158,64", 2, kPlayerLoan, 10, "1000", "1400", "1000",
         {"", "5.800,00", "1.841,36", "1.000,00"}, 0},
        {"from player 3 the same fee", 1, kPlayerLoan, 190, "1000", "1400", "1000",
         {"", "7.641,36", "1.000,00", "0,00"}, 0},
        {"below 100 nothing", 1, kCreDinheiro, 10, "99,99", "11", "99,99",
         {"", "6.800,00", "1.000,00", "1.000,00"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Players("6.800,00", "1.000,00", "1.000,00");
        g.s.LTBkS.text = "6,00";
        const int b = c.borrower;
        // Clears the record and the flag left by the previous case.
        g.s.Loans[b] = Loan{};
        g.s.Loans[b].blockedTbks = -1;  // untouched unless the line holds titles back
        LowerLoanFlag(g.s, b);
        const bool signed_ = SignLoanContract(g, b, {c.line, c.term, Amount(c.amount), Amount(c.installment), Amount(c.credited)});
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(WalletText(p), c.wallets[p]) << "player " << p;
        // A 0 in the table means the line holds no titles, so the field must keep the -1 set
        // above.
        EXPECT_EQ(g.s.Loans[b].blockedTbks, c.blocked == 0 ? -1 : c.blocked);
        EXPECT_EQ(LoanRunning(g.s, b), signed_);
        if (!signed_) continue;
        EXPECT_EQ(g.s.Loans[b].creditLine, c.line);
        EXPECT_EQ(g.s.Loans[b].termCode, c.term);
        EXPECT_EQ(g.s.Loans[b].installment, Amount(c.installment));
        EXPECT_EQ(g.s.TbkHoldings[b], 0);  // blocked titles are not the borrower's yet
    }
}

// A lender needs more than 100 in the wallet. Asking player 2 with code 205 gives 125, and asking
// player 1 with 125 gives 25, so any lender part already in the code is replaced, not added to. A
// bankrupt player cannot lend, and the refusal shows the message box.
TEST_F(BankTest, TheLenderIsFoldedIntoTheTermOnce) {
    Players("6.800,00", "101,00", "100,00");
    auto choice = ChooseLender(g, 3, 25);
    EXPECT_FALSE(choice);  // 100 is not enough
    choice = ChooseLender(g, 2, 205);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->selectedTerm, 125);
    EXPECT_EQ(choice->maximum, Amount("101"));
    EXPECT_EQ(ChooseLender(g, 1, 125)->selectedTerm, 25);
    g.s.CarteiRa[3].text = kBankruptWallet;
    EXPECT_FALSE(ChooseLender(g, 3, 25));
    EXPECT_EQ(Printed(), testing::OkBox("none", "KORVAL-III",
                                        "O Jogador não possui dinheiro suficiente para a concessão de empréstimo.") +
                             "\n");
}

// Collections run one pregão at a time until the loan closes.
struct Schedule {
    const char* what;
    int line, term;
    const char* installment;
    int blocked;
    int closesAfter;     // collections until the flag is lowered; 0 = never within 40
    int firstPayment;    // the first collection that takes money
    const char* paid;    // what the borrower paid in all
    int lender;          // who receives it (0 = nobody)
    int titlesReleased;
};

// Names each parameter by its description in gtest's output.
void PrintTo(const Schedule& s, std::ostream* os) { *os << s.what; }

class CollectionSchedule : public BankTest, public ::testing::WithParamInterface<Schedule> {};

// All wallets start at 0, so the borrower's wallet ends at minus what was paid. The amounts due to
// the borrower and to the lender, read before any collection, must equal that total.
TEST_P(CollectionSchedule, TakesWhatIsDueAndClosesAtTheEnd) {
    const Schedule& c = GetParam();
    const int b = 2;  // the borrower; players 1 and 3 may lend
    Players("0,00", "0,00", "0,00");
    g.s.Loans[b] = Loan{static_cast<std::uint8_t>(c.line), static_cast<std::uint8_t>(c.term), Amount(c.installment),
                        c.blocked};
    RaiseLoanFlag(g.s, b);
    // What the net fortune counts as still due is what the collection takes.
    const Money due = LoanPaymentsDue(g.s, b);
    const Money repaid = c.lender ? LoanRepaymentsDue(g.s, c.lender) : Money();
    int closedAt = 0, firstPayment = 0;
    // Stops at the first collection after which the loan is no longer running, or after 40.
    for (int n = 1; n <= 40 && closedAt == 0; ++n) {
        CollectLoans(g);
        // The first collection that moves the borrower's wallet.
        if (firstPayment == 0 && WalletText(b) != "0,00") firstPayment = n;
        if (!LoanRunning(g.s, b)) closedAt = n;
    }
    EXPECT_EQ(closedAt, c.closesAfter);
    EXPECT_EQ(firstPayment, c.firstPayment);
    EXPECT_EQ(-Wallet(g, b), Amount(c.paid));
    // A loan that closed late enough to leave its last payment out of 40 collections would not
    // match the amount due, so the check runs only when it closed or never should.
    if (closedAt != 0 || c.closesAfter == 0) {
        EXPECT_EQ(due, Amount(c.paid));
    }
    EXPECT_EQ(repaid, c.lender ? Amount(c.paid) : Money());
    for (int p : {1, 3}) EXPECT_EQ(Wallet(g, p), p == c.lender ? Amount(c.paid) : Money()) << "player " << p;
    EXPECT_EQ(g.s.TbkHoldings[b], c.titlesReleased);
    if (closedAt == 0) return;
    EXPECT_EQ(g.s.Loans[b].installment, Money());
    EXPECT_EQ(g.s.Loans[b].blockedTbks, 0);
    EXPECT_EQ(g.s.Loans[b].creditLine, c.line);  // kept after the end
}

INSTANTIATE_TEST_SUITE_P(
    EveryLine, CollectionSchedule,
    ::testing::Values(
        Schedule{"SecurCredit: ten free lances, twenty installments, titles lost", kSecurCredit, 30, "1000", 667, 30,
                 11, "20000", 0, 0},
        Schedule{"CreDinheiro: from the first pregão on", kCreDinheiro, 10, "1100", 0, 10, 1, "11000", 0, 0},
        Schedule{"CredInvest: the whole debt at the end, titles released", kCredInvest, 15, "11000", 834, 15, 15,
                 "11000", 0, 834},
        Schedule{"HotMoney of one lance: the very next pregão", kHotMoney, 1, "2750", 0, 1, 1, "2750", 0, 0},
        Schedule{"from player 1", kPlayerLoan, 3, "1120", 0, 3, 3, "1120", 1, 0},
        Schedule{"from player 3", kPlayerLoan, 183, "1120", 0, 3, 3, "1120", 3, 0},
        Schedule{"a count already at 0 stays there", kCreDinheiro, 0, "100", 0, 1, 1, "100", 0, 0},
        Schedule{"an unknown line never ends", 9, 5, "100", 0, 0, 0, "0", 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Player 1 pays player 2 first, so player 2 holds 200 + 500 = 700 when paying 700 to player 3 and
// ends at 0.
TEST_F(BankTest, AChainOfLoansBetweenPlayersPaysInPlayerOrder) {
    Players("0,00", "200,00", "0,00");
    g.s.Loans[1] = Loan{kPlayerLoan, 101, Amount("500"), 0};  // owes player 2
    g.s.Loans[2] = Loan{kPlayerLoan, 181, Amount("700"), 0};  // owes player 3
    RaiseLoanFlag(g.s, 1);
    RaiseLoanFlag(g.s, 2);
    CollectLoans(g);
    EXPECT_EQ(WalletText(1), "-500,00");
    EXPECT_EQ(WalletText(2), "0,00");
    EXPECT_EQ(WalletText(3), "700,00");
}

// The borrower still pays (1000 - 700 = 300) and the loan closes, but the bankrupt lender's wallet
// is left as it was.
TEST_F(BankTest, ALenderOutOfTheGameGetsNothingAndTheLoanStillCloses) {
    Players("1.000,00", "0,00", "0,00");
    g.s.CarteiRa[3].text = kBankruptWallet;
    g.s.CJoG[3].enabled = false;
    g.s.Loans[1] = Loan{kPlayerLoan, 181, Amount("700"), 0};
    RaiseLoanFlag(g.s, 1);
    // A lowered flag is not collected, whatever its record says.
    g.s.Loans[2] = Loan{kCreDinheiro, 5, Amount("100"), 0};
    CollectLoans(g);
    EXPECT_EQ(WalletText(1), "300,00");
    EXPECT_EQ(WalletText(3), kBankruptWallet);
    EXPECT_FALSE(LoanRunning(g.s, 1));
    EXPECT_EQ(g.s.Loans[1].installment, Money());
    EXPECT_EQ(WalletText(2), "0,00");
    EXPECT_EQ(g.s.Loans[2].termCode, 5);
}

// Prices of half a korval or more count as the nearest whole number. Each case then gives one more
// than the whole part of debt/price: 10000/6 gives 1666, so 1667; 500/7 gives 71, so 72; 1000/0,40
// gives 2500, so 2501. The debtor's wallet returns to 0.
TEST_F(BankTest, ADebtBuysTitlesWorthAboutItAtTheTitlePrice) {
    const struct {
        const char* price;
        const char* debt;
        int titles;
    } cases[] = {
        {"6,00", "10.000,00", 1667},
        {"6,40", "10.000,00", 1667},  // the price counts as 6
        {"6,60", "500,00", 72},       // and as 7
        {"0,40", "1.000,00", 2501},   // below half a korval the price counts as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Players("20.000,00", "0,00", "0,00");
        g.s.CarteiRa[2].text = std::string("-") + c.debt;
        g.s.TbkHoldings[1] = 0;
        g.s.LTBkS.text = c.price;
        const DebtQuote q = QuoteDebt(g, 2);
        // The quoted price goes through its grouped text and back, so the purchase pays the price
        // as shown.
        ASSERT_TRUE(BuyDebt(g, 1, 2, q.debt, ParseMoney(FormatMoney(q.price, TextForm::Grouped))));
        EXPECT_EQ(g.s.TbkHoldings[1], c.titles);
        EXPECT_EQ(WalletText(2), "0,00");
    }
    // No price at all: nothing is paid.
    Players("20.000,00", "-100,00", "0,00");
    g.s.LTBkS.text = "0,00";
    // A price of 0 refuses the purchase, and neither wallet changes.
    EXPECT_FALSE(BuyDebt(g, 1, 2, Amount("100"), Amount("48")));
    EXPECT_EQ(WalletText(1), "20.000,00");
    EXPECT_EQ(WalletText(2), "-100,00");
}

}  // namespace
}  // namespace korval
