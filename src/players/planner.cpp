#include "players/planner.h"

#include <cmath>

#include "core/levels.h"
#include "turn/remittance.h"

namespace korval {

namespace {
bool Starts(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

void Planner::Saw(const ShownBox& box) {
    // The bank's crash confiscates the FUNCAP and all but a single title.
    if (box.text.find("valoração negativa") != std::string::npos) {
        fund_ = 0;
        if (titles_ > 1) titles_ = 0;
    }
    if (Starts(box.text, "A dívida do jogador " + std::to_string(seat_.number))) fund_ = lots_ = titles_ = 0;
}

std::optional<Planner::Turn> Planner::ReadTurn(const Screen& screen) const {
    const auto wallet = WalletOf(screen, seat_.number);
    if (!wallet) return std::nullopt;
    Turn t;
    t.pregao = PregaoShown(screen);
    t.wallet = *wallet;
    t.remittance = NextRemittance(seat_.level, t.pregao);
    if (t.remittance) t.until = *t.remittance - t.pregao;
    t.insured = screen.Value("Form1", "Check1") != 0;
    return t;
}

Errand Planner::Apply(long thousands) {
    Applied(thousands);
    return FundErrand(true, thousands);
}

Errand Planner::Redeem(long thousands) {
    thousands = std::min(thousands, fund_ / 1000);
    Redeemed(thousands);
    return FundErrand(false, thousands);
}

void Planner::InsureIfUseful(const Turn& turn, bool gold, std::deque<Errand>& errands) {
    if (!InsuranceOffered(seat_.level) || turn.insured || !turn.remittance) return;
    // A policy pays from the 11th pregão after its purchase to the 60th
    // (gold) or the 90th (silver).
    // Bought as late as that allows, so that the money works meanwhile.
    if (turn.until < 11 || turn.until > 20) return;
    const long price = gold ? 7800 : 3200;
    const long missing = price + 300 - turn.wallet.Raw() / Money::kScale;
    if (missing > 0) {
        if (fund_ < missing) return;
        errands.push_back(Redeem(missing / 1000 + 1));
    }
    errands.push_back(PolicyErrand(gold));
    policyAt_ = turn.pregao;
}

bool Planner::DefendAgainstRemittance(const Screen& screen, const Turn& turn, bool gold, std::deque<Errand>& errands) {
    if (!turn.insured || !turn.remittance || turn.until > 3) return false;
    const long sincePolicy = *turn.remittance - policyAt_;
    if (sincePolicy < 11 || sincePolicy > (gold ? 60 : 90)) return false;
    // The note must leave the wallet below -1000 after the pregão's own
    // income, so it covers two pregões of dividends and a margin.
    const long income = fund_ / 49 + lots_ / 3;
    const long note = 2 * income + 2500;
    const long wallet = turn.wallet.Raw() / Money::kScale;
    if (turn.until == 3) {
        const auto price = screen.Amount("Form1", "LTBkS");
        if (!price || price->Raw() <= 0) return false;
        const long worth = static_cast<long>(titles_ * price->ToDouble());
        if (worth < note) {
            const long cost = static_cast<long>((note - worth) * 1.1) + 50;
            if (wallet < cost + 200) {
                if (fund_ < cost) return false;
                errands.push_back(Redeem((cost + 200 - wallet) / 1000 + 1));
            }
            errands.push_back(TbkErrand(Money::Whole(cost)));
            titles_ += static_cast<long>(cost / price->ToDouble());
        }
        return false;
    }
    if (turn.until == 2) {
        errands.push_back(NoteErrand(note));
        // Everything in the wallet, the note too, goes to the fund.
        const long thousands = std::lround((wallet + note) / 1000.0);
        if (wallet + note > 1000 && thousands > 0) errands.push_back(Apply(thousands));
        return true;
    }
    // The pregão before the remittance: the wallet stays low.
    if (wallet > 1000) errands.push_back(Apply(std::lround(wallet / 1000.0)));
    return true;
}

bool Planner::CoverDebt(const Screen& screen, const Turn& turn, const Loan& loan, std::deque<Errand>& errands) {
    const long wallet = turn.wallet.Raw() / Money::kScale;
    if (wallet >= kFloor) return false;
    if (fund_ >= 1000) {
        errands.push_back(Redeem((kFloor - wallet) / 1000 + 1));
        return true;
    }
    const long need = kFloor - wallet + 500;
    if (HasLoan(screen, seat_.number) || need > loan.most) return false;
    errands.push_back(LoanErrand(loan.line, loan.option, need));
    return true;
}

bool Planner::EndIfAlone(const Screen& screen, std::deque<Errand>& errands) {
    if (lots_ <= 0) return false;
    for (int p = 1; p <= 3; ++p)
        if (p != seat_.number && InGame(screen, p)) return false;
    errands.push_back(EndGameErrand());
    return true;
}

}  // namespace korval
