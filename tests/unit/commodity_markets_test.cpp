// Gold, dollars, bank titles, the goods desk and promissory notes: the
// amount rules as tables, and what the scenario scripts show besides their
// `expect` lines (refusals, warnings and sound cues).
#include <gtest/gtest.h>

#include "core/game.h"
#include "markets/commodities/goods_desk.h"
#include "markets/commodities/gold_dollars_tbks.h"
#include "markets/commodities/promissory_notes.h"
#include "script_run.h"

namespace korval {
namespace {

using testing::OkBox;
using testing::RunScenario;

Money Amount(const char* text) { return ParseMoney(text); }

TEST(CommodityPurchases, WholeUnitsAreTheLargestTheAmountPaysFor) {
    const struct {
        const char* amount;
        const char* price;
        std::int64_t units;
    } cases[] = {
        {"95", "10", 9},           //
        {"90", "10", 9},           // exactly affordable
        {"0,3", "0,1", 3},         // no binary fraction error
        {"6897,32", "10,1523", 679},
        {"5", "6", 0},             //
        {"-5", "2", -3},           // a debt pays for less than nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.price);
        EXPECT_EQ(WholeUnitsFor(Amount(c.amount), Amount(c.price)), c.units);
    }
    EXPECT_THROW(WholeUnitsFor(Amount("10"), Money()), RuleError);
}

TEST(GoodsDesk, ValuesAreTheQuantityAtTheBoardPriceToCents) {
    const struct {
        Good good;
        const char* price;
        const char* value;
    } cases[] = {
        {Good::Gold, "10,1523", "121,83"},  // 12 g: 121,8276
        {Good::Dollars, "2,00", "1,00"},    // 0,5 dollar
        {Good::Tbks, "0,0001", "0,01"},     // 50 titles: 0,005, half away from zero
    };
    Game g;
    g.s.GoldGrams[2] = 12;
    g.s.DollarHoldings[2] = Amount("0,5");
    g.s.TbkHoldings[2] = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        g.s.LouRo.text = g.s.LDoLaR.text = g.s.LTBkS.text = c.price;
        EXPECT_EQ(FormatMoney(GoodsValue(g, 2, c.good), TextForm::Grouped), c.value);
    }
}

TEST(PromissoryNotes, TypedAmountStaysBetweenZeroAndTheLimit) {
    const struct {
        const char* amount;
        int digit;
        const char* limit;
        const char* result;
    } cases[] = {
        {"0", 7, "600", "7"},        //
        {"70", 0, "600", "600"},     // 700 is cut to the limit
        {"12", -1, "600", "12"},     // a key that types no digit
        {"0", 0, "600", "0"},        //
        {"0", 9, "0", "0"},          // nothing left to cover
        {"0", 9, "-100", "0"},       // titles worth less than the notes: no note
        {"922337203685477", 9, "1000", "1000"},  // past any amount: the limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " + " + std::to_string(c.digit));
        EXPECT_EQ(TypeNoteAmount(Amount(c.amount), c.digit, Amount(c.limit)), Amount(c.result));
    }
}

const std::string kShortWallet =
    OkBox("exclamation", "KORVAL-III Tradorium",
          "O jogador Ana Maria             não possui em carteira a quantidade de dinheiro necessária a essa "
          "operação de compra.");
const std::string kPendingNotes =
    OkBox("information", "KORVAL-III \"Seu dinheiro é nossa alegria !\" ",
          "Ana Maria            , você não pode investir em TBKs tendo promissórias pendentes.");
const std::string kTbkCut = OkBox(
    "information", "KORVAL-III \"Só nossos golpes prevalecem !\" ",
    "Você tem investido demasiadamente em TBKs.\nPor medida preventiva o Banco Korval cancelou um certo número de "
    "seus títulos, de forma a evitar uma quebra do sistema financeiro.");
const std::string kNoCash = OkBox("information", "KORVAL-III \"Só queremos uma coisa: Seu dinheiro.\" ",
                                  "Nós sentimos muito ( pode acreditar ), mas você não tem dinheiro em carteira "
                                  "para investir em Títulos do Banco Korval");

TEST(CommodityScenarios, AShortWalletIsRefusedWithAMessage) {
    // Gold refuses an empty entry and a wallet that shrank; dollars only the
    // wallet that shrank (an empty entry does nothing). The scripts check
    // that the dialogs stay open.
    const struct {
        const char* script;
        int refusals;
    } cases[] = {{"gold_purchase.kvs", 2}, {"dollar_purchase.kvs", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = RunScenario(c.script);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        EXPECT_EQ(run.Count(kShortWallet), c.refusals) << run.Transcript();
    }
}

TEST(CommodityScenarios, EveryPurchaseDialogOpensWithItsCue) {
    for (const char* name : {"gold_purchase.kvs", "dollar_purchase.kvs", "tbk_purchase.kvs"}) {
        SCOPED_TRACE(name);
        const auto run = RunScenario(name);
        ASSERT_EQ(run.status, 0) << run.Transcript();
        int opened = 0;
        for (std::size_t i = 1; i < run.lines.size(); ++i) {
            const std::string& line = run.lines[i];
            if (line == "open FOuRo" || line == "open FDoLar" || line == "open FTBkS") {
                ++opened;
                EXPECT_EQ(run.lines[i - 1], "cue Calc12") << line;
            }
        }
        EXPECT_GT(opened, 0);
    }
}

TEST(CommodityScenarios, TheTitleGateExplainsEachRefusalAndTheCut) {
    const auto run = RunScenario("tbk_purchase_gate.kvs");
    ASSERT_EQ(run.status, 0) << run.Transcript();
    EXPECT_TRUE(run.HasRun({kPendingNotes, "cue Calc12", "open FTBkS", "close FTBkS", kTbkCut, "cue Calc12",
                            "open FTBkS", "close FTBkS", kTbkCut, kNoCash}))
        << run.Transcript();
    EXPECT_EQ(run.Count(kTbkCut), 2);
}

TEST(CommodityScenarios, DeskAndNotesOpenSilentlyAndAPendingNoteBarsTitles) {
    const auto desk = RunScenario("goods_desk.kvs");
    ASSERT_EQ(desk.status, 0) << desk.Transcript();
    const auto notes = RunScenario("promissory_notes.kvs");
    ASSERT_EQ(notes.status, 0) << notes.Transcript();
    for (const auto* run : {&desk, &notes}) {
        for (const auto& line : run->lines) EXPECT_NE(line, "cue Calc12");
    }
    EXPECT_EQ(notes.Count(kPendingNotes), 1) << notes.Transcript();
}

}  // namespace
}  // namespace korval
