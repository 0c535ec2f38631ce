// A number written in one of the board's forms, put together on the stack,
// with what its text reads back as wherever that is known without parsing
// it. The writer knows the number it wrote, so a write fills its cell's parse
// cache (ParsedText::Learn) and the next read parses nothing; a text written
// often (a wallet, a fund cell) is made without allocating.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"

namespace korval {

class NumberText {
public:
    std::string_view Text() const {
        return start_ == kLong ? std::string_view(long_) : std::string_view(chars_ + start_, kRoom - start_);
    }

    // What the text reads as, each only where it is exactly that:
    // ParseMoney (and ParseReal, as that amount's real).
    std::optional<Money> money;
    // TryParsePercent, for a percent text.
    std::optional<Money> percent;
    // ParseLeadingNumber, for a whole count.
    std::optional<double> count;

    // Building: the characters are written from the last one back, before
    // Front(), and the first one written is kept with SetFront().
    char* Front() { return chars_ + start_; }
    void SetFront(const char* front) { start_ = static_cast<std::uint8_t>(front - chars_); }
    // A text too long for the stack: the long road's own string.
    void SetLong(std::string text) {
        long_ = std::move(text);
        start_ = kLong;
    }

private:
    // The longest short text: a sign, 15 digits, 4 group points, a comma, 4
    // decimals, a percent sign; 20 digits of a whole count with their sign.
    static constexpr std::uint8_t kRoom = 32;
    static constexpr std::uint8_t kLong = 0xFF;
    char chars_[kRoom];
    std::uint8_t start_ = kRoom;
    std::string long_;
};

// FormatMoney's text of the value, with its read-backs.
NumberText FormatNumber(Money value, TextForm form);
NumberText FormatNumber(double value, TextForm form);

}  // namespace korval
