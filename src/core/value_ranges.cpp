/*
 * Answers whether a value fits its ValueSlot, and phrases the slot's limits for a refusal. Holds
 * checks an integer's range and step. HoldsText caps the length in UTF-8 characters, lets any
 * listed word through, then applies the slot's TextRule. RangeOf reads the same fields (min, max,
 * step, rule, words, maxChars) to describe what would have passed.
 */
#include "core/value_ranges.h"

#include <algorithm>

#include "core/money.h"

namespace korval {

namespace {

// Not a word, nor beyond what Money holds.
bool ReadsAsAmount(std::string_view text) { return TryParseMoney(text).has_value(); }

// The leading-number parse reads the counters; whole digits keep them small.
bool ReadsAsCount(const std::string& text) {
    return text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

bool FollowsRule(TextRule rule, const std::string& text) {
    switch (rule) {
        case TextRule::Any: return true;
        // Words accepts nothing by rule, because HoldsText has already tried the listed words
        // before it gets here.
        case TextRule::Words: return false;
        case TextRule::Amount: return ReadsAsAmount(text);
        case TextRule::Percent:
            // "4,39%" has its "%" removed, and "4,39" is then parsed as an amount.
            return !text.empty() && text.back() == '%' && ReadsAsAmount(std::string_view(text).substr(0, text.size() - 1));
        case TextRule::Count: return ReadsAsCount(text);
    }
    return false;
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

// Counts every byte that is not a continuation byte (10xxxxxx): "ação" is six bytes and four
// characters.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool Holds(const ValueSlot& v, long long n) {
    // The step is counted from the bottom of the range, in unsigned: no overflow.
    const auto above = static_cast<unsigned long long>(n) - static_cast<unsigned long long>(v.min);
    // With min 7 and step 7, 21 is 14 above the bottom, a multiple of 7, so it holds; 20 is 13
    // above and does not.
    return n >= v.min && n <= v.max && above % static_cast<unsigned long long>(v.step) == 0;
}

bool HoldsText(const ValueSlot& v, const std::string& text) {
    const std::size_t most = v.maxChars != 0 ? v.maxChars : kMaxFieldText;
    if (Characters(text) > most) return false;
    // A listed word is accepted whatever the rule, which is how "" fits an Amount field that
    // starts empty.
    if (std::find(v.words.begin(), v.words.end(), text) != v.words.end()) return true;
    return FollowsRule(v.rule, text);
}

std::string RangeOf(const ValueSlot& v) {
    if (v.kind == ValueSlot::Kind::Integer) {
        std::string range = std::to_string(v.min) + " to " + std::to_string(v.max);
        if (v.step != 1) range += " in steps of " + std::to_string(v.step);
        return range;
    }
    std::string what;
    switch (v.rule) {
        case TextRule::Any:
        case TextRule::Words: break;
        case TextRule::Amount: what = "an amount (6.897,32)"; break;
        case TextRule::Percent: what = "a percentage (4,39%)"; break;
        case TextRule::Count: what = "a count of at most 9 digits"; break;
    }
    if (!v.words.empty()) {
        what += what.empty() ? "one of " : " or one of ";
        for (std::size_t i = 0; i < v.words.size(); ++i) what += (i ? ", " : "") + Quoted(v.words[i]);
    }
    const std::size_t most = v.maxChars != 0 ? v.maxChars : kMaxFieldText;
    if (what.empty()) return "at most " + std::to_string(most) + " characters";
    return what;
}

}  // namespace korval
