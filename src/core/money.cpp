/*
 * Implements Money's checked and saturating arithmetic, the conversions from reals to integers,
 * and the long road of number text. Output turns an amount or a real into a Decimal digit string
 * (FromMoney, FromDouble), rounds it, and lays it out per TextForm through FormatPattern or
 * FormatPlain; FormatMoney itself goes through FormatNumber, which falls back to this road. Input
 * first tries ScanShort, a fast read of at most 18 digits. When that refuses, or the value does
 * not fit the fast form, ScanLocale builds a Decimal, which MoneyOf rounds to four places or
 * TryParseReal hands to strtod. Checked operations throw OverflowError; the Saturating ones clamp
 * to the int64 range instead.
 */
#include "core/money.h"

#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korval {

namespace {

// Products of two amounts need more than 64 bits before rounding.
__extension__ typedef __int128 Wide;

// OverflowError derives from RuleError, so a caller that skips failing rule steps skips overflows
// the same way.
[[noreturn]] void Overflow() { throw OverflowError(); }

constexpr Wide kMostRaw = std::numeric_limits<std::int64_t>::max();
constexpr Wide kLeastRaw = std::numeric_limits<std::int64_t>::min();

// Clamps a 128-bit result into the int64 raw range: one past the largest raw amount becomes the
// largest, and the same holds at the negative end.
Money Saturate(Wide raw) { return Money::FromRaw(static_cast<std::int64_t>(std::clamp(raw, kLeastRaw, kMostRaw))); }

// The text in double quotes, on one line, as the trace shows it.
[[noreturn]] void NotANumber(std::string_view text) {
    // Quotes and backslashes get a backslash and a newline becomes \n, so the text a"b gives the
    // message "a\"b" is not a number.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    throw RuleError(quoted + "\" is not a number");
}

// A decimal number: value = digits x 10^exponent, digits without leading zeros
// ("" means zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Power of ten of the last digit: 148,54 is digits "14854" with exponent -2.
    int exponent = 0;
};

void TrimLeadingZeros(Decimal& d) {
    std::size_t i = 0;
    while (i < d.digits.size() && d.digits[i] == '0') ++i;
    // Removing every digit leaves an empty string, which is how zero is held.
    d.digits.erase(0, i);
}

// Adds one unit at the last digit of a digit string; may grow it by a digit.
void Increment(std::string& digits) {
    // Carries from the last digit, turning each 9 into 0; when every digit was 9, as in "999", the
    // string becomes "000" and then "1000".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

// Rounds to `decimals` places, halves away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
    // The value has no digit finer than the wanted place, so there is nothing to round.
    if (d.exponent >= -decimals) return;
    const int drop = -decimals - d.exponent;
    // keep can be negative when the whole value lies below the kept place. For example, digits "3"
    // at exponent -5 rounded to 2 decimals gives drop 3 and keep -2, so the result is zero.
    const int keep = static_cast<int>(d.digits.size()) - drop;
    bool up;
    if (keep < 0) {
        up = false;
        d.digits.clear();
    } else {
        // The first dropped digit decides, on the magnitude, so halves go away from zero. For
        // 1,2345 (digits "12345", exponent -4) rounded to 2 decimals, keep is 3 and digit '4'
        // leaves "123", which is 1,23.
        up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
    }
    d.exponent = -decimals;
    // Rounding up from an empty kept part gives "1": 0,006 (digits "6", exponent -3) rounded to 2
    // decimals becomes "1" at exponent -2, which is 0,01.
    if (up) Increment(d.digits);
    TrimLeadingZeros(d);
}

// Keeps 15 significant digits, halves away from zero.
void RoundToSignificant(Decimal& d, int significant) {
    TrimLeadingZeros(d);
    const int len = static_cast<int>(d.digits.size());
    if (len <= significant) return;
    // The place count can be negative for large values. Sixteen digits at exponent -4 give
    // -(-4+16-15) = 3 decimals, which drops one digit and keeps 15.
    RoundToDecimals(d, -(d.exponent + len - significant));
}

Decimal FromMoney(Money m) {
    Decimal d;
    std::int64_t raw = m.Raw();
    d.negative = raw < 0;
    // Work in unsigned so that the most negative value does not overflow.
    std::uint64_t mag = d.negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    d.digits = std::to_string(mag);
    // Raw amounts are ten-thousandths. Raw 1485400 becomes digits "1485400" at exponent -4, and
    // its trailing zeros are kept.
    d.exponent = -4;
    TrimLeadingZeros(d);
    return d;
}

Decimal FromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v)) Overflow();
    // The digits printf's "%.14e" gives, without printf's cost.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 14).ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    const int e = (*p == 'e') ? std::atoi(p + 1) : 0;
    // The printed exponent belongs to the first of the 15 digits, so the last digit's power is
    // e-14. For 2.5 that is exponent -14 with digits "250000000000000".
    d.exponent = e - 14;
    TrimLeadingZeros(d);
    return d;
}

// Integer and fraction digits of d, the fraction padded to `decimals`.
void Split(const Decimal& d, int decimals, std::string& intPart, std::string& frac) {
    std::string digits = d.digits;
    int exp = d.exponent;
    if (exp > 0) {
        // A positive exponent becomes trailing zeros, so "12" at exponent 2 is "1200".
        digits.append(static_cast<std::size_t>(exp), '0');
        exp = 0;
    }
    const int fracLen = -exp;
    if (static_cast<int>(digits.size()) < fracLen)
        digits.insert(0, static_cast<std::size_t>(fracLen) - digits.size(), '0');
    intPart = digits.substr(0, digits.size() - static_cast<std::size_t>(fracLen));
    frac = digits.substr(digits.size() - static_cast<std::size_t>(fracLen));
    // The fraction is padded to the pattern's width: 1,5 with 2 decimals gives frac "50".
    if (static_cast<int>(frac.size()) < decimals) frac.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
}

std::string Group(const std::string& intPart) {
    std::string out;
    const std::size_t n = intPart.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A point goes before each full group of three counted from the right, so "1234567"
        // becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out.push_back('.');
        out.push_back(intPart[i]);
    }
    return out;
}

// A pattern with a fixed number of decimals: grouped or not, a minimum of
// integer digits, an optional percent sign.
std::string FormatPattern(Decimal d, int decimals, bool grouped, std::size_t minIntDigits, bool percent) {
    // Raising the exponent by two multiplies by 100 without touching the digits.
    if (percent) d.exponent += 2;
    // Significant-digit rounding comes first, so a value with more than 15 digits shows the
    // decimals of its 15-digit form.
    RoundToSignificant(d, 15);
    RoundToDecimals(d, decimals);
    std::string intPart, frac;
    Split(d, decimals, intPart, frac);
    std::size_t i = 0;
    while (i + 1 < intPart.size() && intPart[i] == '0') ++i;
    intPart.erase(0, i);
    // A zero integer part is emptied so that the minimum width rebuilds it. With a minimum of 1 it
    // is "0", and GroupedTwoDigit writes 5 as "05,00".
    if (intPart == "0" || intPart.empty()) intPart.clear();
    while (intPart.size() < minIntDigits) intPart.insert(intPart.begin(), '0');
    // A value that rounded to nothing carries no sign, so -0,004 is written "0,00".
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += grouped ? Group(intPart) : intPart;
    if (decimals > 0) out += "," + frac;
    if (percent) out += "%";
    return out;
}

// No pattern: as many decimals as the value has, no grouping. Amounts keep
// every digit; reals were already taken to 15 significant digits.
std::string FormatPlain(Decimal d) {
    // Only fraction zeros are dropped: 1485400 at -4 becomes 14854 at -2, written "148,54", and
    // the zeros of 1200 remain.
    while (!d.digits.empty() && d.digits.back() == '0' && d.exponent < 0) {
        d.digits.pop_back();
        ++d.exponent;
    }
    // Zero is written "0" with no sign, whatever its sign was.
    if (d.digits.empty()) return "0";
    std::string intPart, frac;
    Split(d, 0, intPart, frac);
    if (intPart.empty()) intPart = "0";
    std::string out = d.negative ? "-" : "";
    out += intPart;
    if (!frac.empty()) out += "," + frac;
    return out;
}

std::string Format(const Decimal& d, TextForm form) {
    switch (form) {
        case TextForm::Grouped: return FormatPattern(d, 2, true, 1, false);
        case TextForm::GroupedTwoDigit: return FormatPattern(d, 2, true, 2, false);
        case TextForm::Index: return FormatPattern(d, 2, false, 1, false);
        case TextForm::Percent: return FormatPattern(d, 2, false, 1, true);
        case TextForm::PercentOneDecimal: return FormatPattern(d, 1, false, 1, true);
        case TextForm::PlainMoney:
        case TextForm::PlainNumber: return FormatPlain(d);
    }
    return {};
}

// The locale parse into a decimal; nothing for a text that is not a number.
std::optional<Decimal> ScanLocale(std::string_view text) {
    // Both spaces and tabs are trimmed here, unlike the fast scan.
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    Decimal d;
    std::size_t i = b;
    if (i < e && (text[i] == '-' || text[i] == '+')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool anyDigit = false, inFraction = false;
    for (; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits.push_back(c);
            anyDigit = true;
            // Each fraction digit lowers the exponent, so "1.234,56" gives digits "123456" at
            // exponent -2.
            if (inFraction) --d.exponent;
        } else if (c == '.' && !inFraction) {
            continue;  // thousands separator
        } else if (c == ',' && !inFraction) {
            // Once the comma is seen, both a later "." and a second "," fall to the rejecting
            // branch, so "1,2.3" is not a number.
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    // An empty text, or a sign alone, is not a number.
    if (!anyDigit) return std::nullopt;
    TrimLeadingZeros(d);
    return d;
}

Decimal ParseLocale(std::string_view text) {
    std::optional<Decimal> d = ScanLocale(text);
    if (!d) NotANumber(text);
    return std::move(*d);
}


// --- fast paths for the texts the board writes every pregão ---

// A locale number of at most 18 digits: sign, mantissa and decimals. False
// for anything else, which the exact path then reads (or rejects).
bool ScanShort(std::string_view text, bool& negative, std::uint64_t& mantissa, int& decimals) {
    // In locals: the reference arguments could alias the text's characters.
    const char* p = text.data();
    // Only spaces are trimmed, so a text with tabs takes the exact path.
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    bool minus = false;
    if (p < end && (*p == '-' || *p == '+')) minus = *p++ == '-';
    std::uint64_t m = 0;
    int digits = 0;
    const char* comma = nullptr;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d <= 9) {
            m = m * 10 + d;  // wraps past 19 digits, which are refused below
            ++digits;
        } else if (*p == ',' && comma == nullptr) {
            comma = p;
        } else if (*p != '.' || comma != nullptr) {
            return false;  // a group point after the comma, a second comma, anything else
        }
    }
    if (digits == 0 || digits > 18) return false;
    negative = minus;
    mantissa = m;
    // Group points are refused after the comma, so the characters after it are all digits.
    // "1.234,56" gives mantissa 123456 with 2 decimals.
    decimals = comma == nullptr ? 0 : static_cast<int>(end - comma - 1);
    return true;
}

// Indexed by the decimal count in TryParseReal (at most 15) and by 4 minus the decimals in
// ShortMoney.
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                    100000000000000ULL, 1000000000000000ULL};

}  // namespace

std::int64_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) Overflow();
    // nearbyint in the default rounding mode sends halves to the even neighbour: 2,5 becomes 2 and
    // 3,5 becomes 4.
    const double r = std::nearbyint(value);
    // The bound is 2^63. -2^63 itself passes because it fits in int64, while +2^63 does not.
    if (r >= 9.2233720368547758e18 || r < -9.2233720368547758e18) Overflow();
    return static_cast<std::int64_t>(r);
}

std::uint8_t ToByte(double value) {
    const std::int64_t v = RoundHalfEven(value);
    // A byte out of range is a plain RuleError, not an OverflowError.
    if (v < 0 || v > 255) throw RuleError("byte out of range");
    return static_cast<std::uint8_t>(v);
}

std::int16_t ToInt16(double value) {
    const std::int64_t v = RoundHalfEven(value);
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) Overflow();
    return static_cast<std::int16_t>(v);
}

std::int32_t ToInt32(double value) {
    const std::int64_t v = RoundHalfEven(value);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) Overflow();
    return static_cast<std::int32_t>(v);
}

std::int64_t IntPart(double value) {
    if (!std::isfinite(value)) Overflow();
    // floor goes toward minus infinity, so -2,5 gives -3.
    const double f = std::floor(value);
    if (f >= 9.2233720368547758e18 || f < -9.2233720368547758e18) Overflow();
    return static_cast<std::int64_t>(f);
}

Money SaturatingAdd(Money a, Money b) { return Saturate(static_cast<Wide>(a.Raw()) + b.Raw()); }

Money SaturatingSub(Money a, Money b) { return Saturate(static_cast<Wide>(a.Raw()) - b.Raw()); }

Money SaturatingFromReal(double value) {
    // NaN counts as zero, while infinities reach the saturation tests below.
    if (std::isnan(value)) return Money();
    const double scaled = value * Money::kScale;
    // 2^63 is the first double past the largest raw amount.
    if (scaled >= 9.2233720368547758e18) return Money::FromRaw(std::numeric_limits<std::int64_t>::max());
    if (scaled <= -9.2233720368547758e18) return Money::FromRaw(std::numeric_limits<std::int64_t>::min());
    // Below 2^63, scaled doubles this large are already integers, so the rounding in FromReal
    // stays in range and never throws here.
    return Money::FromReal(value);
}

// The 128-bit sum stays exact over many additions and is clamped only when it is read.
Money MoneyTotal::Saturated() const { return Saturate(sum_); }

Money Times(Money price, std::int64_t count) {
    std::int64_t r;
    // A product beyond int64 throws instead of wrapping.
    if (__builtin_mul_overflow(price.Raw(), count, &r)) Overflow();
    return Money::FromRaw(r);
}

Money Money::FromReal(double value) { return FromRaw(RoundHalfEven(value * kScale)); }

Money operator+(Money a, Money b) {
    std::int64_t r;
    if (__builtin_add_overflow(a.raw_, b.raw_, &r)) Overflow();
    return Money::FromRaw(r);
}

Money operator-(Money a, Money b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) Overflow();
    return Money::FromRaw(r);
}

// Negation is 0 minus the amount, so negating the most negative amount throws OverflowError.
Money Money::operator-() const { return Money() - *this; }

namespace {

// The exact product of two amounts rounded to four decimals, halves to even,
// before it is taken to 64 bits.
Wide RoundedProduct(Money a, Money b) {
    // The product of two raws is in units of 10^-8, and dividing by kScale brings it back to
    // 10^-4. For 1,5 x 1,0001, 15000 x 10001 = 150015000 gives q 15001 with a remainder of exactly
    // half, and since q is odd the result is 15002, which is 1,5002.
    const Wide p = static_cast<Wide>(a.Raw()) * b.Raw();
    Wide q = p / Money::kScale;
    const Wide rem = p % Money::kScale;
    const Wide twice = (rem < 0 ? -rem : rem) * 2;
    // Integer division truncates toward zero, so the rounding step follows the sign of the
    // product.
    if (twice > Money::kScale || (twice == Money::kScale && (q % 2 != 0))) q += (p < 0 ? -1 : 1);
    return q;
}

}  // namespace

Money operator*(Money a, Money b) {
    const Wide q = RoundedProduct(a, b);
    // This throws beyond int64, while SaturatingMul clamps the same rounded value.
    if (q > kMostRaw || q < kLeastRaw) Overflow();
    return Money::FromRaw(static_cast<std::int64_t>(q));
}

Money SaturatingMul(Money a, Money b) { return Saturate(RoundedProduct(a, b)); }

std::string FormatMoney(Money value, TextForm form) { return std::string(FormatNumber(value, form).Text()); }

std::string FormatMoneyLong(Money value, TextForm form) { return Format(FromMoney(value), form); }

std::string FormatMoney(double value, TextForm form) { return std::string(FormatNumber(value, form).Text()); }

std::string FormatMoneyLong(double value, TextForm form) {
    // A real in PlainMoney goes through Money first, so it keeps at most four decimals, rounded
    // half to even.
    if (form == TextForm::PlainMoney) return FormatMoneyLong(Money::FromReal(value), form);
    return Format(FromDouble(value), form);
}

namespace {

// The decimal to four places, halves to even; nothing beyond what Money holds.
std::optional<Money> MoneyOf(Decimal d) {
    if (d.exponent < -4) {
        const int drop = -4 - d.exponent;
        std::string kept = d.digits.size() > static_cast<std::size_t>(drop)
                               ? d.digits.substr(0, d.digits.size() - static_cast<std::size_t>(drop))
                               : std::string();
        std::string dropped = d.digits.substr(kept.size());
        dropped.insert(0, static_cast<std::size_t>(drop) - dropped.size(), '0');
        // Strictly above half means a first dropped digit above 5, or a 5 followed by any nonzero
        // digit.
        const bool above = dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
        const bool half = dropped[0] == '5' && !above;
        const bool odd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        if (kept.empty()) kept = "0";
        // Halves go to the even neighbour. 1,00005 keeps "10000", which is even and stays 1,0000,
        // while 1,00015 keeps "10001", which is odd and becomes 1,0002.
        if (above || (half && odd)) Increment(kept);
        d.digits = kept;
        d.exponent = -4;
    }
    // Fewer than four decimals are padded, so "148,5" (digits 1485 at -1) becomes 1485000.
    while (d.exponent > -4) {
        d.digits.push_back('0');
        --d.exponent;
    }
    TrimLeadingZeros(d);
    // More than 19 digits cannot fit int64, and 19-digit values are checked against the maximum
    // below.
    if (d.digits.size() > 19) return std::nullopt;
    const unsigned long long mag = d.digits.empty() ? 0ULL : std::stoull(d.digits);
    if (mag > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    const auto raw = static_cast<std::int64_t>(mag);
    return Money::FromRaw(d.negative ? -raw : raw);
}

// The texts the board writes every pregão, read without building a decimal.
std::optional<Money> ShortMoney(std::string_view text) {
    bool negative;
    std::uint64_t mantissa;
    int decimals;
    // With mantissa below 10^14 and at most 4 decimals, the scaled raw stays below 10^18. "148,54"
    // gives 14854 x 10^2 = 1485400.
    if (ScanShort(text, negative, mantissa, decimals) && decimals <= 4 && mantissa < kPow10[14]) {
        const auto raw = static_cast<std::int64_t>(mantissa * kPow10[4 - decimals]);
        return Money::FromRaw(negative ? -raw : raw);
    }
    return std::nullopt;
}

}  // namespace

Money ParseMoney(std::string_view text) {
    if (const auto m = ShortMoney(text)) return *m;
    // A word is a RuleError from ParseLocale, and a number beyond Money is an OverflowError.
    const auto m = MoneyOf(ParseLocale(text));
    if (!m) Overflow();
    return *m;
}

std::optional<Money> TryParseMoney(std::string_view text) {
    if (const auto m = ShortMoney(text)) return m;
    const std::optional<Decimal> d = ScanLocale(text);
    return d ? MoneyOf(*d) : std::nullopt;
}

std::optional<Money> TryParsePercent(std::string_view text) {
    // One trailing "%" is removed and the value stays in percent: "4,39%" reads as 4,39.
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    return TryParseMoney(text);
}

std::optional<double> TryParseReal(std::string_view text) {
    bool negative;
    std::uint64_t mantissa;
    int decimals;
    // Both operands exact doubles: one correctly rounded division.
    if (ScanShort(text, negative, mantissa, decimals) && mantissa < (1ULL << 53) && decimals <= 15) {
        // For "2,5" this computes 25 / 10 = 2.5.
        const double v = static_cast<double>(mantissa) / static_cast<double>(kPow10[decimals]);
        return negative ? -v : v;
    }
    const std::optional<Decimal> d = ScanLocale(text);
    if (!d) return std::nullopt;
    std::string s = d->negative ? "-" : "";
    s += d->digits.empty() ? "0" : d->digits;
    // Builds something like "123456e-2" with no decimal point, so strtod's locale-dependent
    // decimal point plays no part.
    s += "e" + std::to_string(d->exponent);
    return std::strtod(s.c_str(), nullptr);
}

double ParseReal(std::string_view text) {
    if (const auto v = TryParseReal(text)) return *v;
    // NotANumber never returns, so no value is needed after it.
    NotANumber(text);
}

// Reads up to the first other character: "12.5abc" gives 12.5 and "3,5" gives 3, since a comma
// stops the scan.
double ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string s;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) s.push_back(text[i++]);
    bool point = false, digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            s.push_back(c);
            digit = true;
        } else if (c == '.' && !point) {
            s.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    // Text with no digit, such as a sign or a point alone, gives 0.
    if (!digit) return 0;
    return std::strtod(s.c_str(), nullptr);
}

}  // namespace korval
