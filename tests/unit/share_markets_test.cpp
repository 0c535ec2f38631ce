// Share lots, company quotas and the lot auction: the lot price rule as a
// table, and what the scenario scripts show besides their `expect` lines
// (warnings, refusals and sound cues).
#include <gtest/gtest.h>

#include "core/game.h"
#include "markets/shares/lots.h"
#include "script_run.h"

namespace korval {
namespace {

using testing::OkBox;
using testing::RunScenario;

TEST(LotPrices, FollowTheFreeLotsAndTheDividendRate) {
    const struct {
        const char* rate;
        const char* free;
        const char* buy;
        const char* sale;
    } cases[] = {
        {"0,25", "1000", "10,75", "0,17"},      //
        {"0,25", "500", "21,50", "1,74"},       //
        {"0,25", "1", "10.750,00", "3,31"},     //
        {"0,25", "0", "", "16,57"},             // no free lot: no buy price, S = r x 35800
        {"0,64", "1000", "27,52", "0,42"},      //
        {"0,48", "200", "103,20", "2,84"},      //
        {"0,04", "3", "573,33", "3,17"},        // 1720 / 3; (14,32 + 1694,9) / 540
    };
    Game g;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " / " + c.free);
        g.s.Label13[5].text = c.rate;
        g.s.Label14[5].text = c.free;
        g.s.LCoMPra.text = "stale";
        UpdateLotPrices(g, 5);
        EXPECT_EQ(g.s.LCoMPra.text, c.buy);
        EXPECT_EQ(g.s.LVenDa.text, c.sale);
    }
}

const std::string kSaleCap = OkBox(
    "exclamation", "Mesa de negócios do KORVAL-III",
    "Você está tentando dar o golpe da venda e recompra dos lotes?\n"
    "O sistema financeiro não aceita este tipo de atitude e, portanto, limita sua retirada máxima a uma parte da "
    "que você tem direito.");

TEST(LotScenarios, SellingMoreThan800WarnsOnceAnd800DoesNot) {
    const auto run = RunScenario("lot_sale_cap.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    EXPECT_TRUE(run.HasRun({"open OpVenDa", kSaleCap, "close OpVenDa"})) << run.Transcript();
    EXPECT_TRUE(run.HasRun({"open OpVenDa", "close OpVenDa"})) << run.Transcript();
    EXPECT_EQ(run.Count(kSaleCap), 1);
}

TEST(LotScenarios, TheClickCueSoundsOnlyWhenTheSelectionChanges) {
    const auto run = RunScenario("lot_company_selection.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    EXPECT_TRUE(run.HasRun({"cue Calc00", "SelectedLotCompany = 3", "SelectedLotCompany = 3", "cue Calc00",
                            "SelectedLotCompany = 4"}))
        << run.Transcript();
    EXPECT_EQ(run.Count("cue Calc00"), 2);
}

TEST(LotScenarios, PurchaseDialogsNeverShowAMessage) {
    for (const char* name : {"lot_purchase_quantity_box.kvs", "lot_purchase_opening.kvs"}) {
        SCOPED_TRACE(name);
        const auto run = RunScenario(name);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        for (const auto& line : run.lines) EXPECT_NE(line.rfind("msgbox", 0), 0u) << line;
    }
}

TEST(QuotaScenarios, AWalletShortOfTheTotalIsRefusedWithAMessage) {
    const auto run = RunScenario("quota_trading.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    const std::string refusal = OkBox("exclamation", "KORVAL-III Tradorium",
                                      "Você não dispõe de suficiente dinheiro em sua carteira para esta operação");
    EXPECT_EQ(run.Count(refusal), 1) << run.Transcript();
    // The dialog stays open after the refusal and opens with its cue.
    EXPECT_TRUE(run.HasRun({"cue Calc22", "open Form2", refusal, "close Form2"})) << run.Transcript();
}

TEST(QuotaScenarios, HandingTheTurnOverPlaysNoCue) {
    const auto run = RunScenario("quota_cells_ownership.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    // Four dialogs open, each after its cue; the two clicks that only pick a
    // player (or nobody) open nothing and sound nothing.
    EXPECT_EQ(run.Count("cue Calc22"), 4) << run.Transcript();
    EXPECT_EQ(run.Count("open Form2"), 4);
}

TEST(AuctionScenarios, BidsAndClosingsSoundTheirCues) {
    const auto run = RunScenario("lot_auction_with_bids.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    // Three accepted bids (two refused ones are silent) and two closings.
    EXPECT_EQ(run.Count("cue Calc08"), 3) << run.Transcript();
    EXPECT_EQ(run.Count("cue Calc11"), 2);
    EXPECT_TRUE(run.HasRun({"cue Calc08", "cue Calc11"}));
}

TEST(AuctionScenarios, ADroppedAuctionClosesWithoutItsCue) {
    const auto run = RunScenario("lot_auction_dropped_by_pregao.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    EXPECT_EQ(run.Count("cue Calc11"), 0) << run.Transcript();
}

}  // namespace
}  // namespace korval
