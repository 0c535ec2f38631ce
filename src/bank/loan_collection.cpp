#include "bank/loan_collection.h"

#include "bank/credit_lines.h"
#include "core/game.h"

namespace korval {

namespace {

void AddToWallet(Game& g, int p, Money amount) {
    Try([&] { SetWallet(g, p, Wallet(g, p) + amount, TextForm::Grouped); });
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
            s.TbkHoldings[p] += loan.blockedTbks;
            loan.blockedTbks = 0;
            AddToWallet(g, p, -loan.installment);
            loan.installment = Money();
            return;
        case kSecurCredit:
            // Ten lances of grace, then twenty installments.
            if (left <= 19) AddToWallet(g, p, -loan.installment);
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
            AddToWallet(g, p, -loan.installment);
            // A lender who left the game gets nothing: the money is gone.
            AddToWallet(g, lender, loan.installment);
            CloseLoan(s, p);
            return;
        }
        case kCreDinheiro:
            AddToWallet(g, p, -loan.installment);
            if (left == 0) CloseLoan(s, p);
            return;
        case kHotMoney:
            if (left != 0) return;
            AddToWallet(g, p, -loan.installment);
            CloseLoan(s, p);
            return;
        default: return;
    }
}

}  // namespace

void CollectLoans(Game& g) {
    for (int p = 1; p <= 3; ++p)
        if (HasLoan(g.s, p)) CollectLoan(g, p);
}

}  // namespace korval
