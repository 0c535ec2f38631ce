#include "core/parsed_text.h"

#include <cassert>
#include <cstring>

namespace korval {

std::uint8_t ParsedText::Known(std::string_view text) const {
    if (size_ != kNoKey && text.size() == size_ && std::memcmp(text.data(), key_, size_) == 0) return known_;
    known_ = 0;
    if (text.size() <= sizeof key_) {
        size_ = static_cast<std::uint8_t>(text.size());
        std::memcpy(key_, text.data(), text.size());
    } else {
        size_ = kNoKey;
    }
    return 0;
}

void ParsedText::Learn(std::string_view text, Money readsAs) const {
    // The test build reads every such text as well, so that no rule is ever
    // told an amount its text does not hold.
    assert(ParseMoney(text) == readsAs && ParseReal(text) == readsAs.ToDouble());
    Known(text);
    money_ = readsAs;
    real_ = readsAs.ToDouble();
    Learn(static_cast<std::uint8_t>(kMoney | kReal));
}

Money ParsedText::AsMoney(std::string_view text) const {
    if (Known(text) & kMoney) return money_;
    money_ = ParseMoney(text);  // a failure keeps nothing
    Learn(kMoney);
    return money_;
}

double ParsedText::AsReal(std::string_view text) const {
    if (Known(text) & kReal) return real_;
    real_ = ParseReal(text);
    Learn(kReal);
    return real_;
}

double ParsedText::AsCount(std::string_view text) const {
    if (Known(text) & kCount) return count_;
    count_ = ParseLeadingNumber(text);
    Learn(kCount);
    return count_;
}

std::optional<Money> ParsedText::TryAsMoney(std::string_view text) const {
    if (Known(text) & kMoney) return money_;
    const auto m = TryParseMoney(text);
    if (m) {
        money_ = *m;
        Learn(kMoney);
    }
    return m;
}

std::optional<double> ParsedText::TryAsReal(std::string_view text) const {
    if (Known(text) & kReal) return real_;
    const auto x = TryParseReal(text);
    if (x) {
        real_ = *x;
        Learn(kReal);
    }
    return x;
}

}  // namespace korval
