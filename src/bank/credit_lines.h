#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/board_flags.h"
#include "core/money.h"

namespace korval {
struct Game;
struct GameState;

// The five credit lines of the Banco Korval, by their loan codes.
enum CreditLineCode : std::uint8_t {
    kCredInvest = 1,
    kSecurCredit = 2,
    kPlayerLoan = 3,
    kCreDinheiro = 4,
    kHotMoney = 5,
};

struct PaymentOption {
    std::uint8_t term = 0;     // lances
    const char* caption = "";  // "15 Lances"
    const char* rateText = ""; // "10%"
    float rate = 0;
};

struct CreditLine {
    std::uint8_t code;
    const char* button;        // the bank window's button for it
    const char* caption;
    const char* contractName;
    const char* detailsTitle;
    const char* details;
    std::array<PaymentOption, 3> options;  // SecurCredit has only the first
};

// In the order of their codes; CreditLineOf(code) for codes 1..5.
const std::array<CreditLine, 5>& CreditLines();
const CreditLine& CreditLineOf(int code);

inline constexpr const char* kSecurCreditRateText = "Aprox. 40%";

// The board's bank area opens the bank for a player in the game, unless the
// player owes a loan and has less than 500 in the wallet.
bool CanOpenBank(const Game& g);

// A loan between players folds its lender into the term: 0 for player 1,
// 100 for player 2, 180 for player 3.
int LenderOffset(int lender);
int LenderOfTerm(int selectedTerm);
int WithoutLenderOffset(int selectedTerm);

// A player asking for a credit line while owing a loan is refused with a
// message; true when the player may borrow.
bool MayBorrow(Game& g, int borrower);

// Largest amount of a bank line; none for the loan between players, where
// the lender's wallet decides. May throw RuleError.
std::optional<Money> LoanMaximum(const Game& g, int line, int borrower);

// The lender of a loan between players must hold more than 100: then the
// lender's wallet is the maximum and the selected term carries the lender's
// offset. A poorer lender is refused with a message; a lender out of the
// game is ignored. Both leave the choice as it was (nullopt).
struct LenderChoice {
    Money maximum;
    int selectedTerm = 0;
};
std::optional<LenderChoice> ChooseLender(Game& g, int lender, int selectedTerm);

// The contract panel's figures as it shows them ("##,##0.00"): the total
// debt, the installment and what the wallet receives. Throws RuleError.
struct LoanQuote {
    std::string total, installment, credited;
};
LoanQuote QuoteLoan(int line, Money amount, float rate, int selectedTerm);

// The fee charged at signing for a line and term (without the lender
// offset); zero where the line charges none.
Money ContractFee(int line, int term);

struct LoanContract {
    int line = 0;
    int selectedTerm = 0;  // with the lender offset of a loan between players
    Money amount;
    Money installment;
    Money credited;
};

// Books the loan, raises the flag, pays the borrower, holds back the
// titles, takes the deposit and the fee and debits the lender. False (and
// nothing done) for an amount below 100.
bool SignLoanContract(Game& g, int borrower, const LoanContract& c);

}  // namespace korval
