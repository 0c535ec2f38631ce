// What a board text last read as. The rules read the same text many times
// between two writes (a wallet up to eight times a pregão, a dividend rate
// four), and each read would parse it again. The numbers are kept with the
// text they were read from, so a text written by any hand (a rule, a dialog,
// a script, a saved game) is read afresh, and a read gives exactly what the
// parser gives.
//
// The cache changes on reads of a const value: a game state belongs to one
// thread at a time, as it does for every write.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/money.h"
#include "core/number_text.h"
#include "core/short_text.h"

namespace korval {

class ParsedText {
public:
    // ParseMoney, ParseReal and ParseLeadingNumber of `text`; a text that is
    // not a number fails as the parser does, every time.
    Money AsMoney(std::string_view text) const { return Holds(text, kMoney) ? money_ : FreshMoney(text); }
    double AsReal(std::string_view text) const { return Holds(text, kReal) ? real_ : FreshReal(text); }
    double AsCount(std::string_view text) const { return Holds(text, kCount) ? count_ : FreshCount(text); }
    // TryParseMoney, TryParseReal and TryParsePercent: nothing for a word (a
    // seat out of the game), which is read afresh each time.
    std::optional<Money> TryAsMoney(std::string_view text) const {
        if (Holds(text, kMoney)) return money_;
        return FreshTryMoney(text);
    }
    std::optional<double> TryAsReal(std::string_view text) const {
        if (Holds(text, kReal)) return real_;
        return FreshTryReal(text);
    }
    std::optional<Money> TryAsPercent(std::string_view text) const {
        if (Holds(text, kPercent)) return percent_;
        return FreshTryPercent(text);
    }

    // ParseReal of the text without its last character: a FUNCAP share
    // ("5,00%") as the fund reads it.
    double AsShare(std::string_view text) const { return Holds(text, kShare) ? share_ : FreshShare(text); }

    // A text was just written from a number: what it reads as, where the
    // writer knows it, is kept without parsing it (and what was known of the
    // text before is let go, even when it is the same text).
    void Learn(const NumberText& written) const {
        const std::string_view text = written.Text();
        // The test build reads every such text as well, so that no rule is
        // ever told a number its text does not hold.
        assert(!written.money || (ParseMoney(text) == *written.money && ParseReal(text) == written.money->ToDouble()));
        assert(!written.percent || (TryParsePercent(text) == written.percent &&
                                    ParseReal(text.substr(0, text.size() - 1)) == written.percent->ToDouble()));
        assert(!written.count || ParseLeadingNumber(text) == *written.count);
        known_ = 0;
        if (text.size() > kKeyRoom) {
            size_ = kNoKey;
            return;
        }
        size_ = static_cast<std::uint8_t>(text.size());
        CopyShort(key_, text.data(), text.size());
        if (written.money) {
            money_ = *written.money;
            real_ = written.money->ToDouble();
            known_ = kMoney | kReal;
        }
        if (written.percent) {
            percent_ = *written.percent;
            share_ = written.percent->ToDouble();  // its text always ends in "%"
            known_ |= kPercent | kShare;
        }
        if (written.count) {
            count_ = *written.count;
            known_ |= kCount;
        }
    }

private:
    enum : std::uint8_t { kMoney = 1, kReal = 2, kCount = 4, kPercent = 8, kShare = 16 };
    static constexpr std::uint8_t kNoKey = 0xFF;

    // Board numbers are short: "-12.345.678,90" is 14 characters.
    static constexpr std::size_t kKeyRoom = kShortText;

    bool Holds(std::string_view text, std::uint8_t parse) const {
        return (known_ & parse) != 0 && text.size() == size_ && SameShort(text.data(), key_, size_);
    }

    Money FreshMoney(std::string_view text) const;
    double FreshReal(std::string_view text) const;
    double FreshCount(std::string_view text) const;
    double FreshShare(std::string_view text) const;
    std::optional<Money> FreshTryMoney(std::string_view text) const;
    std::optional<double> FreshTryReal(std::string_view text) const;
    std::optional<Money> FreshTryPercent(std::string_view text) const;

    // The parses known for `text`: none when it is not the text they were
    // made from, which it then becomes (when short enough to keep).
    std::uint8_t Known(std::string_view text) const;
    void Keep(std::uint8_t parse) const {
        if (size_ != kNoKey) known_ = static_cast<std::uint8_t>(known_ | parse);
    }

    mutable char key_[kKeyRoom] = {};
    mutable std::uint8_t size_ = kNoKey;
    mutable std::uint8_t known_ = 0;
    mutable Money money_;
    mutable Money percent_;
    mutable double real_ = 0;
    mutable double count_ = 0;
    mutable double share_ = 0;
};

}  // namespace korval
