#include "ui/named_field.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "ui/words.h"

namespace korval {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw RuleError(message); }

std::string Print(std::int64_t n) { return std::to_string(n); }

// The shortest plain decimal that reads back to the same single.
std::string Print(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string Print(Money m) {
    std::string text = FormatMoney(m, TextForm::PlainMoney);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::int64_t Read(const std::string& word, std::int64_t) {
    long long n;
    if (!ParseWholeNumber(word, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), n))
        Refuse("not a whole number: " + Clip(word));
    return n;
}

float Read(const std::string& word, float) {
    float v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::fixed);
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v))
        Refuse("not a number: " + Clip(word));
    return v;
}

// "-12", "3200", "12.5", "0.0001": four decimals at most, so that nothing is
// rounded away unseen.
Money Read(const std::string& word, Money) {
    const bool negative = !word.empty() && word[0] == '-';
    const std::size_t dot = word.find('.');
    const std::size_t start = negative ? 1 : 0;
    const std::string whole = word.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const std::string decimals = dot == std::string::npos ? "" : word.substr(dot + 1);
    const long long most = std::numeric_limits<std::int64_t>::max() / Money::kScale;
    long long units = 0, fraction = 0;
    const bool digits = whole.find_first_not_of("0123456789") == std::string::npos &&
                        decimals.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || whole.empty() || (dot != std::string::npos && decimals.empty()) || decimals.size() > 4 ||
        !ParseWholeNumber(whole, 0, most, units) || (!decimals.empty() && !ParseWholeNumber(decimals, 0, 9999, fraction)))
        Refuse("not an amount of four decimals at most: " + Clip(word));
    for (std::size_t d = decimals.size(); d < 4; ++d) fraction *= 10;
    if (units > (std::numeric_limits<std::int64_t>::max() - fraction) / Money::kScale)
        Refuse("not an amount of four decimals at most: " + Clip(word));
    const std::int64_t raw = units * Money::kScale + fraction;
    return Money::FromRaw(negative ? -raw : raw);
}

}  // namespace

std::string PrintNamedField(const NamedField& field) {
    return std::visit([](auto v) { return Print(v); }, field.value);
}

void ReadNamedField(NamedField& field, const std::string& word) {
    std::visit(
        [&](auto kind) {
            using T = decltype(kind);
            const T v = Read(word, kind);
            const T least = std::get<T>(field.least), most = std::get<T>(field.most);
            if (v < least || v > most)
                Refuse(field.name + " holds " + Print(least) + " to " + Print(most) + ", not " + Clip(word));
            field.value = v;
        },
        field.value);
}

}  // namespace korval
