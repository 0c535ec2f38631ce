// The world exchanges' return, and what the fund and exchange scenarios
// print besides their `expect` lines.
#include <gtest/gtest.h>

#include "core/game.h"
#include "script_run.h"

namespace korval {
namespace {

// Only exchange 2's cells change. Each is multiplied by 1 + index/100: 1.000 x 1,02 = 1.020 and
// 250 x 0,985 = 246,25. The unset third cell is written as 0,00.
TEST(WorldMarkets, ANewIndexPaysItsPercentOnThatExchangeOnly) {
    const struct {
        const char* index;
        const char* cells[4];
    } cases[] = {
        {"2,00", {"", "1.020,00", "255,00", "0,00"}},
        {"-1,50", {"", "985,00", "246,25", "0,00"}},
        {"0,33", {"", "1.003,30", "250,83", "0,00"}},  // 250 x 1.0033 = 250.825
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Game g;
        g.s.BiM[2][1].text = "1.000,00";
        g.s.BiM[2][2].text = "250,00";
        g.s.BiM[1][1].text = g.s.BiM[3][1].text = "1.000,00";
        SetWorldIndex(g, 2, c.index);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(g.s.BiM[2][p].text, c.cells[p]) << p;
        EXPECT_EQ(g.s.BiM[1][1].text, "1.000,00");
        EXPECT_EQ(g.s.BiM[3][1].text, "1.000,00");
        // The same index written again pays nothing more.
        SetWorldIndex(g, 2, c.index);
        EXPECT_EQ(g.s.BiM[2][1].text, c.cells[1]);
    }
}

// Both scenarios must finish with status 0, and no output line may begin with "msgbox". rfind with
// position 0 tests only for that prefix.
TEST(InvestmentScenarios, CellsAndTheirDialogsNeverShowAMessage) {
    for (const char* name : {"investment_cells_menu.kvs", "investment_amount_dialogs.kvs"}) {
        SCOPED_TRACE(name);
        const auto run = testing::RunScenario(name);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        for (const auto& line : run.lines) EXPECT_NE(line.rfind("msgbox", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace korval
