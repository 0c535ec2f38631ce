/*
 * Holds the bank's fixed table of five credit lines and the rules around a loan: who may open the
 * bank or borrow, each line's maximum, the contract panel's figures, and the booking of a signed
 * contract. For a loan between players the lender is folded into the selected term by adding 0,
 * 100 or 180. LenderOffset, LenderOfTerm and WithoutLenderOffset must therefore agree with each
 * other and with ChooseLender and SignLoanContract. Each wallet change in SignLoanContract runs as
 * a named Step.
 */
#include "bank/credit_lines.h"

#include <algorithm>

#include "core/board_flags.h"
#include "core/game.h"

namespace korval {

namespace {

const char* const kRefusalTitle = "KORVAL-III  Aqui seu dinheiro é bem-vindo!";
const char* const kRefusalText =
    "Você tem dívida pendente e, portanto, não está habilitado a contrair nenhum outro empréstimo ou "
    "financiamento.";
const char* const kPoorLenderText = "O Jogador não possui dinheiro suficiente para a concessão de empréstimo.";

// Entries stay in code order because CreditLineOf indexes at code − 1; SecurCredit's second and
// third options are empty defaults.
const std::array<CreditLine, 5> kCreditLines = {{
    {kCredInvest, "Command3", "CredInvest", "CREDINVEST", " Detalhes do CREDINVEST",
     "Juros subsidiados, mas metade do valor solicitado fica em TBKs que não podem ser vendidas nem resgatadas "
     "pelo jogador ( são bloqueadas ) até o final do empréstimo.",
     {{{5, "5 Lances", "3%", 0.03f}, {15, "15 Lances", "10%", 0.10f}, {30, "30 Lances", "25%", 0.25f}}}},
    {kSecurCredit, "Command5", "SecurCredit", "SECURCREDIT", " Detalhes do SECURCREDIT",
     "Você deposita 20% do valor do empréstimo no B.K. e resgata 80% do valor solicitado, os outros 20% ficam "
     "aplicados em TBKs bloqueadas e não resgatáveis.\n"
     "Há 10 lances de carência e a dívida começa a ser resgatada, parceladamente, nos vinte lances subseqüentes.",
     {{{30, "30 Lances", "", 0.0f}, {}, {}}}},
    {kPlayerLoan, "Command7", "Empréstimo entre jogadores", "Empréstimo entre jogadores",
     " Detalhes do empréstimo entre jogadores.",
     "Um jogador concede a outro uma parte ou todo o montante em dinheiro que dispuser em carteira. O resgate se "
     "dá ao fim do prazo contratado.",
     {{{3, "3 Lances", "12%", 0.12f}, {10, "10 Lances", "40%", 0.40f}, {25, "25 Lances", "100%", 1.0f}}}},
    {kCreDinheiro, "Command6", "CreDinheiro", "CREDINHEIRO", " Detalhes do CREDINHEIRO",
     "O jogador paga parcelado o empréstimo que fizer.\nA cobrança se inicia já no lance seguinte.",
     {{{10, "10 Lances", "10%", 0.10f}, {20, "20 Lances", "20%", 0.20f}, {30, "30 Lances", "30%", 0.30f}}}},
    {kHotMoney, "Command4", "HotMoney", "HOT-MONEY", " Detalhes do HOT-MONEY",
     "Empréstimo de valores fixos resgatáveis de uma só vez ao fim do prazo previsto.",
     {{{1, "1 Lance", "10%", 0.10f}, {3, "3 Lances", "50%", 0.50f}, {5, "5 Lances", "100%", 1.0f}}}},
}};

// Fees are keyed by line and term without the lender offset; CredInvest and SecurCredit have no
// entries, so they pay none.
struct Fee {
    std::uint8_t line, term;
    Money fee;
};

constexpr Fee kContractFees[] = {
    {kHotMoney, 1, Money::Of("35,23")},     {kHotMoney, 3, Money::Of("98,72")},
    {kHotMoney, 5, Money::Of("154,25")},    {kCreDinheiro, 10, Money::Of("58,50")},
    {kCreDinheiro, 20, Money::Of("109,70")}, {kCreDinheiro, 30, Money::Of("154,25")},
    {kPlayerLoan, 3, Money::Of("80,00")},   {kPlayerLoan, 10, Money::Of("158,64")},
    {kPlayerLoan, 25, Money::Of("280,20")},
};

// The amount may be negative: the same helper credits the loan and takes the deposit, the fee and
// the lender's debit.
void AddToWallet(Game& g, int p, Money amount) {
    Step(g, "SignLoanContract.Pay", [&] { SetWallet(g, p, Wallet(g, p) + amount, TextForm::Grouped); });
}

std::string Grouped(Money m) { return FormatMoney(m, TextForm::Grouped); }
std::string Grouped(double v) { return FormatMoney(v, TextForm::Grouped); }

}  // namespace

const std::array<CreditLine, 5>& CreditLines() { return kCreditLines; }

// at() throws std::out_of_range for a code outside 1..5; code 0 wraps to a huge index and throws
// too.
const CreditLine& CreditLineOf(int code) { return kCreditLines.at(static_cast<std::size_t>(code - 1)); }

bool CanOpenBank(const Game& g) {
    const GameState& s = g.s;
    const int p = s.CurrentPlayer;
    if (!s.IsInGame(p)) return false;
    // With no loan running the wallet is never read. With a loan, a wallet of 500 or more opens
    // the bank. An unreadable wallet is passed to Skip and keeps the bank closed.
    if (!LoanRunning(s, p)) return true;
    try {
        return static_cast<float>(ReadReal(s.Wallet[p])) >= 500.0f;
    } catch (const RuleError& e) {
        Skip(g, "CanOpenBank", e.what());
        return false;
    }
}

// Only lenders 2 and 3 carry an offset; every other value, player 1 included, gets 0.
int LenderOffset(int lender) { return lender == 2 ? 100 : lender == 3 ? 180 : 0; }

// The inverse works because player-loan terms are at most 25. So 110 belongs to lender 2, 190 to
// lender 3, and 25 to lender 1.
int LenderOfTerm(int selectedTerm) { return selectedTerm > 180 ? 3 : selectedTerm > 100 ? 2 : 1; }

// Strips whichever offset is present: 190 and 110 both become 10, and 25 stays 25.
int WithoutLenderOffset(int selectedTerm) {
    if (selectedTerm > 180) selectedTerm -= 180;
    if (selectedTerm > 100) selectedTerm -= 100;
    return selectedTerm;
}

// Any running loan refuses, on every line, whatever amount is asked.
bool MayBorrow(Game& g, int borrower) {
    if (!LoanRunning(g.s, borrower)) return true;
    g.ui->MsgBox(Icon::Information, Buttons::Ok, kRefusalTitle, kRefusalText);
    return false;
}

std::optional<Money> LoanMaximum(const Game& g, int line, int borrower) {
    switch (line) {
        case kCredInvest: return Money::Whole(20000);
        // Five times the borrower's wallet, capped at 38000: a wallet of 6000 allows 30000, and
        // one of 9000 reaches the cap.
        case kSecurCredit: return std::min(SaturatingTimes(Wallet(g, borrower), 5), Money::Whole(38000));
        case kCreDinheiro: return Money::Whole(10000);
        case kHotMoney: return Money::Whole(2500);
        default: return std::nullopt;
    }
}

// The incoming term may already carry an earlier lender's offset. It is stripped before the new
// one is added, so switching from lender 2 to lender 3 turns 110 into 190.
std::optional<LenderChoice> ChooseLender(Game& g, int lender, int selectedTerm) {
    Money wallet;
    try {
        wallet = Wallet(g, lender);
    } catch (const RuleError& e) {
        Skip(g, "ChooseLender", e.what());
        return std::nullopt;  // a player out of the game lends nothing, silently
    }
    // A wallet of exactly 100 is refused as well.
    if (wallet <= Money::Whole(100)) {
        g.ui->MsgBox(Icon::None, Buttons::Ok, "KORVAL-III", kPoorLenderText);
        return std::nullopt;
    }
    return LenderChoice{wallet, WithoutLenderOffset(selectedTerm) + LenderOffset(lender)};
}

LoanQuote QuoteLoan(int line, Money amount, float rate, int selectedTerm) {
    const double a = amount.ToDouble();
    LoanQuote q;
    // The twenty installments of a SecurCredit add up to the amount; its
    // "Aprox. 40%" is no rate to charge on top.
    q.total = line == kSecurCredit ? Grouped(amount) : Grouped(amount * Money::FromReal(rate) + amount);
    switch (line) {
        case kCredInvest:
            // Half is credited; SignLoanContract holds the other half back as blocked titles.
            q.credited = Grouped(a / 2);
            q.installment = q.total;
            break;
        case kSecurCredit:
            // For 1000, the wallet gets 800 and each of the twenty installments is 50.
            q.credited = Grouped(a * 0.8);
            q.installment = Grouped(a / 20);
            break;
        case kPlayerLoan:
            q.credited = Grouped(amount);
            q.installment = q.total;
            break;
        case kCreDinheiro:
            // The installment divides the total after it has been formatted and parsed back, so it
            // carries the total's rounding: 1000 at 20% over 20 lances gives 1200 / 20 = 60.
            if (selectedTerm <= 0) throw RuleError("no term");
            q.credited = Grouped(amount);
            q.installment = Grouped(ParseMoney(q.total).ToDouble() / selectedTerm);
            break;
        case kHotMoney:
            // HotMoney credits the fixed 2500 whatever amount is passed.
            q.credited = Grouped(Money::Whole(2500));
            q.installment = q.total;
            break;
        default: throw RuleError("no credit line");
    }
    return q;
}

// Linear search; an unknown line and term pair returns a default-constructed Money.
Money ContractFee(int line, int term) {
    for (const Fee& f : kContractFees)
        if (f.line == line && f.term == term) return f.fee;
    return Money();
}

// Only the amount is checked before the loan is booked. The flag is raised and the credited sum
// paid before titles, deposit, fee and lender debit follow.
bool SignLoanContract(Game& g, int p, const LoanContract& c) {
    if (c.amount < Money::Whole(100)) return false;
    GameState& s = g.s;
    // The term is stored with its lender offset; 190, the largest, still fits a byte.
    const std::uint8_t term = ToByte(c.selectedTerm);
    Loan& loan = s.Loans[p];
    loan.creditLine = static_cast<std::uint8_t>(c.line);
    loan.termCode = term;
    loan.installment = c.installment;
    RaiseLoanFlag(s, p);
    AddToWallet(g, p, c.credited);

    const double a = c.amount.ToDouble();
    // Whole titles held back, one more than the share of the amount buys.
    auto holdBack = [&](double share) {
        // Held-back titles are the whole part of share / TBK price, plus one: a share of 500 at a
        // price of 30 gives 16 + 1 = 17.
        Step(g, "SignLoanContract.HoldBackTitles", [&] { loan.blockedTbks = ToInt32(static_cast<double>(IntPart(share / ReadReal(s.TbkPrice)) + 1)); });
    };
    if (c.line == kCredInvest) holdBack(a / 2);
    if (c.line == kSecurCredit) {
        // The deposit comes out after the credited sum went in: for 1000, +800 and then −200, with
        // titles for 200 held back.
        AddToWallet(g, p, -Money::FromReal(a * 0.2));
        holdBack(a * 0.2);
    }

    // A loan between players costs the same fee whoever lends.
    const Money fee = ContractFee(c.line, WithoutLenderOffset(c.selectedTerm));
    if (fee > Money()) AddToWallet(g, p, -fee);
    // The lender is recovered from the term and pays the full amount, while the borrower received
    // c.credited.
    if (c.line == kPlayerLoan) AddToWallet(g, LenderOfTerm(c.selectedTerm), -c.amount);
    return true;
}

}  // namespace korval
