// One entry of the table of the game's values: a value's name and where it
// lives, with what a store must respect (its range).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/board_value.h"
#include "core/money.h"

namespace korval {

// What a board text must read as for the rules that read it; the words a
// slot lists are accepted besides.
enum class TextRule {
    Any,      // a name, a notice: read by no rule
    Words,    // only the listed words (a tag the rules compare)
    Amount,   // read by the locale parse as an amount: "6.897,32", "-5"
    Percent,  // an amount with "%" after it: "4,39%"
    Count,    // whole digits the leading-number parse reads: "1000"
};

// The kinds of values and where each lives.
using IntegerRef = std::variant<std::uint8_t*, std::int16_t*, std::int32_t*>;

struct ValueSlot {
    enum class Kind { Integer, Money, Single, Flag, Text, Board };

    std::string name;  // "CurrentPlayer", "LotHoldings(2,1)", "GoldPrice", "Wallet(1)"
    Kind kind = Kind::Integer;

    // Module and board-level values.
    IntegerRef integer{};
    long long min = 0, max = 0;  // the range an integer may hold
    long long step = 1;          // integers: min plus a multiple of this (levels go by 7)
    Money* money = nullptr;
    float* single = nullptr;
    bool* flag = nullptr;
    std::string* text = nullptr;
    std::size_t maxChars = 0;  // texts and board texts: at most this many characters (0: any)

    // Board values and flags.
    BoardValue board;
    std::string control;  // "LouRo", "Label13(2)", "Form1"
    TextRule rule = TextRule::Any;    // board texts and tags
    std::vector<std::string> words;  // board texts: the words the rules write there

    long long GetInteger() const {
        return std::visit([](auto* p) { return static_cast<long long>(*p); }, integer);
    }
    // The caller checks the range first.
    void SetInteger(long long v) const {
        std::visit([v](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(v); }, integer);
    }
};

}  // namespace korval
