#include "core/parsed_text.h"

#include <cassert>

#include "core/number_text.h"

namespace korval {

std::uint8_t ParsedText::Known(std::string_view text) const {
    if (size_ != kNoKey && text.size() == size_ && SameKey(text.data())) return known_;
    known_ = 0;
    if (text.size() <= kKeyRoom) {
        size_ = static_cast<std::uint8_t>(text.size());
        if (text.size() <= kShortText)
            CopyShort(key_, text.data(), text.size());
        else
            std::memcpy(key_, text.data(), text.size());
    } else {
        size_ = kNoKey;
    }
    return 0;
}

void ParsedText::Learn(const NumberText& written) const {
    const std::string_view text = written.Text();
    // The test build reads every such text as well, so that no rule is ever
    // told a number its text does not hold.
    assert(!written.money || (ParseMoney(text) == *written.money && ParseReal(text) == written.money->ToDouble()));
    assert(!written.percent || TryParsePercent(text) == written.percent);
    assert(!written.count || ParseLeadingNumber(text) == *written.count);
    Known(text);
    if (written.money) {
        money_ = *written.money;
        real_ = written.money->ToDouble();
        Keep(static_cast<std::uint8_t>(kMoney | kReal));
    }
    if (written.percent) {
        percent_ = *written.percent;
        Keep(kPercent);
    }
    if (written.count) {
        count_ = *written.count;
        Keep(kCount);
    }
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
