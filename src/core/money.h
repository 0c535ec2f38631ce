// Money, the text forms of numbers and the two parsers.
//
// Money is a signed 64-bit count of ten-thousandths. Every board value is a
// text written through one of the display forms below and read back through
// one of the two parsers, so the forms and parsers decide what the game
// "remembers" of each number.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korval {

// A step of a rule failed: a word where a number was expected, an overflow,
// a byte out of range. The calling step decides whether to skip it.
struct RuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An amount or count beyond what its type holds: the step that computed it is
// skipped like any other failing step.
struct OverflowError : RuleError {
    OverflowError() : RuleError("overflow") {}
};

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
    static constexpr Money Whole(std::int64_t units) { return FromRaw(units * kScale); }
    // An amount written as the board writes it: Money::Of("148,54"),
    // Money::Of("0,03"), Money::Of("-1"). Evaluated while compiling, so a
    // malformed amount does not build.
    static consteval Money Of(std::string_view text) {
        std::size_t i = 0;
        const bool negative = !text.empty() && text[0] == '-';
        if (negative) ++i;
        std::int64_t raw = 0;
        int decimals = -1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '.') continue;  // a thousands separator
            if (c == ',') {
                if (decimals >= 0) throw "two decimal commas";
                decimals = 0;
                continue;
            }
            if (c < '0' || c > '9') throw "not an amount";
            if (decimals >= 0 && ++decimals > 4) throw "more than four decimals";
            raw = raw * 10 + (c - '0');
        }
        for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) raw *= 10;
        return FromRaw(negative ? -raw : raw);
    }
    // Real to Money: four decimals, exact halves to the even neighbour.
    static Money FromReal(double value);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kScale; }

    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    // Money x Money: the exact product rounded to four decimals, halves to even.
    friend Money operator*(Money a, Money b);
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }

    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    std::int64_t raw_ = 0;
};

// Valuations that must always give an amount (the net fortune, what is still
// due, the history): the exact result, or the largest or smallest amount
// Money holds when it lies beyond them.
Money SaturatingAdd(Money a, Money b);
Money SaturatingSub(Money a, Money b);
// Price x whole count, in line: the history values every holding with it.
inline Money SaturatingTimes(Money price, std::int64_t count) {
    std::int64_t raw;
    if (!__builtin_mul_overflow(price.Raw(), count, &raw)) return Money::FromRaw(raw);
    // Beyond either end: the sign of the exact product says which.
    const bool negative = (price.Raw() < 0) != (count < 0);
    return Money::FromRaw(negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max());
}
// Money x Money rounded as operator* rounds it.
Money SaturatingMul(Money a, Money b);
// A real that is not a number counts as nothing.
Money SaturatingFromReal(double value);

// A running total, exact however many amounts it adds, read saturated.
class MoneyTotal {
public:
    MoneyTotal& operator+=(Money m) { sum_ += m.Raw(); return *this; }
    MoneyTotal& operator-=(Money m) { sum_ -= m.Raw(); return *this; }
    Money Saturated() const;

private:
    __extension__ __int128 sum_ = 0;
};

// Price x whole count, checked: beyond Money is an OverflowError.
Money Times(Money price, std::int64_t count);

// Real to an integer type: nearest, halves to even; out of range is an error.
std::int64_t RoundHalfEven(double value);
std::uint8_t ToByte(double value);
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
// Integer part of a real: the largest integer not above it.
std::int64_t IntPart(double value);

enum class TextForm {
    Grouped,          // "##,##0.00"   6.897,32
    GroupedTwoDigit,  // "##,#00.00"   05,00
    Index,            // "0.00"        3,46
    Percent,          // "0.00%"       4,39%
    PercentOneDecimal,// "0.0%"        12,5%
    PlainMoney,       // no pattern, four decimals kept: 7045,1234
    PlainNumber,      // no pattern, 15 significant digits: 2,5
};

// Texts that fit are made on the stack (core/number_text.h); any other value
// takes the long road, with digit strings.
std::string FormatMoney(Money value, TextForm form);
std::string FormatMoney(double value, TextForm form);
std::string FormatMoneyLong(Money value, TextForm form);
std::string FormatMoneyLong(double value, TextForm form);

// Locale parse: "." groups ignored, "," decimal, leading "-". Not a number
// (a word, an empty text) is a RuleError.
Money ParseMoney(std::string_view text);
double ParseReal(std::string_view text);
// The same parses where a word is an ordinary reading (a wallet showing
// "FALIDO", an empty box): nothing when the text holds no number, and for
// an amount also when it lies beyond what Money holds.
std::optional<Money> TryParseMoney(std::string_view text);
std::optional<double> TryParseReal(std::string_view text);
// A rate as the board shows it, "4,39%" (the "%" may be missing), in percent.
std::optional<Money> TryParsePercent(std::string_view text);
// Leading-number parse: optional sign, digits, "." as the only decimal
// point; stops at the first other character and never fails.
double ParseLeadingNumber(std::string_view text);

}  // namespace korval
