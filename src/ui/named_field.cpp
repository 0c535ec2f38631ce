/*
 * Prints and parses the value of a NamedField, choosing by which alternative of the variant it
 * holds. Print and Read each have one overload per alternative; std::visit picks the pair that
 * matches the field's current value. ReadNamedField checks the parsed value against the field's
 * bounds before storing it, and every failure throws RuleError through Refuse.
 */
#include "ui/named_field.h"

#include <limits>

#include "core/property_text.h"
#include "ui/words.h"

namespace korval {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw RuleError(message); }

std::string Print(std::int64_t n) { return WholeText(n); }
std::string Print(float v) { return SingleText(v); }
std::string Print(Money m) { return AmountText(m); }

// The unnamed second parameter only selects the overload by type. The range passed is the whole of
// long long, so only the field's own bounds limit the value.
std::int64_t Read(const std::string& word, std::int64_t) {
    const auto n = ReadWholeText(word, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    if (!n) Refuse("not a whole number: " + Clip(word));
    return *n;
}

float Read(const std::string& word, float) {
    const auto v = ReadSingleText(word);
    if (!v) Refuse("not a number: " + Clip(word));
    return *v;
}

Money Read(const std::string& word, Money) {
    const auto m = ReadAmountText(word);
    if (!m) Refuse("not an amount of four decimals at most: " + Clip(word));
    return *m;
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
            // For a field ranging from 1 to 60, "90" is refused with a message naming "1 to 60",
            // and value keeps what it held before.
            if (v < least || v > most)
                Refuse(field.name + " holds " + Print(least) + " to " + Print(most) + ", not " + Clip(word));
            field.value = v;
        },
        field.value);
}

}  // namespace korval
