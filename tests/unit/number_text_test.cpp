// A number written on the stack reads back as its text: the text is the one
// the long road writes, and every read-back it claims is what the parsers
// give for that text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/money.h"
#include "core/number_text.h"

namespace korval {
namespace {

constexpr TextForm kForms[] = {TextForm::Grouped, TextForm::GroupedTwoDigit, TextForm::Index, TextForm::Percent,
                               TextForm::PercentOneDecimal, TextForm::PlainMoney, TextForm::PlainNumber};

// The text agrees with the long road, and each read-back with its parser.
void ExpectReadsAsWritten(const NumberText& n, const std::string& longRoad) {
    const std::string_view text = n.Text();
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(text, longRoad);
    if (n.money) {
        EXPECT_EQ(ParseMoney(text), *n.money);
        EXPECT_EQ(ParseReal(text), n.money->ToDouble());
    }
    if (n.percent) {
        EXPECT_EQ(TryParsePercent(text), n.percent);
    }
    if (n.count) {
        EXPECT_EQ(ParseLeadingNumber(text), *n.count);
    }
}

TEST(NumberTextTest, AwkwardAmountsReadBackAsTheirText) {
    const Money amounts[] = {Money(), Money::Of("0,005"), Money::Of("-0,005"), Money::Of("0,0049"),
                             Money::Of("-0,0051"), Money::Of("1.234,5678"), Money::Of("-99.999,995"),
                             Money::Of("6.897,32"), Money::Of("999,995"), Money::Of("99.999.999.999,9999"),
                             Money::Of("-99.999.999.999,9949"), Money::Of("100.000.000.000"),
                             Money::FromRaw(std::numeric_limits<std::int64_t>::max()),
                             Money::FromRaw(std::numeric_limits<std::int64_t>::min())};
    for (const TextForm form : kForms)
        for (const Money m : amounts) ExpectReadsAsWritten(FormatNumber(m, form), FormatMoneyLong(m, form));
    // The usual amounts are known without a parse; beyond them they are read.
    EXPECT_EQ(FormatNumber(Money::Of("6.897,325"), TextForm::Grouped).money, Money::Of("6.897,33"));
    EXPECT_EQ(FormatNumber(Money::Of("-0,0049"), TextForm::Index).money, Money());
    EXPECT_EQ(FormatNumber(Money::Of("-7045,1234"), TextForm::PlainMoney).money, Money::Of("-7045,1234"));
    EXPECT_FALSE(FormatNumber(Money::Of("100.000.000.000"), TextForm::Grouped).money);
    EXPECT_FALSE(FormatNumber(Money::Of("4,39"), TextForm::Percent).money);
}

TEST(NumberTextTest, AwkwardRealsReadBackAsTheirText) {
    const double reals[] = {0.0, -0.0, 0.005, -0.005, 1.005, 999.995, -0.5, 0.0439, -0.251, 0.00005, 0.10049,
                            1e-7, -3e-7, 9.5367431640625e-07, 2.0 / 3 * 1000, 1.0 / 3,
                            // Exact halves at the 16th digit go to the even neighbour.
                            1234567890123.125, 1234567890123.375, -1234567890123.125,
                            99999999999.995, 562949953421311.9, 562949953421312.0, 1e15, -1e15, 1e20, 1e300,
                            12.0, -400.0, 90.0, 4503599627370497.0};
    for (const TextForm form : kForms)
        for (const double x : reals) {
            SCOPED_TRACE(x);
            std::string longRoad;
            try {
                longRoad = FormatMoneyLong(x, form);
            } catch (const OverflowError&) {
                // Beyond what plain money holds: both roads refuse it.
                EXPECT_THROW(FormatNumber(x, form), OverflowError);
                continue;
            }
            ExpectReadsAsWritten(FormatNumber(x, form), longRoad);
        }
    EXPECT_EQ(FormatNumber(1234.5, TextForm::Grouped).money, Money::Of("1.234,50"));
    EXPECT_EQ(FormatNumber(-0.0439, TextForm::Percent).percent, Money::Of("-4,39"));
    EXPECT_FALSE(FormatNumber(0.0439, TextForm::Percent).money);
    EXPECT_EQ(FormatNumber(0.125, TextForm::PercentOneDecimal).percent, Money::Of("12,5"));
    EXPECT_EQ(FormatNumber(91.0, TextForm::PlainNumber).count, 91.0);
    EXPECT_FALSE(FormatNumber(2.5, TextForm::PlainNumber).count);
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::quiet_NaN(), TextForm::Index), OverflowError);
}

// The 15 digits of a real are rounded in one integer; across the magnitudes
// the board shows they must be the digits the long road rounds.
TEST(NumberTextTest, RealsOfEveryMagnitudeAgreeWithTheLongRoad) {
    std::mt19937_64 draw(1402);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 15);
    for (int k = 0; k < 5000; ++k) {
        const double x = mantissa(draw) * std::pow(10.0, exponent(draw));
        // Values cut to a few decimals, as prices are, meet the halves.
        const double cut = std::round(x * 1000) / 1000;
        for (const double v : {x, cut})
            for (const TextForm form : {TextForm::Grouped, TextForm::Index, TextForm::Percent, TextForm::PercentOneDecimal}) {
                const NumberText n = FormatNumber(v, form);
                ASSERT_EQ(n.Text(), FormatMoneyLong(v, form)) << v;
                if (n.money) {
                    ASSERT_EQ(ParseMoney(n.Text()), *n.money) << v;
                }
                if (n.percent) {
                    ASSERT_EQ(TryParsePercent(n.Text()), n.percent) << v;
                }
            }
    }
}

}  // namespace
}  // namespace korval
