#include "bank/insurance.h"

#include "bank/credit_lines.h"
#include "core/board_flags.h"
#include "core/game.h"
#include "core/levels.h"

namespace korval {

namespace {

// PolicyCountdown: silver runs down from 190 and expires at 100, gold from
// 260 to 200; the first ten pregões of each are grace.
constexpr std::int16_t kSilverStart = 190;
constexpr std::int16_t kSilverGraceEnd = 181;  // below this a silver policy covers
constexpr std::int16_t kSilverEnd = 100;
constexpr std::int16_t kGoldStart = 260;
constexpr std::int16_t kGoldGraceEnd = 251;    // below this (and above its end) a gold policy covers
constexpr std::int16_t kGoldEnd = 200;

constexpr Money kClaimLine = Money::Whole(-31000);
constexpr Money kSilverPayout = Money::Whole(30000);
constexpr Money kGoldTbkDeposit = Money::Whole(800);

const char* const kRefusalTitle = "KORVAL-III \"Nosso ideal é lucrar !\" ";
const char* const kRefusalText =
    "Desculpe, mas o seguro não é habilitado nos níveis de dificuldade \"Mestre dos Mestres\" e \"Supremo\".\n"
    "Se você se achou bom o bastante para jogar nesse nível vire-se sem esta ajuda !";

// The gold policy clears the loan: a loan between players repays its lender
// at once, a bank loan is simply forgiven; the blocked titles stay lost.
void SettleLoan(Game& g, int p) {
    GameState& s = g.s;
    if (!LoanRunning(s, p)) return;
    LowerLoanFlag(s, p);
    Loan& loan = s.Loans[p];
    if (loan.creditLine == kPlayerLoan) {
        const int lender = LenderOfTerm(loan.termCode);
        Step(g, "PayGoldClaim.RepayLender", [&] { SetWallet(g, lender, Wallet(g, lender) + loan.installment, TextForm::Grouped); });
    }
    loan.installment = Money();
    loan.termCode = 0;
    loan.blockedTbks = 0;
}

void PayGoldClaim(Game& g, int p) {
    GameState& s = g.s;
    SetWallet(g, p, "0,00");
    SettleLoan(g, p);
    Step(g, "PayGoldClaim.DepositTitles", [&] {
        const auto titles = IntPart(kGoldTbkDeposit.ToDouble() / ReadReal(s.TbkPrice)) + 1;
        s.TbkHoldings[p] = ToInt32(static_cast<double>(s.TbkHoldings[p] + titles));
    });
    s.PolicyCountdown[p] = 0;
    s.PromissoryDebt[p] = Money();
}

}  // namespace

void OpenInsurance(Game& g) {
    GameState& s = g.s;
    if (!s.IsInGame(s.CurrentPlayer)) return;
    if (!InsuranceOffered(s.DifficultyLevel)) {
        g.ui->MsgBox(Icon::Information, Buttons::Ok, kRefusalTitle, kRefusalText);
        return;
    }
    if (!InsuredShown(s)) g.ui->ShowModal("FAPoliCe");
}

bool WalletCovers(const Game& g, int p, Money price) {
    try {
        return Wallet(g, p) >= price;
    } catch (const RuleError& e) {
        Skip(g, "WalletCovers", e.what());
        return false;
    }
}

void BuyPolicy(Game& g, int p, int policy) {
    if (policy != kSilverPolicy && policy != kGoldPolicy) return;
    const bool silver = policy == kSilverPolicy;
    // The policy runs only once it is paid for.
    Step(g, "BuyPolicy", [&] {
        SetWallet(g, p, Wallet(g, p) - (silver ? kSilverPolicyPrice : kGoldPolicyPrice), TextForm::Grouped);
        g.s.PolicyCountdown[p] = silver ? kSilverStart : kGoldStart;
    });
    g.ui->PlayCue("Calc13");
    ShowInsured(g.s, true);
}

void SettleInsuranceClaims(Game& g) {
    GameState& s = g.s;
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        if (!s.IsInGame(p) || s.PolicyCountdown[p] <= 0) continue;
        Step(g, "SettleInsuranceClaims", [&] {
            if (Wallet(g, p) >= kClaimLine) return;
            const std::int16_t c = s.PolicyCountdown[p];
            if (c < kSilverGraceEnd) {
                SetWallet(g, p, Wallet(g, p) + kSilverPayout, TextForm::Grouped);
                s.PolicyCountdown[p] = 0;
            } else if (c > kGoldEnd && c < kGoldGraceEnd) {
                PayGoldClaim(g, p);
            }
        });
    }
}

void AgePolicies(Game& g) {
    for (int p = kFirstPlayer; p <= kLastPlayer; ++p) {
        std::int16_t& c = g.s.PolicyCountdown[p];
        if (c <= 0) continue;
        --c;
        if (c == kGoldEnd || c == kSilverEnd) c = 0;  // expired
    }
}

}  // namespace korval
