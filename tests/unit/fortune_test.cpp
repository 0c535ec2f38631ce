// The net fortune's parts that the scenario script does not reach, the
// standings and the size of the history.
#include <gtest/gtest.h>

#include <sstream>

#include "bank/credit_lines.h"
#include "core/game.h"
#include "script/driver.h"
#include "turn/fortune.h"

namespace korval {
namespace {

// The members are declared in the order their initialisers need: driver takes references to script
// and out, so both must come first, and s is bound to the driver's game state after driver exists.
// Tests then edit that state directly, with no script run.
class FortuneTest : public ::testing::Test {
protected:
    std::istringstream script;
    std::ostringstream out;
    ScriptDriver driver{script, out};
    GameState& s = driver.session().game.s;

    // Seat marks player p as in the game and writes the same wallet string to both the wallet's
    // text and its tag.
    void Seat(int p, const char* wallet) {
        s.CJoG[p].enabled = true;
        s.CarteiRa[p].text = s.CarteiRa[p].tag = wallet;
    }
    // Row sets bit p - 1 of inGame for each listed player: players 1 and 3 give 1 | 4 = 5. A
    // player left out has the bit clear in that row, which the standings test relies on to make
    // player 2 bankrupt.
    void Row(int pregao, std::initializer_list<std::pair<int, const char*>> fortunes) {
        HistoryRow row;
        row.pregao = pregao;
        for (const auto& [p, fortune] : fortunes) {
            row.inGame = static_cast<std::uint8_t>(row.inGame | (1 << (p - 1)));
            row.Player(p).netFortune = ParseMoney(fortune);
        }
        s.History.push_back(row);
    }
};

// The word "oops" in a cell and the empty LouRo add nothing, and the gold grams do not change the
// result here: the fortune is the wallet alone. Player 2 is out of the game, so the 500 titles
// held give an empty Money.
TEST_F(FortuneTest, WordsInCellsCountAsNothingAndPlayersOutOfTheGameHaveNoFortune) {
    Seat(1, "1.000,00");
    s.Op[1].text = "oops";
    s.LouRo.text = "";
    s.GoldGrams[1] = 50;
    EXPECT_EQ(NetFortune(s, 1), Money::Whole(1000));
    s.CJoG[2].enabled = false;
    s.CarteiRa[2].text = kBankruptWallet;
    s.TbkHoldings[2] = 500;
    EXPECT_EQ(NetFortune(s, 2), Money());
}

// The player holds 10 titles, and the loan holds back 834 more, so 844 count. At 6,00 each that is
// 5.064, less the 11.000 debt, for -5.936.
TEST_F(FortuneTest, TitlesHeldBackForACredInvestCountAsTheBorrowers) {
    Seat(1, "0,00");
    s.LTBkS.text = "6,00";
    s.TbkHoldings[1] = 10;
    s.Loans[1] = Loan{kCredInvest, 15, ParseMoney("11000"), 834};
    RaiseLoanFlag(s, 1);
    // 844 titles at 6,00 less the whole debt, due at the end.
    EXPECT_EQ(NetFortune(s, 1), Money::Whole(844 * 6 - 11000));
    // A SecurCredit's titles stay with the bank.
    s.Loans[1] = Loan{kSecurCredit, 30, ParseMoney("1000"), 667};
    // Only the player's own 10 titles count: 10 x 6,00 = 60, set against 20.000.
    EXPECT_EQ(NetFortune(s, 1), Money::Whole(60 - 20000));
}

// The percent text is read with a decimal comma: 9,09 % of 1.100.000 is 99.990.
TEST_F(FortuneTest, FuncapParticipationIsItsShareOfTheCapital) {
    Seat(3, "0,00");
    s.FundCapital = Money::Whole(1100000);
    s.Label7[3].text = "9,09%";
    EXPECT_EQ(FortuneOf(s, 3).funcap, Money::Whole(99990));
}

// Players 1 and 3 both end on 250; the change is measured from the row before, 250 - 100 = 150 and
// 250 - 200 = 50. Player 2 is missing from the last row, so it comes last and is marked bankrupt.
// HistoryOf matches the pregão number: pregão 2 is History[1], and pregão 3 has no row.
TEST_F(FortuneTest, StandingsRankTheLastRowAndShowTheChange) {
    EXPECT_TRUE(Standings(s).empty());
    Row(1, {{1, "100"}, {2, "300"}, {3, "200"}});
    Row(2, {{1, "250"}, {3, "250"}});  // player 2 went bankrupt
    const auto st = Standings(s);
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0].player, 1);  // a tie keeps the player order
    EXPECT_EQ(st[0].change, Money::Whole(150));
    EXPECT_EQ(st[1].player, 3);
    EXPECT_EQ(st[1].change, Money::Whole(50));
    EXPECT_EQ(st[2].player, 2);
    EXPECT_TRUE(st[2].bankrupt);
    EXPECT_EQ(HistoryOf(s, 2), &s.History[1]);
    EXPECT_EQ(HistoryOf(s, 3), nullptr);
}

// The limit is 1.048.576 bytes for 1000 rows, so a HistoryRow may be at most 1048 bytes.
TEST(History, AThousandPregoesTakeLessThanOneMebibyte) {
    EXPECT_LT(sizeof(HistoryRow) * 1000, 1024u * 1024u);
}

}  // namespace
}  // namespace korval
