// Money, the text forms of numbers and the two parsers: what every board
// value keeps of a number after a write, and what a read gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <limits>

#include "core/money.h"

namespace korval {
namespace {

// A raw unit is a ten-thousandth: Raw(10000) is 1, and "6.897,32" reads as 68973200.
Money Raw(std::int64_t raw) { return Money::FromRaw(raw); }

struct RealCase {
    double value;
    TextForm form;
    const char* text;
};

// A real written through a form: 15 significant digits first, then the
// form's rounding (halves away from zero).
TEST(FormsTest, RealsShowAsTheBoardShowsThem) {
    // 999.995 rounds up into a new group, giving "1.000,00". 0.00005 as a percent is 0,005%, and
    // its half goes away from zero to "0,01%".
    const RealCase cases[] = {
        {0.005, TextForm::Grouped, "0,01"},
        {-0.005, TextForm::Grouped, "-0,01"},
        {1234567.891, TextForm::Grouped, "1.234.567,89"},
        {0.2549, TextForm::Grouped, "0,25"},
        {6897.32, TextForm::Grouped, "6.897,32"},
        {-0.5, TextForm::Grouped, "-0,50"},
        {0, TextForm::Grouped, "0,00"},
        {999.995, TextForm::Grouped, "1.000,00"},
        // 1.005 is stored as 1.00499999999999989...; 15 digits make it 1.005.
        {1.005, TextForm::Grouped, "1,01"},
        {5, TextForm::GroupedTwoDigit, "05,00"},
        {0, TextForm::GroupedTwoDigit, "00,00"},
        {38000, TextForm::GroupedTwoDigit, "38.000,00"},
        {3.456, TextForm::Index, "3,46"},
        {-2.0689655, TextForm::Index, "-2,07"},
        {1234.5, TextForm::Index, "1234,50"},
        {0.0439, TextForm::Percent, "4,39%"},
        {-0.251, TextForm::Percent, "-25,10%"},
        {0.00005, TextForm::Percent, "0,01%"},
        {0.125, TextForm::PercentOneDecimal, "12,5%"},
        {0.10049, TextForm::PercentOneDecimal, "10,0%"},
        {1000, TextForm::PlainNumber, "1000"},
        {2.5, TextForm::PlainNumber, "2,5"},
        {-400, TextForm::PlainNumber, "-400"},
        {0.1 + 0.2, TextForm::PlainNumber, "0,3"},
        {1.0 / 3, TextForm::PlainNumber, "0,333333333333333"},
        {2.0 / 3 * 1000, TextForm::PlainNumber, "666,666666666667"},
        {7045.1234, TextForm::PlainMoney, "7045,1234"},
        {7045.1, TextForm::PlainMoney, "7045,1"},
        {12, TextForm::PlainMoney, "12"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatMoney(c.value, c.form), c.text);
    }
}

struct MoneyCase {
    std::int64_t raw;
    TextForm form;
    const char* text;
};

TEST(FormsTest, MoneyShowsWithItsOwnDigits) {
    // The digits come straight from the integer: -5000 is -0,5 and 50 is 0,005, whose half rounds
    // away from zero to "0,01". The int64 extremes show that even the bounds format.
    const MoneyCase cases[] = {
        {70451234, TextForm::PlainMoney, "7045,1234"},
        {70451000, TextForm::PlainMoney, "7045,1"},
        {120000, TextForm::PlainMoney, "12"},
        {-5000, TextForm::PlainMoney, "-0,5"},
        {0, TextForm::PlainMoney, "0"},
        {70451234, TextForm::Grouped, "7.045,12"},
        {70451250, TextForm::Grouped, "7.045,13"},
        {-70451250, TextForm::Grouped, "-7.045,13"},
        {50, TextForm::Grouped, "0,01"},
        {-50, TextForm::Grouped, "-0,01"},
        {49, TextForm::Grouped, "0,00"},
        {50000, TextForm::GroupedTwoDigit, "05,00"},
        {3400000000, TextForm::Grouped, "340.000,00"},
        // Above 15 significant digits the last ones go first, then the cents.
        {9999999999999949, TextForm::Grouped, "1.000.000.000.000,00"},
        {999999999999949, TextForm::Grouped, "99.999.999.999,99"},
        // Plain money keeps every digit of an amount: it reads back exactly.
        {9999999999999949, TextForm::PlainMoney, "999999999999,9949"},
        {std::numeric_limits<std::int64_t>::max(), TextForm::Grouped, "922.337.203.685.478,00"},
        {std::numeric_limits<std::int64_t>::min(), TextForm::PlainMoney, "-922337203685477,5808"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(FormatMoney(Raw(c.raw), c.form), c.text);
    }
}

// Every write rounds by its form; the next read starts from what was shown.
TEST(FormsTest, WriteAndReadKeepOnlyWhatTheFormShows) {
    // 0.2549 is shown as "0,25", so the read gives 2500 raw, not 2549.
    EXPECT_EQ(ParseMoney(FormatMoney(0.2549, TextForm::Grouped)), Raw(2500));
    EXPECT_EQ(ParseMoney(FormatMoney(Raw(70451234), TextForm::PlainMoney)), Raw(70451234));
    // Grouped keeps only the cents, so 7045,1234 comes back as 7045,12.
    EXPECT_EQ(ParseMoney(FormatMoney(Raw(70451234), TextForm::Grouped)), Raw(70451200));
    EXPECT_EQ(ParseMoney(FormatMoney(Raw(-922337203685477), TextForm::Grouped)), Raw(-922337203685500));
}

TEST(ParseTest, LocaleParseReadsEveryForm) {
    const struct {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {"6.897,32", 68973200},     {"-0,50", -5000},       {"7045,1234", 70451234}, {"1000", 10000000},
        {"05,00", 50000},           {"3,46", 34600},        {"1.234.567,89", 12345678900},
        {"  6.800,00 ", 68000000},  {"0,00005", 0},         {"0,00015", 2},          {"0,000151", 2},
        {"-0,00015", -2},           {"922.337.203.685.477,5807", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMoney(c.text), Raw(c.raw));
        EXPECT_EQ(TryParseMoney(c.text), Raw(c.raw));
        // The Try forms give the same value as the throwing ones on every valid text.
        EXPECT_EQ(TryParseReal(c.text), ParseReal(c.text));
    }
    EXPECT_DOUBLE_EQ(ParseReal("4,39"), 4.39);
    // The percent parser drops the sign and keeps the number as written: "4,39%" is 4,39 (43900
    // raw), not 0,0439, and the sign itself is optional.
    EXPECT_EQ(TryParsePercent("4,39%"), Raw(43900));
    EXPECT_EQ(TryParsePercent("-12,5"), Raw(-125000));
    EXPECT_DOUBLE_EQ(ParseReal("-2,07"), -2.07);
    EXPECT_DOUBLE_EQ(ParseReal("1.234.567,891"), 1234567.891);
}

TEST(ParseTest, LocaleParseRefusesWhatIsNotANumber) {
    // ParseMoney and ParseReal throw RuleError on all of these, including a lone sign, a lone
    // comma, a second comma and a percent sign.
    for (const char* text : {"FALIDO     ", "KORVAL-III     ", "", "   ", "-", ",", "abc", "12a", "1,2,3", "4,39%"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseMoney(text), RuleError);
        EXPECT_THROW(ParseReal(text), RuleError);
        // A word is an ordinary reading for the Try forms: no number, no error.
        EXPECT_EQ(TryParseMoney(text), std::nullopt);
        EXPECT_EQ(TryParseReal(text), std::nullopt);
    }
    // The percent parser also refuses a lone sign, a doubled sign and a word before the sign.
    for (const char* text : {"FALIDO     ", "", "%", "4,39%%", "abc%"}) EXPECT_EQ(TryParsePercent(text), std::nullopt) << text;
    // 922.337.203.685.478 is just past the largest amount, 922.337.203.685.477,5807. Money cannot
    // hold it, so ParseMoney throws OverflowError, while a real still reads it.
    for (const char* text : {"922.337.203.685.478", "99999999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseMoney(text), OverflowError);
        EXPECT_EQ(TryParseMoney(text), std::nullopt);  // no amount Money holds
        EXPECT_TRUE(TryParseReal(text).has_value());
    }
}

// The leading parser reads only a prefix, with '.' as the decimal point, and gives 0 when there is
// none: "6.897,32" gives 6.897, "1.2.3" gives 1.2, and a word gives 0.
TEST(ParseTest, LeadingNumberParseNeverFails) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1000", 1000}, {"6.897,32", 6.897}, {"FALIDO     ", 0}, {"KORVAL-III     ", 0}, {"", 0},
        {"-3", -3},     {"90 ", 90},         {"1.2.3", 1.2},      {"12abc", 12},          {"-", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value);
    }
}

TEST(MoneyTest, ConversionsHalveToEven) {
    // Exact binary halves of the fourth decimal place.
    EXPECT_EQ(Money::FromReal(1.03125), Raw(10312));
    EXPECT_EQ(Money::FromReal(1.09375), Raw(10938));
    EXPECT_EQ(Money::FromReal(-1.03125), Raw(-10312));
    EXPECT_EQ(Money::FromReal(6897.32), Raw(68973200));
    // Money x Money: the exact product, halves to even.
    EXPECT_EQ(Raw(1) * Raw(5000), Raw(0));
    EXPECT_EQ(Raw(3) * Raw(5000), Raw(2));
    EXPECT_EQ(Raw(-3) * Raw(5000), Raw(-2));
    EXPECT_EQ(Raw(3) * Raw(5001), Raw(2));
    EXPECT_EQ(Raw(15000) * Raw(30000000), Raw(45000000));  // 1.5 x 3000
    // 14850 × 172 = 2554200, and divided by 10000 that is 255.42, so 255.
    EXPECT_EQ(Raw(14850) * Raw(172), Raw(255));            // 1.485 x 0.0172 = 0.025542
    // Reals to integers: nearest, halves to even; integer part floors.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // IntPart floors rather than truncates, so -0.5 gives -1.
    EXPECT_EQ(IntPart(-0.5), -1);
    EXPECT_EQ(IntPart(249.999), 249);
}

TEST(MoneyTest, ByteRangeIsChecked) {
    // ToByte rounds half to even and then checks 0..255: 254.5 gives 254 and -0.5 gives 0, while
    // 255.5 becomes 256 and -0.6 becomes -1, and both throw.
    EXPECT_EQ(ToByte(0), 0);
    EXPECT_EQ(ToByte(-0.5), 0);
    EXPECT_EQ(ToByte(255.4), 255);
    EXPECT_EQ(ToByte(254.5), 254);
    for (double v : {255.5, 256.0, -0.6, -1.0, 1e300}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(ToByte(v), RuleError);
    }
    // 32767.5 rounds half to even to 32768, which is outside int16, so it throws.
    EXPECT_THROW(ToInt16(32767.5), RuleError);
    EXPECT_EQ(ToInt16(-32768), -32768);
    EXPECT_THROW(ToInt32(2147483648.0), RuleError);
}

// An overflow is an OverflowError, so the rule step that met it is skipped
// like any failing step (a RuleError).
TEST(MoneyTest, OverflowIsAnError) {
    const Money max = Raw(std::numeric_limits<std::int64_t>::max());
    const Money min = Raw(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + Raw(1), OverflowError);
    EXPECT_THROW(min - Raw(1), OverflowError);
    EXPECT_THROW(-min, OverflowError);
    EXPECT_THROW(max * Money::Whole(2), OverflowError);
    // 10^9 × 10^9 korvals is 10^18, far past the largest amount of about 9.22 × 10^14.
    EXPECT_THROW(Money::Whole(1000000000) * Money::Whole(1000000000), OverflowError);
    EXPECT_THROW(Times(max, 2), OverflowError);
    EXPECT_THROW(Times(min, -1), OverflowError);
    // 10^15 is past 922337203685477, so the conversion throws; NaN and infinity throw the same
    // way.
    EXPECT_THROW(Money::FromReal(1e15), OverflowError);
    EXPECT_THROW(Money::FromReal(std::nan("")), OverflowError);
    EXPECT_THROW(Money::FromReal(std::numeric_limits<double>::infinity()), OverflowError);
    EXPECT_THROW(FormatMoney(std::numeric_limits<double>::infinity(), TextForm::Grouped), OverflowError);
    // The same call is expected to throw RuleError above and OverflowError here, so an
    // OverflowError is caught as a RuleError.
    EXPECT_THROW(ToInt32(2147483648.0), OverflowError);
    // Stepping down first keeps the sum inside the bounds, so it does not throw.
    EXPECT_EQ(max - Raw(1) + Raw(1), max);
    EXPECT_EQ(Times(Money::Of("148,54"), -3), Money::Of("-445,62"));
    try {
        (void)(max + Raw(1));
    } catch (const RuleError& e) {
        // If the throw reaches here, it is caught through its RuleError base.
        EXPECT_STREQ(e.what(), "overflow");  // as --trace names it
    }
}

// The saturating helpers give the exact result wherever it fits, and the
// nearer bound beyond it.
TEST(MoneyTest, SaturatingArithmeticStopsAtTheBounds) {
    const Money max = Raw(std::numeric_limits<std::int64_t>::max());
    const Money min = Raw(std::numeric_limits<std::int64_t>::min());
    const struct {
        const char* what;
        Money got, want;
    } cases[] = {
        {"add within", SaturatingAdd(Money::Of("6.897,32"), Money::Of("-97,32")), Money::Of("6.800")},
        {"add above", SaturatingAdd(max, Raw(1)), max},
        {"add below", SaturatingAdd(min, Raw(-1)), min},
        {"sub within", SaturatingSub(Raw(5), Raw(7)), Raw(-2)},
        {"sub above", SaturatingSub(max, min), max},
        {"sub below", SaturatingSub(min, max), min},
        {"times within", SaturatingTimes(Money::Of("148,54"), 20), Money::Of("2.970,80")},
        {"times above", SaturatingTimes(max, 2), max},
        {"times below", SaturatingTimes(max, -2), min},
        {"times min by -1", SaturatingTimes(min, -1), max},
        {"mul rounds as *", SaturatingMul(Raw(3), Raw(5000)), Raw(3) * Raw(5000)},
        {"mul within", SaturatingMul(Money::Of("1,5"), Money::Of("3.000")), Money::Of("4.500")},
        {"mul above", SaturatingMul(Money::Whole(1000000000), Money::Whole(1000000000)), max},
        {"mul below", SaturatingMul(Money::Whole(-1000000000), Money::Whole(1000000000)), min},
        {"real within", SaturatingFromReal(1.03125), Money::FromReal(1.03125)},
        {"real above", SaturatingFromReal(1e15), max},
        {"real below", SaturatingFromReal(-1e300), min},
        {"real infinite", SaturatingFromReal(std::numeric_limits<double>::infinity()), max},
        {"real not a number", SaturatingFromReal(std::nan("")), Money()},
    };
    // Each case below gives the exact result where it fits and the nearer bound past it: min × -1
    // gives max, and a NaN real gives zero.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// A total is exact however its terms pass the bounds on the way, and is
// read saturated only at the end.
TEST(MoneyTest, TotalsAreExactUntilRead) {
    const Money max = Raw(std::numeric_limits<std::int64_t>::max());
    const Money min = Raw(std::numeric_limits<std::int64_t>::min());
    // The running total passes max on the way (max + max) and still ends exactly at max − 1; only
    // Saturated() clamps.
    MoneyTotal back;
    back += max;
    back += max;
    back -= max;
    back -= Money::Whole(1);
    EXPECT_EQ(back.Saturated(), max - Money::Whole(1));
    MoneyTotal high, low;
    for (int i = 0; i < 20; ++i) {
        high += max;
        low += min;
    }
    EXPECT_EQ(high.Saturated(), max);
    EXPECT_EQ(low.Saturated(), min);
    // An empty total reads as zero.
    EXPECT_EQ(MoneyTotal().Saturated(), Money());
}

// Short amounts take a quicker road through the forms and parsers; across the
// whole range it must give exactly what the general one gives.
TEST(FormsTest, ShortAndLongAmountsAgree) {
    // The fixed seed makes the same amounts come up on every run.
    std::mt19937_64 draw(20030);
    // Each limit widens the range of raw amounts drawn, from ±100 up to near the int64 bound, with
    // 2000 draws each.
    const std::int64_t limits[] = {100, 1000000, 10000000000LL, 999999999999999LL, 9000000000000000000LL};
    for (std::int64_t limit : limits) {
        std::uniform_int_distribution<std::int64_t> pick(-limit, limit);
        for (int k = 0; k < 2000; ++k) {
            const Money m = Money::FromRaw(pick(draw));
            SCOPED_TRACE(m.Raw());
            const std::string plain = FormatMoney(m, TextForm::PlainMoney);
            EXPECT_EQ(ParseMoney(plain), m);
            const std::string grouped = FormatMoney(m, TextForm::Grouped);
            // 10^13 raw is 10^9 korvals, under the 15 significant digits a double and the 15-digit
            // rounding keep.
            if (limit < 10000000000000LL) {
                // Below 10^9 korvals a double holds every digit: the real road must agree.
                EXPECT_EQ(grouped, FormatMoney(m.ToDouble(), TextForm::Grouped));
                EXPECT_EQ(FormatMoney(m, TextForm::Index), FormatMoney(m.ToDouble(), TextForm::Index));
                EXPECT_EQ(ParseReal(plain), m.ToDouble());
            }
            if (limit < 1000000000000000LL) {
                // The expected value rounds the raw amount to whole cents with halves away from
                // zero: adding ±50 before the truncating division does it, so 70451250 gives
                // 70451300 and -70451250 gives -70451300. Only below 10^15 raw, where grouped
                // drops no other digits.
                EXPECT_EQ(ParseMoney(grouped), Money::FromRaw((m.Raw() + (m.Raw() < 0 ? -50 : 50)) / 100 * 100))
                    << grouped;
            }
        }
    }
}

}  // namespace
}  // namespace korval
