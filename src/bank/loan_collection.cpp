#include "bank/loan_collection.h"

#include <algorithm>

#include "bank/credit_lines.h"
#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

void AddToWallet(Game& g, int p, Money amount) {
    Step(g, "CollectLoans.Pay", [&] { SetWallet(g, p, Wallet(g, p) + amount, TextForm::Grouped); });
}

void TakeFromWallet(Game& g, int p, Money amount) {
    Step(g, "CollectLoans.Pay", [&] { SetWallet(g, p, Wallet(g, p) - amount, TextForm::Grouped); });
}

void CloseLoan(GameState& s, int p) {
    LowerLoanFlag(s, p);
    s.Loans[p].installment = Money();
}

// One lance of player p's loan: the count runs down, the installment is taken
// when due, and the loan closes at the end of its term.
void CollectLoan(Game& g, int p) {
    GameState& s = g.s;
    Loan& loan = s.Loans[p];
    if (loan.termCode > 0) --loan.termCode;
    const int left = loan.termCode;
    switch (loan.creditLine) {
        case kCredInvest:
            if (left != 0) return;
            LowerLoanFlag(s, p);
            Step(g, "CollectLoans.ReturnTitles", [&] {
                std::int32_t held;
                if (__builtin_add_overflow(s.TbkHoldings[p], loan.blockedTbks, &held)) throw OverflowError();
                s.TbkHoldings[p] = held;
            });
            loan.blockedTbks = 0;
            TakeFromWallet(g, p, loan.installment);
            loan.installment = Money();
            return;
        case kSecurCredit:
            // Ten lances of grace, then twenty installments.
            if (left <= 19) TakeFromWallet(g, p, loan.installment);
            if (left != 0) return;
            LowerLoanFlag(s, p);
            loan.blockedTbks = 0;  // the deposit's titles stay with the bank
            loan.installment = Money();
            return;
        case kPlayerLoan:
        {
            // The count ends at the lender's offset: 0, 100 or 180.
            const int lender = left == 0 ? 1 : left == 100 ? 2 : left == 180 ? 3 : 0;
            if (lender == 0) return;
            TakeFromWallet(g, p, loan.installment);
            // A lender who left the game gets nothing: the money is gone.
            AddToWallet(g, lender, loan.installment);
            CloseLoan(s, p);
            return;
        }
        case kCreDinheiro:
            TakeFromWallet(g, p, loan.installment);
            if (left == 0) CloseLoan(s, p);
            return;
        case kHotMoney:
            if (left != 0) return;
            TakeFromWallet(g, p, loan.installment);
            CloseLoan(s, p);
            return;
        default: return;
    }
}

}  // namespace

void CollectLoans(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p)
        if (LoanRunning(g.s, p)) CollectLoan(g, p);
}

Money LoanPaymentsDue(const GameState& s, int p) {
    if (!LoanRunning(s, p)) return Money();
    const Loan& loan = s.Loans[p];
    // A count at 0 stays 0 and closes the loan at the next collection.
    const int left = std::max<int>(loan.termCode, 1);
    switch (loan.creditLine) {
        case kCredInvest:
        case kPlayerLoan:
        case kHotMoney: return loan.installment;
        case kSecurCredit: return SaturatingTimes(loan.installment, std::min(left, 20));
        case kCreDinheiro: return SaturatingTimes(loan.installment, left);
        default: return Money();  // never collected
    }
}

Money LoanRepaymentsDue(const GameState& s, int p) {
    Money due;
    for (int b = kFirstPlayer; b <= kLastPlayer; ++b) {
        if (b == p || !LoanRunning(s, b) || s.Loans[b].creditLine != kPlayerLoan) continue;
        if (LenderOfTerm(s.Loans[b].termCode) == p) due = SaturatingAdd(due, s.Loans[b].installment);
    }
    return due;
}

}  // namespace korval
