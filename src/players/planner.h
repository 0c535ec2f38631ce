// What the two active personalities share: a memory of their own deals (as
// a person remembers what they bought), the defence against the profit
// remittance with an insurance policy, and ending a game they are left
// alone in.
#pragma once

#include "players/errands.h"

namespace korval {

class Planner : public Personality {
public:
    Planner(Seat seat, SeatMemory& memory)
        : Personality(seat, memory),
          fund_(memory.fund),
          lots_(memory.lots),
          titles_(memory.titles),
          policyAt_(memory.policyAt) {}

protected:

    // The boxes everybody at the table saw.
    void Saw(const ShownBox& box) override;

    // The turn as the board shows it after selecting the seat.
    struct Turn {
        long pregao = 0;
        Money wallet;
        std::optional<long> remittance;  // pregão of the next one
        long until = 1000000;            // pregões until then (1: the next pregão)
        bool insured = false;
    };
    std::optional<Turn> ReadTurn(const Screen& screen) const;

    // Plans the errands around a remittance that a policy covers: titles
    // three pregões before, a note two before (so that the wallet stands
    // below zero when the remittance comes and the policy pays). Returns
    // true when the turn belongs to the defence and nothing else is to be
    // done with the wallet.
    bool DefendAgainstRemittance(const Screen& screen, const Turn& turn, bool gold, std::deque<Errand>& errands);
    // Buys the policy when it would cover the next remittance.
    void InsureIfUseful(const Turn& turn, bool gold, std::deque<Errand>& errands);
    // A credit line of the bank window as a personality takes it.
    struct Loan {
        const char* line;  // its button in the bank window
        int option;        // its payment option
        long most;         // the most it lends
    };
    // Pays back a wallet left below zero out of the FUNCAP, or with `loan`
    // when the fund holds too little: any loan costs less than the
    // overdraft's 7.2 % a pregão.
    bool CoverDebt(const Screen& screen, const Turn& turn, const Loan& loan, std::deque<Errand>& errands);
    // Alone in the game with lots in hand: the game is won; ends it.
    bool EndIfAlone(const Screen& screen, std::deque<Errand>& errands);

    void Applied(long thousands) { fund_ += thousands * 1000; }
    void Redeemed(long thousands) { fund_ = std::max(0L, fund_ - thousands * 1000); }
    Errand Apply(long thousands);
    Errand Redeem(long thousands);

    // The least a wallet keeps between pregões: the fee is taken from it.
    static constexpr long kFloor = 250;

    // What the seat remembers, kept in its memory.
    long& fund_;      // korvals the seat keeps in the FUNCAP
    long& lots_;      // lots the seat bought
    long& titles_;    // bank titles the seat bought
    long& policyAt_;  // pregão after which the last policy was bought
};

}  // namespace korval
