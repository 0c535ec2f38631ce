// Cauteloso: keeps its money in the FUNCAP, holds a few lots and the bank
// titles its promissory notes need, insures itself with the silver policy
// and lets the policy pay the profit remittance; pays back any debt at once,
// with a small loan repaid from the next pregão on when the fund holds
// nothing. Keeps clear of the bank's crash: while the bank's titles stand
// low its new money goes to gold. Never bids, never deals with the black
// market.
#include "players/personalities.h"
#include "players/planner.h"

namespace korval {

namespace {

constexpr long kReserve = 600;       // korvals kept in the wallet
constexpr long kFewLots = 40;        // enough to lead a table of fund holders
// Below this price of the bank's titles a crash is near (it comes when the
// price falls to nothing).
constexpr double kTitlesLow = 2;

class Cauteloso : public Planner {
public:
    using Planner::Planner;

    void PlanTurn(const Screen& screen, std::deque<Errand>& errands) override {
        const auto turn = ReadTurn(screen);
        if (!turn || EndIfAlone(screen, errands)) return;
        // Around a covered remittance the wallet must stay low.
        if (DefendAgainstRemittance(screen, *turn, false, errands)) return;
        if (CoverDebt(screen, *turn, kSmallLoan, errands)) return;
        InsureIfUseful(*turn, false, errands);
        long wallet = turn->wallet.Raw() / Money::kScale;
        if (!errands.empty()) return;  // the policy or the titles took this turn's money
        // Not covered: the remittance is paid from the fund.
        if (turn->until == 1 && !turn->insured) {
            const long due = RemittanceAmountShown(screen, seat_.level).Raw() / Money::kScale;
            if (wallet < due + 500 && fund_ >= 1000) errands.push_back(Redeem((due + 500 - wallet) / 1000 + 1));
            return;
        }
        if (lots_ < kFewLots && wallet > kReserve + 800) {
            const int company = MostFreeCompany(screen);
            const Money budget = Money::Whole(std::min(800L, wallet - kReserve));
            errands.push_back(BuyLotsErrand(company, budget, kFewLots - lots_, &lots_));
            return;
        }
        if (wallet <= kReserve + 1000) return;
        // The fund pays 2 % a pregão, gold a quarter of that, but a crash
        // confiscates the fund and leaves gold alone: while a crash is near
        // the surplus goes to gold. (Gold bought in calm times leaves the
        // wallet too thin for the policy and the note that beat the
        // remittance: the study showed it.)
        const long surplus = wallet - kReserve;
        const auto titles = screen.Amount("Form1", "LTBkS");
        const bool crashNear = titles && titles->ToDouble() <= kTitlesLow;
        const long toGold = crashNear ? surplus : 0;
        if (const long grams = GramsFor(screen, toGold); grams > 0) errands.push_back(GoldErrand(grams));
        if (surplus - toGold >= 1000) errands.push_back(Apply((surplus - toGold) / 1000));
    }

private:
    // CreDinheiro over 10 pregões: the cheapest money the bank lends.
    static constexpr Loan kSmallLoan{"Command6", 1, 10000};
};

}  // namespace

std::unique_ptr<Personality> MakeCauteloso(Seat seat, SeatMemory& memory) {
    return std::make_unique<Cauteloso>(seat, memory);
}

}  // namespace korval
