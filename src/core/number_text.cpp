#include "core/number_text.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

namespace korval {

namespace {

__extension__ typedef unsigned __int128 UWide;

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                    100000000000000000ULL, 1000000000000000000ULL};

// Amounts below 10^11 korvals have at most 15 significant digits with their
// four decimals, so the patterns round the exact value directly; their reals
// are exact doubles, which ParseReal reads back as the amount's own real.
constexpr std::uint64_t kShortRaw = kPow10[15];

Money Signed(bool negative, std::uint64_t raw) {
    const auto r = static_cast<std::int64_t>(raw);
    return Money::FromRaw(negative ? -r : r);
}

// Two digits, 00 to 99, before p.
char* Pair(char* p, std::uint64_t twoDigits) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748"
        "49505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697"
        "9899";
    *--p = kPairs[2 * twoDigits + 1];
    *--p = kPairs[2 * twoDigits];
    return p;
}

// ".000" to ".999": a group of thousands with its point, four characters
// each, written with one store.
constexpr std::array<char, 4000> kGroups = [] {
    std::array<char, 4000> t{};
    for (int i = 0; i < 1000; ++i) {
        t[4 * i] = '.';
        t[4 * i + 1] = static_cast<char>('0' + i / 100);
        t[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
        t[4 * i + 3] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// `value` before p, with at least `minDigits` digits, grouped by thousands
// with "." when asked; gives the first character written. In line: every
// amount written goes through it.
[[gnu::always_inline]] inline char* Digits(char* p, std::uint64_t value, bool grouped, int minDigits) {
    char* const end = p;
    int points = 0;
    if (grouped) {
        for (; value >= 1000; ++points) {
            p -= 4;
            std::memcpy(p, &kGroups[4 * (value % 1000)], 4);
            value /= 1000;
        }
    }
    for (; value >= 100; value /= 100) p = Pair(p, value % 100);
    if (value >= 10)
        p = Pair(p, value);
    else
        *--p = static_cast<char>('0' + value);
    for (auto n = static_cast<int>(end - p) - points; n < minDigits; ++n) {
        if (grouped && n % 3 == 0) *--p = '.';
        *--p = '0';
    }
    return p;
}

// Grouped, two-digit grouped, index and plain money of a short amount.
bool ShortAmount(Money value, TextForm form, NumberText& out) {
    const std::int64_t raw = value.Raw();
    const bool negative = raw < 0;
    // In unsigned, so that the most negative amount does not overflow.
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    if (mag >= kShortRaw) return false;
    if (form == TextForm::PlainMoney) {
        std::uint64_t frac = mag % 10000;
        int places = 4;
        while (places > 0 && frac % 10 == 0) {
            frac /= 10;
            --places;
        }
        char* p = out.Front();
        if (places > 0) {
            p = Digits(p, frac, false, places);
            *--p = ',';
        }
        p = Digits(p, mag / 10000, false, 1);
        if (negative) *--p = '-';
        out.SetFront(p);
        out.money = value;  // every decimal is written
        return true;
    }
    const bool grouped = form == TextForm::Grouped || form == TextForm::GroupedTwoDigit;
    if (!grouped && form != TextForm::Index) return false;
    const std::uint64_t cents = (mag + 50) / 100;  // halves away from zero
    char* p = Pair(out.Front(), cents % 100);
    *--p = ',';
    p = Digits(p, cents / 100, grouped, form == TextForm::GroupedTwoDigit ? 2 : 1);
    if (negative && cents != 0) *--p = '-';
    out.SetFront(p);
    out.money = Signed(negative, cents * 100);
    return true;
}

// |value| as 15 significant digits x 10^exponent, rounded as printf's "%.14e"
// rounds them (the exact binary value to the nearest, exact halves to the
// even neighbour), in one 128-bit integer; false outside 2^-20 <= |value| <
// 2^49, which the long road writes.
bool FifteenDigits(double value, std::uint64_t& digits, int& exponent) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(1ULL << 63);
    if (bits == 0) {
        digits = 0;
        exponent = -14;
        return true;
    }
    const int binary = static_cast<int>(bits >> 52) - 1023;  // 2^binary <= |value| < 2^(binary+1)
    if (binary < -20 || binary >= 49) return false;
    const UWide mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int shift = 52 - binary;  // |value| = mantissa / 2^shift
    // floor(binary x log10 2): the decimal exponent, or one below it.
    int decimal = (binary * 78913) >> 18;
    for (;;) {
        const int scale = 14 - decimal;  // 0..21
        const UWide scaled = scale > 18 ? mantissa * kPow10[18] * kPow10[scale - 18] : mantissa * kPow10[scale];
        UWide q = scaled >> shift;
        if (q >= kPow10[15]) {
            ++decimal;
            continue;
        }
        if (q < kPow10[14]) {
            --decimal;
            continue;
        }
        const UWide rest = scaled & ((UWide{1} << shift) - 1), half = UWide{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
        if (q == kPow10[15]) {  // 9.99...95 rounds up to the next power of ten
            q = kPow10[14];
            ++decimal;
        }
        digits = static_cast<std::uint64_t>(q);
        exponent = decimal - 14;
        return true;
    }
}

// The patterns of a real's 15 significant digits, rounded to the form's
// decimals (halves away from zero) in one integer.
bool ShortReal(double value, TextForm form, NumberText& out) {
    int decimals = 2, minDigits = 1;
    bool grouped = false, percent = false;
    switch (form) {
        case TextForm::Grouped: grouped = true; break;
        case TextForm::GroupedTwoDigit: grouped = true; minDigits = 2; break;
        case TextForm::Index: break;
        case TextForm::Percent: percent = true; break;
        case TextForm::PercentOneDecimal: percent = true; decimals = 1; break;
        default: return false;
    }
    std::uint64_t digits;
    int exponent;
    if (!FifteenDigits(value, digits, exponent)) return false;
    // The value in units of the last decimal shown: digits x 10^shift.
    const int shift = exponent + (percent ? 2 : 0) + decimals;
    std::uint64_t units;
    if (shift >= 0) {
        if (shift > 3) return false;  // beyond 10^18: the long road
        units = digits * kPow10[shift];
    } else if (shift >= -15) {
        const std::uint64_t drop = kPow10[-shift];
        units = (digits + drop / 2) / drop;
    } else {
        units = 0;  // below a thousandth of the last decimal
    }
    const bool negative = std::signbit(value) && units != 0;
    const std::uint64_t scale = kPow10[decimals];
    char* p = out.Front();
    if (percent) *--p = '%';
    if (decimals == 2)
        p = Pair(p, units % scale);
    else
        *--p = static_cast<char>('0' + units % scale);
    *--p = ',';
    p = Digits(p, units / scale, grouped, minDigits);
    if (negative) *--p = '-';
    out.SetFront(p);
    const std::uint64_t toRaw = kPow10[4 - decimals];
    if (units < kShortRaw / toRaw) (percent ? out.percent : out.money) = Signed(negative, units * toRaw);
    return true;
}

// A whole count below 10^15 has every digit among the 15 kept, and no decimals.
bool WholeCount(double value, NumberText& out) {
    if (!(std::fabs(value) < 1e15) || std::trunc(value) != value) return false;
    const auto n = static_cast<std::int64_t>(value);
    const bool negative = n < 0;
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    char* p = Digits(out.Front(), mag, false, 1);
    if (negative) *--p = '-';
    out.SetFront(p);
    out.count = static_cast<double>(n);
    if (mag < kShortRaw / 10000) out.money = Signed(negative, mag * 10000);
    return true;
}

}  // namespace

NumberText FormatNumber(Money value, TextForm form) {
    NumberText out;
    if (ShortAmount(value, form, out)) {
        // The test build writes it the long way too: both roads must agree.
        assert(out.Text() == FormatMoneyLong(value, form));
        return out;
    }
    out.SetLong(FormatMoneyLong(value, form));
    return out;
}

NumberText FormatNumber(double value, TextForm form) {
    if (form == TextForm::PlainMoney) return FormatNumber(Money::FromReal(value), form);
    NumberText out;
    if (form == TextForm::PlainNumber ? WholeCount(value, out) : ShortReal(value, form, out)) {
        assert(out.Text() == FormatMoneyLong(value, form));
        return out;
    }
    out.SetLong(FormatMoneyLong(value, form));
    return out;
}

}  // namespace korval
