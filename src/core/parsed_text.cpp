/*
 * Holds in the header has already missed when these run, so each Fresh method first calls Known:
 * it gives the parse bits kept for this exact text, or rekeys the cache to the text with no bits.
 * Then it parses, stores the value and sets the bit with Keep. Known must come before the parse so
 * that Keep marks the bit against the new key.
 */
#include "core/parsed_text.h"

namespace korval {

std::uint8_t ParsedText::Known(std::string_view text) const {
    // Holds missed only the bit it was asked for, so another parse of this same text may still be
    // kept and comes back untouched.
    if (size_ != kNoKey && text.size() == size_ && SameShort(text.data(), key_, size_)) return known_;
    known_ = 0;
    if (text.size() <= kKeyRoom) {
        size_ = static_cast<std::uint8_t>(text.size());
        CopyShort(key_, text.data(), text.size());
    } else {
        // A longer text gets no key, so Keep records nothing and every read parses it again.
        size_ = kNoKey;
    }
    return 0;
}

Money ParsedText::FreshMoney(std::string_view text) const {
    if (Known(text) & kMoney) return money_;
    money_ = ParseMoney(text);  // a failure keeps nothing
    Keep(kMoney);
    return money_;
}

double ParsedText::FreshReal(std::string_view text) const {
    if (Known(text) & kReal) return real_;
    real_ = ParseReal(text);
    Keep(kReal);
    return real_;
}

double ParsedText::FreshCount(std::string_view text) const {
    if (Known(text) & kCount) return count_;
    count_ = ParseLeadingNumber(text);
    Keep(kCount);
    return count_;
}

double ParsedText::FreshShare(std::string_view text) const {
    if (Known(text) & kShare) return share_;
    // "5,00%" is read as "5,00"; an empty text stays empty instead of underflowing its size.
    share_ = ParseReal(text.substr(0, text.empty() ? 0 : text.size() - 1));
    Keep(kShare);
    return share_;
}

std::optional<Money> ParsedText::FreshTryMoney(std::string_view text) const {
    if (Known(text) & kMoney) return money_;
    const auto m = TryParseMoney(text);
    if (m) {
        money_ = *m;
        Keep(kMoney);
    }
    return m;
}

std::optional<double> ParsedText::FreshTryReal(std::string_view text) const {
    if (Known(text) & kReal) return real_;
    const auto x = TryParseReal(text);
    if (x) {
        real_ = *x;
        Keep(kReal);
    }
    return x;
}

std::optional<Money> ParsedText::FreshTryPercent(std::string_view text) const {
    if (Known(text) & kPercent) return percent_;
    const auto m = TryParsePercent(text);
    if (m) {
        percent_ = *m;
        Keep(kPercent);
    }
    return m;
}

}  // namespace korval
