// Arrojado: keeps a chest of cash to bid in every lot auction, puts the rest
// in share lots while they are cheap (with a larger loan to buy more of
// them) and in a few quotas of the company on the ticker, takes the black
// market's offers when what it learned of the dealer beats the price, and covers the
// profit remittance with a policy and a promissory note.
#include "markets/shares/lot_auction.h"
#include "players/personalities.h"
#include "players/planner.h"

namespace korval {

namespace {

constexpr long kReserve = 300;
// Cash kept in the wallet for the auction's bids and the next policy.
constexpr long kChest = 5000;
// Below this many free lots a company pays less than the fund.
constexpr long kWorthBuying = 877;
// The dealers and the ranges of their results, as the player's manual
// lists them, in korvals.
struct DealerLore {
    const char* name;
    long least, most;
};
constexpr DealerLore kDealerLore[5] = {
    {"Kid +", -6800, 8400}, {"Verônica", -2500, 4200}, {"Álvaro", 400, 3300}, {"Elias", -3800, 5300},
    {"Samuelson", 0, 3400}};
// The manual's range weighs as much as this many results seen at its middle
// (one lucky deal of Kid + must not make it look generous).
constexpr long kManualWeight = 50;
constexpr const char* kClosedBy = " : a operação foi concluída por ";
// Quotas of one company bought at a time, and the gain they are sold at.
constexpr long kQuotasAtATime = 3;
constexpr double kQuotaGain = 1.5;

class Arrojado : public Planner {
public:
    using Planner::Planner;

    void PlanTurn(const Screen& screen, std::deque<Errand>& errands) override {
        SawDeal(screen);  // another seat's deal of this round
        const auto turn = ReadTurn(screen);
        if (!turn || EndIfAlone(screen, errands)) return;
        // Around a covered remittance the wallet must stay low.
        if (DefendAgainstRemittance(screen, *turn, false, errands)) return;
        if (CoverDebt(screen, *turn, kLargeLoan, errands)) return;
        InsureIfUseful(*turn, false, errands);
        if (!errands.empty()) return;
        const long wallet = turn->wallet.Raw() / Money::kScale;
        // The chest is refilled from the fund the money went to around the remittance.
        if (wallet < kChest - 1000 && fund_ >= 1000) {
            errands.push_back(Redeem((kChest - wallet) / 1000));
            return;
        }
        if (TakeDeal(screen, wallet)) {
            Errand deal = BlackMarketErrand();
            deal.push_back(Move{"Form1", [this](const Screen& s) -> std::optional<InputEvent> {
                                    SawDeal(s);
                                    return std::nullopt;
                                }});
            errands.push_back(std::move(deal));
        }
        if (turn->until == 1 && !turn->insured) {
            const long due = RemittanceAmountShown(screen, seat_.level).Raw() / Money::kScale;
            if (wallet < due + 500) {
                if (QuotasShown(screen, seat_.number) > 0) errands.push_back(SellQuotas(screen));
                if (fund_ >= 1000) errands.push_back(Redeem((due + 500 - wallet) / 1000 + 1));
            }
            return;
        }
        long spend = wallet - kChest;
        const int company = MostFreeCompany(screen);
        const bool lotsCheap = FreeLots(screen, company) >= kWorthBuying;
        spend -= TradeQuotas(screen, spend, errands);
        if (lotsCheap && spend > 300)
            errands.push_back(BuyLotsErrand(company, Money::Whole(spend), 9999, &lots_));
        else if (spend > 1000)
            errands.push_back(Apply(spend / 1000));
    }

    bool WantsToBid(const Screen& screen) override {
        if (screen.Count("Form1", "Label8") <= 0) return false;
        if (screen.Count("Form1", "Label23") == seat_.number) return false;
        const auto wallet = WalletOf(screen, seat_.number);
        const auto bid = screen.Amount("Form1", "Label20");
        if (!wallet || !bid) return false;
        // Saturated: a bid near the largest amount is simply beyond the wallet.
        const Money next = SaturatingAdd(*bid, kBidStep);
        if (SaturatingAdd(next, Money::Whole(kReserve)) > *wallet) return false;
        // Answers another bidder now and then, as a person would.
        return screen.Count("Form1", "Label23") == 0 || Draw() < 0.25;
    }

private:
    // CreDinheiro over 30 pregões, up to its largest amount.
    static constexpr Loan kLargeLoan{"Command6", 3, 10000};


    Errand SellQuotas(const Screen& screen) {
        paid_.erase(screen.Text("Form1", "Label2"));
        return SellQuotasErrand(seat_.number);
    }

    // Sells the quotas on show once they gained enough, or buys a few when
    // none are held and cash is spare; returns the korvals this will spend.
    long TradeQuotas(const Screen& screen, long spend, std::deque<Errand>& errands) {
        const std::string name = screen.Text("Form1", "Label2");
        const auto price = screen.Amount("Form1", "Label3");
        if (name.empty() || !price || price->Raw() <= 0) return 0;
        const double unit = price->ToDouble();
        if (QuotasShown(screen, seat_.number) > 0) {
            const auto paid = paid_.find(name);
            if (paid != paid_.end() && unit >= kQuotaGain * paid->second.ToDouble())
                errands.push_back(SellQuotas(screen));
            return 0;
        }
        if (spend < 3 * unit) return 0;
        const long budget = spend / 3;
        errands.push_back(BuyQuotasErrand(Money::Whole(budget), kQuotasAtATime));
        paid_[name] = *price;
        return budget;
    }

    // A live offer whose expected result beats its price.
    bool TakeDeal(const Screen& screen, long wallet) {
        if (screen.Text("Form1", "Label15").rfind("Operação ", 0) != 0) return false;
        const auto price = screen.Amount("Form1", "Label16");
        if (!price) return false;
        const long cost = price->Raw() / Money::kScale;
        return cost + kChest / 2 < wallet && ExpectedUnder(screen.Picture("Form1", "Picture2")) > cost + 200;
    }

    // A deal's result on the board ("Álvaro : a operação foi concluída por
    // 1.200,00 korvals.") tells who closed the deals offered under the
    // picture beside it, and what that dealer paid.
    void SawDeal(const Screen& screen) {
        const std::string text = screen.Text("Form1", "Label15");
        const auto by = text.find(kClosedBy);
        const auto end = text.rfind(" korvals.");
        const int picture = screen.Picture("Form1", "Picture2");
        if (by == std::string::npos || end == std::string::npos || end < by || picture < 0 || picture >= 5) return;
        const auto amount = [&]() -> std::optional<Money> {
            const auto start = by + std::string(kClosedBy).size();
            try {
                return ParseMoney(text.substr(start, end - start));
            } catch (const RuleError&) {
                return std::nullopt;
            }
        }();
        for (std::size_t d = 0; d < 5; ++d) {
            if (text.compare(0, by, kDealerLore[d].name) != 0 || !amount) continue;
            memory_.closerOf[static_cast<std::size_t>(picture)] = static_cast<int>(d);
            ++memory_.dealsSeen[d];
            memory_.dealResults[d] += amount->Raw() / Money::kScale;
        }
    }

    // The mean result of dealer d: the manual's middle, moved by the results seen.
    long ExpectedOf(std::size_t d) const {
        const long middle = (kDealerLore[d].least + kDealerLore[d].most) / 2;
        return (kManualWeight * middle + memory_.dealResults[d]) / (kManualWeight + memory_.dealsSeen[d]);
    }
    // The mean result of a deal offered under `picture`. The manual says
    // the dealers take turns, in its order, as the pictures do: one deal seen
    // closed tells who closes under every picture. Before any, a deal is
    // worth what the dealers pay on average.
    long ExpectedUnder(int picture) const {
        for (std::size_t seen = 0; seen < 5; ++seen) {
            const int closer = memory_.closerOf[seen];
            if (closer < 0 || closer >= 5 || picture < 0 || picture >= 5) continue;
            const int shift = closer - static_cast<int>(seen);
            return ExpectedOf(static_cast<std::size_t>((picture + shift + 5) % 5));
        }
        long sum = 0;
        for (std::size_t d = 0; d < 5; ++d) sum += ExpectedOf(d);
        return sum / 5;
    }

    std::map<std::string, Money>& paid_ = memory_.paid;  // the unit price paid, by company
};

}  // namespace

std::unique_ptr<Personality> MakeArrojado(Seat seat, SeatMemory& memory) {
    return std::make_unique<Arrojado>(seat, memory);
}

}  // namespace korval
