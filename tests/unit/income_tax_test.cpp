// The income tax runs on every write of a wallet: 12 % of a rise that leaves
// the wallet above 50.001,00, and the cut to 340.000,00 above 2.000.000,00.
#include <gtest/gtest.h>

#include <vector>

#include "core/game.h"
#include "rule_fixture.h"
#include "script_run.h"

namespace korval {
namespace {

struct TaxCase {
    const char* id;
    const char* what;
    const char* start;                 // wallet and last taxed mark
    std::vector<const char*> writes;   // texts written through SetWallet, in order
    const char* wallet;                // the wallet at the end
    bool capped;                       // the tax authority's message showed
};

void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.what; }

class IncomeTaxTest : public testing::RuleFixture<::testing::TestWithParam<TaxCase>> {
protected:
};

const std::string kCapMessage = testing::OkBox(
    "information", "KORVAL-III Lema abaixo: ",
    "Seus lucros foram espantosos e surpreendentes !\n"
    "Tanto assim que a Receita Federal veio dar uma olhadela em seu progresso e decidiu que está na hora de "
    "cobrar seu imposto de renda.\n\n"
    "Quem não age com discrição acaba despertando o Leão !");

TEST_P(IncomeTaxTest, TaxesRisesAboveTheFloor) {
    const TaxCase& c = GetParam();
    g.s.CarteiRa[2].text = c.start;
    g.s.CarteiRa[2].tag = c.start;
    for (const char* text : c.writes) SetWallet(g, 2, text);
    EXPECT_EQ(g.s.CarteiRa[2].text, c.wallet);
    // The mark follows the wallet, so the next rise is measured from here.
    EXPECT_EQ(g.s.CarteiRa[2].tag, c.wallet);
    EXPECT_EQ(Printed() == kCapMessage + "\n", c.capped) << Printed();
}

INSTANTIATE_TEST_SUITE_P(
    Wallets, IncomeTaxTest,
    ::testing::Values(
        TaxCase{"AcrossTheFloor", "a rise across the floor: 12 % of 2.000,00", "49.000,00", {"51.000,00"}, "50.760,00", false},
        TaxCase{"DownThenUp", "down untaxed, then up from the lower mark", "60.000,00", {"55.000,00", "60.000,00"}, "59.400,00",
                false},
        TaxCase{"ExactlyTheFloor", "exactly 50.001,00 is not above the floor", "50.000,00", {"50.001,00"}, "50.001,00", false},
        TaxCase{"UnderTheFloor", "a rise that stays under the floor", "10.000,00", {"50.000,99"}, "50.000,99", false},
        TaxCase{"Cap", "the cut to 340.000,00 is taxed from the old mark", "100.000,00", {"2.100.000,00"}, "311.200,00",
                true},
        TaxCase{"ExactlyTheCap", "exactly 2.000.000,00 is not cut", "1.900.000,00", {"2.000.000,00"}, "1.988.000,00", false},
        TaxCase{"PlainForm", "a plain write is taxed like a grouped one", "49.000,00", {"51000,5"}, "50.760,44", false}),
    [](const ::testing::TestParamInfo<TaxCase>& info) { return std::string(info.param.id); });

TEST_F(IncomeTaxTest, TheTaxIsKeptInTheScratchAmount) {
    g.s.CarteiRa[1].text = g.s.CarteiRa[1].tag = "49.000,00";
    SetWallet(g, 1, "51.000,00");
    EXPECT_EQ(g.s.ScratchAmount, Money::Whole(240));
}

TEST_F(IncomeTaxTest, AWalletHoldingAWordIsLeftAlone) {
    for (const std::string& word : {kBankruptWallet, kAbsentWallet}) {
        g.s.CarteiRa[3].tag = "60.000,00";
        SetWallet(g, 3, word);
        EXPECT_EQ(g.s.CarteiRa[3].text, word);
        EXPECT_EQ(g.s.CarteiRa[3].tag, "60.000,00");
    }
}

}  // namespace
}  // namespace korval
