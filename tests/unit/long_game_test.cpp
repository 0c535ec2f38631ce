// A very long game: three players holding something of every kind, and the
// pregão button pressed 20,000 times. Prices and funds grow past every amount
// Money holds (the dollar from about pregão 3,000 on); each rule that would
// pass it skips its step, every valuation saturates, and the game plays on to
// the last pregão with nothing undefined on the way; saved then, the game
// opens again exactly as it stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>
#include <string>

#include "script/driver.h"

namespace korval {
namespace {

constexpr int kPregoes = 20000;

std::string At(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// Every kind of holding the net fortune counts, for each player.
std::string HoldingsEverywhere() {
    std::string lines;
    auto set = [&](const std::string& name, const std::string& value) { lines += "set " + name + " " + value + "\n"; };
    for (int p = 1; p <= 3; ++p) {
        const std::string n = std::to_string(p);
        for (int i = 0; i < 8; ++i) set("LotHoldings(" + std::to_string(i) + "," + n + ")", "100");
        for (int i = 0; i < 9; ++i) set("QuotaCompanies(" + std::to_string(i) + ").Quotas(" + n + ")", "1");
        set(At("GoldGrams", p), "5000");
        set(At("DollarHoldings", p), "5000");
        set(At("TbkHoldings", p), "5000");
        set(At("CreditTitleHoldings", p), "50000");
        set(At("PromissoryDebt", p), "1000");
        set(At("DebentureIssue.DebentureUnits", p), "10");
        for (const char* fund : {"FederalFund", "UltraFund", "MercantilFund"}) set(At(fund, p), "\"5.000,00\"");
        for (int m = 1; m <= 3; ++m) set("WorldMarketHoldings(" + std::to_string(m) + "," + n + ")", "\"5.000,00\"");
        set(At("FundShare", p), "\"10%\"");
    }
    set("DebentureIssue.DebentureTerm", "15");
    set("DebentureIssue.RedemptionValue", "900");
    // Player 1 pays a CreDinheiro in 30 instalments.
    set("Loans(1).CreditLine", "4");
    set("Loans(1).TermCode", "30");
    set("Loans(1).Installment", "400");
    set("LoanFlag(1)", "#FFFFC0");
    return lines;
}

TEST(LongGameTest, TwentyThousandPregoesPlayToTheEnd) {
    std::string text =
        "seed 5\n"
        "type FIniCiaL.Text1(1) \"Ana Maria\"\n"
        "type FIniCiaL.Text1(2) \"Bruna\"\n"
        "type FIniCiaL.Text1(3) \"Carla\"\n"
        "click FIniCiaL.Command1\n" +
        HoldingsEverywhere();
    for (int i = 0; i < kPregoes; ++i) text += "click Form1.Command7\n";
    text += "expect History.Count " + std::to_string(kPregoes + 1) + "\n";
    text += "expect Form1.Label17 \"" + std::to_string(kPregoes + 1) + "\"\n";
    for (int p = 1; p <= 3; ++p) text += "print " + At("NetFortune", p) + "\n";
    text += "print Standings\nprint DollarPrice\n";
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korval-long-game-" + std::to_string(::getpid()) + ".korval")).string();
    text += "save \"" + file + "\"\ndump\n";

    std::istringstream in(text);
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    driver.Trace();
    const int status = driver.Run(err);
    ASSERT_EQ(status, 0) << err.str();
    const std::string printed = out.str();
    // The amounts did pass the bounds: the dollar's move was skipped, and the
    // history still holds a row for every pregão.
    EXPECT_NE(printed.find("skip RunPregao.MoveDollar: overflow"), std::string::npos);
    EXPECT_NE(printed.find("Standings = \"1. "), std::string::npos);
    EXPECT_EQ(err.str(), "");

    // The file keeps every amount the game reached.
    std::istringstream again("load \"" + file + "\"\ndump\n");
    std::ostringstream reloaded, reloadErr;
    ScriptDriver reader(again, reloaded);
    ASSERT_EQ(reader.Run(reloadErr), 0) << reloadErr.str();
    std::filesystem::remove(file);
    const std::string before = printed.substr(printed.rfind("RandomDraws = "));
    const std::string after = reloaded.str().substr(reloaded.str().find("RandomDraws = "));
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace korval
