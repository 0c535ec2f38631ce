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

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/money.h"

namespace korval {

class ParsedText {
public:
    // ParseMoney, ParseReal and ParseLeadingNumber of `text`; a text that is
    // not a number fails as the parser does, every time.
    Money AsMoney(std::string_view text) const;
    double AsReal(std::string_view text) const;
    double AsCount(std::string_view text) const;
    // TryParseMoney and TryParseReal: nothing for a word (a seat out of the
    // game), which is read afresh each time.
    std::optional<Money> TryAsMoney(std::string_view text) const;
    std::optional<double> TryAsReal(std::string_view text) const;

    // `text` was just written from an amount it reads back as exactly
    // (ReadBack): both parses are known without reading it.
    void Learn(std::string_view text, Money readsAs) const;

private:
    enum : std::uint8_t { kMoney = 1, kReal = 2, kCount = 4 };
    static constexpr std::uint8_t kNoKey = 0xFF;

    // The parses known for `text`: none when it is not the text they were
    // made from, which it then becomes (when short enough to keep).
    std::uint8_t Known(std::string_view text) const;
    void Learn(std::uint8_t parse) const {
        if (size_ != kNoKey) known_ = static_cast<std::uint8_t>(known_ | parse);
    }

    // Board numbers are short: "-12.345.678,90" is 14 characters.
    mutable char key_[22] = {};
    mutable std::uint8_t size_ = kNoKey;
    mutable std::uint8_t known_ = 0;
    mutable Money money_;
    mutable double real_ = 0;
    mutable double count_ = 0;
};

}  // namespace korval
