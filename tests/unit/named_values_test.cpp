// The table of values as scripts see it: every value prints and takes back
// what it printed, stores are range-checked, a skipped rule step is traced.
#include "script_run.h"

namespace korval::testing {
namespace {

// Walks every slot of a fresh GameState: each must print some text, take that text back through
// Set without throwing, and print the same text again. Board-kind slots must also sit on the field
// of the control they name, where "Form1" means the state's own Board field rather than one looked
// up.
TEST(NamedValuesTest, EveryValueTakesBackWhatItPrints) {
    GameState s;
    NamedValues named(s);
    std::size_t board = 0;
    for (const ValueSlot& v : s.Values()) {
        SCOPED_TRACE(v.name);
        const auto printed = named.Get(v.name);
        ASSERT_TRUE(printed.has_value());
        EXPECT_NO_THROW(named.Set(v.name, *printed));
        EXPECT_EQ(named.Get(v.name), printed);
        if (v.kind == ValueSlot::Kind::Board) {
            ++board;
            EXPECT_EQ(&v.board.field(), v.control == "Form1" ? &s.Board : s.BoardField(v.control));
        }
    }
    EXPECT_GT(board, s.BoardFields().size());  // every field carries a value, some carry two
}

TEST(NamedValuesTest, AStoreOutOfRangeIsAnErrorNamingTheRangeAndStoresNothing) {
    // The message names a slot by its table name, so Form1.CarteiRa1 is reported as Wallet(1).
    // Control properties with no table name carry no "bad value: " prefix, and nan fails as not a
    // whole number before any range is named.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"set CurrentPlayer 7", "bad value: CurrentPlayer holds 1 to 3, not 7"},
        {"set CurrentPlayer 0", "bad value: CurrentPlayer holds 1 to 3, not 0"},
        {"set LotHoldings(0,1) 70000", "bad value: LotHoldings(0,1) holds 0 to 1000, not 70000"},
        {"set LotHoldings(0,1) 1e300", "bad value: LotHoldings(0,1) holds 0 to 1000, not 1e300"},
        {"set LotHoldings(0,1) -inf", "bad value: LotHoldings(0,1) holds 0 to 1000, not -inf"},
        {"set LotHoldings(0,1) nan", "bad value: not a whole number: nan"},
        {"set GoldGrams(1) 3000000000", "bad value: GoldGrams(1) holds -2147483648 to 2147483647, not 3000000000"},
        {"set ScratchRate 1e300", "bad value: ScratchRate holds a single-precision number, not 1e300"},
        {"set FundCapital 99999999999999999999",
         "bad value: FundCapital holds an amount of -922337203685477.5808 to 922337203685477.5807, not "
         "99999999999999999999"},
        {"set PlayerNames(1) \"Ana Maria de Souza Albuquerque\"",
         "bad value: PlayerNames(1) holds at most 21 characters, not 30"},
        {"set DealerPicture 5", "bad value: DealerPicture holds a whole number of 0 to 4, not 5"},
        {"set LoanFlag(1) yellow", "bad value: LoanFlag(1) holds a colour #RRGGBB, not yellow"},
        // What a saved game could not keep, `set` refuses too.
        {"set DifficultyLevel 36", "bad value: DifficultyLevel holds 7 to 56 in steps of 7, not 36"},
        {"set FundCapital 1.00001", "bad value: FundCapital holds amounts to four decimals, not 1.00001"},
        {"set QuotaCompanies(2).Quotas(1) 11", "bad value: QuotaCompanies(2).Quotas(1) holds 0 to 10, not 11"},
        {"set GoldPrice \"NaN\"", "bad value: GoldPrice holds an amount (6.897,32), not \"NaN\""},
        {"set Form1.CarteiRa1 \"abc\"",
         "bad value: Wallet(1) holds an amount (6.897,32) or one of \"KORVAL-III     \", \"FALIDO     \", not \"abc\""},
        {"set Form1.Label15.Tag \"Q\"", "bad value: BlackMarketState holds one of \"Z\", \"M\", \"X\", not \"Q\""},
        {"set Form1.Label25(1).Left 4294967296",
         "Form1.Label25(1).Left holds a whole number of -2147483648 to 2147483647, not 4294967296"},
        {"set Form1.Label5(3).Picture 99", "Form1.Label5(3).Picture holds a whole number of 0 to 4, not 99"},
        {"set TypedKeys \"ABCDEFGHIJKLMNOPQRS\"", "bad value: TypedKeys holds at most 18 characters, not 19"},
        // An offending word is quoted by its first 80 characters.
        {"set CurrentPlayer 12345678901234567890123456789012345678901234567890123456789012345678901234567890123",
         "bad value: CurrentPlayer holds 1 to 3, not "
         "12345678901234567890123456789012345678901234567890123456789012345678901234567890..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(std::string(kTwoPlayerStart) + c.line + "\ndump\n");
        std::ostringstream out, err;
        ScriptDriver driver(in, out);
        // Lets the run go on past the refused line, so the dump after it still prints the values.
        driver.KeepGoing();
        // Status 2 marks a run that met an error even though it went on to its end.
        EXPECT_EQ(driver.Run(err), 2);
        EXPECT_EQ(err.str(), std::string("korval-script: 4: ") + c.message + "\n");
        // Only these three slots are checked against their start values: player 1, no lot holding
        // and a fund of 1000000. Cases on other slots are judged by their message alone.
        EXPECT_NE(out.str().find("\nCurrentPlayer = 1\n"), std::string::npos);
        EXPECT_NE(out.str().find("\nLotHoldings(0,1) = 0\n"), std::string::npos);
        EXPECT_NE(out.str().find("\nFundCapital = 1000000\n"), std::string::npos);
    }
}

// Stores through a table name and reads through the control it sits on: GoldPrice is the text of
// Form1.LouRo, and LoanFlag(2) is the back colour of Form1.Label25(2). The last three expects read
// start values, the empty third seat included.
TEST(NamedValuesTest, BoardValuesPrintAndSetByTheirNames) {
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) +
                                        "set GoldPrice \"12,5\"\n"
                                        "expect Form1.LouRo \"12,5\"\n"
                                        "set LoanFlag(2) #FFFFC0\n"
                                        "expect Form1.Label25(2).BackColor #FFFFC0\n"
                                        "expect PregaoCounter \"1\"\n"
                                        "expect NoteLockOverride \"X\"\n"
                                        "expect PlayerInGame(3) False\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

// 4294967297 is 2^32 + 1, which a cut to 32 bits turns into 1. A wrapped index would print row 1,
// so each name, with the huge index as the row or as the world index, must fail with status 2
// instead.
TEST(NamedValuesTest, AHistoryRowBeyondAnIntIsNoneRatherThanAWrappedOne) {
    for (const char* name : {"History(4294967297).Pregao", "History(1).WorldIndex(4294967297)"}) {
        const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "print " + name + "\n");
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_FALSE(run.Has(std::string(name) + " = 1")) << name;
    }
    // Row 1 does exist with Pregao 1, so the check above would catch a wrap.
    const ScriptRun row = RunScriptText(std::string(kTwoPlayerStart) + "expect History(1).Pregao 1\n");
    EXPECT_EQ(row.status, 0) << row.err;
}

// The unknown name leaves nothing in the output, and the print after it still runs, so the empty
// result is not just a run that stopped.
TEST(NamedValuesTest, AFailingPrintWritesNothing) {
    std::istringstream in(std::string(kTwoPlayerStart) + "print Nowhere\nprint CurrentPlayer\n");
    std::ostringstream out, err;
    ScriptDriver driver(in, out);
    driver.KeepGoing();
    EXPECT_EQ(driver.Run(err), 2);
    EXPECT_EQ(out.str().find("Nowhere"), std::string::npos);
    EXPECT_NE(out.str().find("\nCurrentPlayer = 1\n"), std::string::npos);
}

TEST(NamedValuesTest, AnEmptySeatSkipsNothingWhileAFaultIsTracedOnlyWhenAskedFor) {
    // The third seat is empty: its wallet holds a word, which the pregão
    // reads as no amount, not as a failing step.
    const std::string ordinary = std::string(kTwoPlayerStart) + "click Form1.Command7\nclick Form1.Command7\n";
    // A federal fund next to the largest amount: its growth overflows.
    const std::string fault = std::string(kTwoPlayerStart) +
                              "set Form1.Op1 \"920.000.000.000.000,00\"\n"
                              "set Form1.FMoP1 \"920.000.000.000.000,00\"\n"
                              "click Form1.Command7\n";
    // Each script runs plain and traced. Only the traced fault run may print a skip line, and
    // every run ends with status 0, so an overflow skips the step instead of failing the run.
    for (const bool trace : {false, true}) {
        SCOPED_TRACE(trace);
        for (const std::string* script : {&ordinary, &fault}) {
            std::istringstream in(*script);
            std::ostringstream out, err;
            ScriptDriver driver(in, out);
            if (trace) driver.Trace();
            EXPECT_EQ(driver.Run(err), 0) << err.str();
            const bool traced = out.str().find("\nskip RunPregao.GrowFederalFund: overflow\n") != std::string::npos;
            EXPECT_EQ(traced, trace && script == &fault);
            // No other skip line may appear, so the empty seat read by two pregões leaves no trace
            // at all.
            EXPECT_EQ(out.str().find("skip ") != std::string::npos, trace && script == &fault) << out.str();
        }
    }
}

// Both dumps print a RandomDraws count. Each stol starts 14 characters past its match, the length
// of "RandomDraws = ", so it reads just the digits.
TEST(NamedValuesTest, DumpCountsTheRandomDrawsTaken) {
    const ScriptRun run = RunScriptText(std::string(kTwoPlayerStart) + "dump\nrnd 0.5\nclick Form1.Command7\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string out = run.Transcript();
    const auto first = out.find("RandomDraws = ");
    const auto second = out.find("RandomDraws = ", first + 1);
    ASSERT_NE(second, std::string::npos);
    const long before = std::stol(out.substr(first + 14));
    const long after = std::stol(out.substr(second + 14));
    EXPECT_GT(before, 0);     // the first pregão drew
    EXPECT_GT(after, before);  // and so did the second
    // Dump also lists control properties under their control names.
    EXPECT_NE(out.find("Form1.Picture2.Picture = "), std::string::npos);
    EXPECT_NE(out.find("Form1.Label25(1).MousePointer = hand"), std::string::npos);
    EXPECT_NE(out.find("Form1.Label17.ForeColor = #0000FF"), std::string::npos);
}

}  // namespace
}  // namespace korval::testing
