// A value a form keeps of its own beside its controls: the bank's
// "SelectedTerm", a promissory note's "NoteAmount". No control shows it, yet
// it belongs to the model as a control does: `dump` lists it, scripts print
// and set it, and whatever sends or keeps a form sends or keeps it too.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/money.h"

namespace korval {

struct NamedField {
    // A whole number, a single-precision number or an amount.
    using Value = std::variant<std::int64_t, float, Money>;

    std::string name;
    Value value;
    Value least, most;  // of the same kind as `value`: what a text may store
};

// The value as scripts print it: "15", "0.1", "3200", "12.5".
std::string PrintNamedField(const NamedField& field);
// Stores a value written as PrintNamedField writes it, within the field's
// range; anything else is a RuleError that names the range, and nothing is
// stored.
void ReadNamedField(NamedField& field, const std::string& word);

}  // namespace korval
