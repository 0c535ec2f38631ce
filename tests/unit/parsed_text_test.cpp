// A board text is parsed once until it changes: every read still gives what
// the parser gives for the text as it stands, whoever wrote it.
#include <gtest/gtest.h>

#include <string>

#include "core/board_value.h"
#include "core/money.h"
#include "core/number_text.h"

namespace korval {
namespace {

TEST(ParsedTextTest, ReadBackIsWhatTheWrittenTextReadsAs) {
    const Money amounts[] = {Money(), Money::Of("0,005"), Money::Of("-0,005"), Money::Of("0,0049"),
                             Money::Of("-0,0051"), Money::Of("1.234,5678"), Money::Of("-99.999,995"),
                             Money::Of("6.897,32"), Money::Of("99.999.999.999,9999"), Money::Of("-99.999.999.999,9949")};
    for (const TextForm form : {TextForm::Grouped, TextForm::GroupedTwoDigit, TextForm::Index, TextForm::PlainMoney}) {
        for (const Money m : amounts) {
            const std::string text = FormatMoney(m, form);
            const auto back = FormatNumber(m, form).money;
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_EQ(ParseMoney(text), *back) << text;
            EXPECT_EQ(ParseReal(text), back->ToDouble()) << text;
        }
    }
    // Beyond the usual amounts, and the forms made from reals, are read.
    EXPECT_FALSE(FormatNumber(Money::Of("100.000.000.000"), TextForm::Grouped).money);
    EXPECT_FALSE(FormatNumber(Money::Of("-100.000.000.000"), TextForm::PlainMoney).money);
    EXPECT_FALSE(FormatNumber(Money::Of("4,39"), TextForm::Percent).money);
    EXPECT_FALSE(FormatNumber(Money::Of("2,5"), TextForm::PlainNumber).money);
}

TEST(ParsedTextTest, ReadsFollowTheTextWhoeverWritesIt) {
    Field field;
    field.text = "1.234,56";
    field.tag = "7";
    const BoardValue text(field, Property::Text), tag(field, Property::Tag);
    EXPECT_EQ(ReadMoney(text), Money::Of("1.234,56"));
    EXPECT_EQ(ReadReal(text), 1234.56);
    EXPECT_EQ(ReadCount(text), 1.234);  // the leading-number parse stops at the comma
    EXPECT_EQ(ReadMoney(tag), Money::Whole(7));
    // A dialog, a script or a saved game writes the field itself.
    field.text = "-5";
    EXPECT_EQ(ReadMoney(text), Money::Whole(-5));
    EXPECT_EQ(ReadReal(text), -5.0);
    field.text = "1.234,57";
    EXPECT_EQ(ReadMoney(text), Money::Of("1.234,57"));
    // A word fails every time it is read, and the number after it is read.
    field.text = "FALIDO     ";
    EXPECT_THROW(ReadMoney(text), RuleError);
    EXPECT_THROW(ReadMoney(text), RuleError);
    EXPECT_EQ(ReadCount(text), 0.0);
    field.text = "1.234,57";
    EXPECT_EQ(ReadMoney(text), Money::Of("1.234,57"));
    // Texts too long to keep are read each time.
    field.text = "      12.345.678.901,2345      ";
    EXPECT_EQ(ReadMoney(text), Money::Of("12.345.678.901,2345"));
    field.text = "      12.345.678.901,2346      ";
    EXPECT_EQ(ReadMoney(text), Money::Of("12.345.678.901,2346"));
}

TEST(ParsedTextTest, AnAmountWrittenReadsAsItsText) {
    Field field;
    BoardValue v(field, Property::Text);
    Write(v, Money::Of("6.897,325"), TextForm::Grouped);
    EXPECT_EQ(field.text, "6.897,33");
    EXPECT_EQ(ReadMoney(v), Money::Of("6.897,33"));
    EXPECT_EQ(ReadReal(v), 6897.33);
    Write(v, Money::Of("-0,0049"), TextForm::Index);
    EXPECT_EQ(field.text, "0,00");
    EXPECT_EQ(ReadMoney(v), Money());
    // A copy of the handle reads the same field.
    const BoardValue copy = v;
    field.text = "12,5";
    EXPECT_EQ(ReadMoney(copy), Money::Of("12,5"));
    EXPECT_EQ(ReadMoney(v), Money::Of("12,5"));
}

// Rates, counts and copied texts are known from their writer too, and a
// text changed by another hand is read afresh.
TEST(ParsedTextTest, RatesCountsAndCopiesReadAsTheirText) {
    Field field;
    BoardValue v(field, Property::Text), tag(field, Property::Tag);
    WriteReal(v, -0.0439, TextForm::Percent);
    EXPECT_EQ(field.text, "-4,39%");
    EXPECT_EQ(TryReadPercent(v), Money::Of("-4,39"));
    EXPECT_FALSE(TryReadMoney(v));  // a rate is no amount, however often it is read
    EXPECT_FALSE(TryReadMoney(v));
    field.text = "FALIDO     ";
    EXPECT_FALSE(TryReadPercent(v));
    field.text = "5,00";
    EXPECT_EQ(TryReadPercent(v), Money::Whole(5));
    WriteCount(v, 91);
    EXPECT_EQ(field.text, "91");
    EXPECT_EQ(ReadCount(v), 91.0);
    EXPECT_EQ(ReadMoney(v), Money::Whole(91));
    WriteReal(v, 1234.565, TextForm::Grouped);
    tag.CopyText(v);
    EXPECT_EQ(field.tag, field.text);
    EXPECT_EQ(ReadMoney(tag), ParseMoney(field.text));
    field.tag = "1.000,00";
    EXPECT_EQ(ReadMoney(tag), Money::Whole(1000));
    EXPECT_EQ(ReadMoney(v), ParseMoney(field.text));
}

// A FUNCAP share is read as the fund reads it, the real before its last
// character, whether its cell wrote it or a dialog, script or saved game did.
TEST(ParsedTextTest, AShareReadsAsTheRealBeforeItsLastCharacter) {
    Field field;
    BoardValue share(field, Property::Text);
    for (const double x : {0.05, 0.125, 0.3333, -0.005, 0.0}) {
        WriteReal(share, x, TextForm::Percent);
        const std::string& t = field.text;
        EXPECT_EQ(ReadShare(share), ParseReal(t.substr(0, t.size() - 1))) << t;
    }
    for (const char* text : {"12,5%", "0%", "33,33%", "7,25", "1.234.567.890,12345678%"}) {
        field.text = text;
        const std::string t = text;
        EXPECT_EQ(ReadShare(share), ParseReal(t.substr(0, t.size() - 1))) << t;
        EXPECT_EQ(ReadShare(share), ParseReal(t.substr(0, t.size() - 1))) << t;  // kept
    }
    for (const char* word : {"5", "", "FALIDO%"}) {
        field.text = word;
        EXPECT_THROW(ReadShare(share), RuleError) << word;
    }
}

// A text is written over the old one in place, shorter, as long, longer, or
// from its own characters, and every read follows it.
TEST(ParsedTextTest, TextsWrittenInPlaceReadAsWritten) {
    Field field;
    const BoardValue cell(field, Property::Text);
    for (const char* text : {"12.345,6789012345678901", "12.345,67890123456789012", "1.234,56", "9", "",
                             "-98.765,43", "1.000.000.000.000.000,00", "1.000.000.000.000.000,01", "X"}) {
        cell.SetText(text);
        EXPECT_EQ(field.text, text);
        EXPECT_EQ(TryReadMoney(cell), TryParseMoney(text)) << text;
    }
    field.text = "1.234.567,89";
    cell.SetText(std::string_view(field.text).substr(6));
    EXPECT_EQ(field.text, "567,89");
    EXPECT_EQ(ReadMoney(cell), Money::Of("567,89"));
}

}  // namespace
}  // namespace korval
