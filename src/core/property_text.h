// Every property of a control as text and back: quoted texts, "#RRGGBB"
// colours, True/False flags, whole numbers and pointer names. Whatever shows
// or takes a property as text (the script driver's print, set and dump, the
// values by name, saved games, a remote table) prints and reads it here, so a
// text one of them accepts the others accept too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_value.h"
#include "core/field.h"
#include "core/value_ranges.h"

namespace korval {

// --- one printer and one reader per kind; a reader gives nothing for a
// malformed text, never a near guess ---

// "a \"b\"": double quotes around, with \" \\ and \n as escapes.
std::string QuotedText(std::string_view text);
std::optional<std::string> ReadQuotedText(std::string_view word);

// "#FFFFC0": '#' and exactly six hexadecimal digits (either case) are read;
// no sign, blank, prefix or decimal form.
std::string ColorText(Color c);
std::optional<Color> ReadColorText(std::string_view word);

// "True" or "False", exactly.
std::string FlagText(bool b);
std::optional<bool> ReadFlagText(std::string_view word);

// "default", "hand", "busy" or "custom".
std::string PointerText(Pointer p);
std::optional<Pointer> ReadPointerText(std::string_view word);

// "-12": an optional sign and decimal digits, nothing before or after, within [least, most].
std::string WholeText(long long n);
std::optional<long long> ReadWholeText(std::string_view word, long long least, long long most);

// "12.5": the shortest plain decimal that reads back to the same single.
std::string SingleText(float v);
std::optional<float> ReadSingleText(std::string_view word);

// "-12", "3200", "12.5", "0.0001": a point before at most four decimals, so
// that nothing is rounded away unseen.
std::string AmountText(Money m);
std::optional<Money> ReadAmountText(std::string_view word);

// Drop-down items joined by "|", quoted.
std::string ListText(const std::vector<std::string>& items);

// A word as a refusal quotes it: its first 80 characters, "..." after them
// when it is longer.
std::string ClipWord(std::string_view word);

// --- a field's property ---

enum class PropertyKind { Text, Color, Flag, Whole, Pointer };
PropertyKind KindOf(Property p);
// A property by the name scripts and files give it: "BackColor", "MousePointer".
std::optional<Property> PropertyNamed(std::string_view name);

// What a property may hold besides its kind's form; by default what any
// control holds.
struct PropertyLimits {
    std::size_t maxChars = kMaxFieldText;
    long long least = -2147483648LL, most = 2147483647LL;
};
// A board field's: the game keeps these, so its saved games bound them.
PropertyLimits BoardFieldLimits(Property p);

// What the text of a kind must be, for a refusal: "a colour #RRGGBB",
// "True or False", "a whole number of 0 to 4", "a quoted text".
std::string FormOf(PropertyKind kind, const PropertyLimits& limits = {});

std::string PropertyText(const Field& f, Property p);
// Stores the property read from `word` as PropertyText prints it; on a
// malformed or out-of-range text stores nothing and gives the reason, to
// follow the property's name: "holds a colour #RRGGBB, not #-00001",
// "holds at most 400 characters, not 401".
std::optional<std::string> SetPropertyText(Field& f, Property p, std::string_view word,
                                           const PropertyLimits& limits = {});

}  // namespace korval
