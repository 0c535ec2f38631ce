/*
 * Binds every slot of the game's value table to the name scripts use and converts between each
 * slot's kind and its printed text. NamedValues builds a name index over the slots when it is
 * constructed. Get prints a slot through the per-kind Get and passes any other name to the
 * history's values. Set reads the word through the per-kind Set, which refuses with a RuleError.
 * Money and singles print with a dot as decimal mark, and DumpGame prints the whole state through
 * the same index.
 */
#include "script/named_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "core/value_ranges.h"
#include "script/history_values.h"
#include "core/property_text.h"
#include "ui/words.h"

namespace korval {

// Any comma in FormatMoney's plain form becomes a dot, which is the form ReadPrintedMoney reads
// back.
std::string PrintMoney(Money m) {
    std::string text = FormatMoney(m, TextForm::PlainMoney);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::string PrintFloat(float v) {
    char buf[64];
    // Tries 1 to 9 significant digits and keeps the first that reads back through strtof as the
    // same float; 9 always suffice for a float. Example: 0.1f stops at one digit as "0.1".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // Plain form: no exponent for the values the game holds.
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.9f", static_cast<double>(v));
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

Money ReadPrintedMoney(const std::string& text) {
    // Turns the dotted form back into the comma form ParseMoney is given; a comma in the input is
    // refused, so only the form PrintMoney writes is read.
    std::string locale = text;
    for (char& c : locale) {
        if (c == '.') c = ',';
        else if (c == ',') throw RuleError("not a number");
    }
    return ParseMoney(locale);
}

namespace {

using Kind = ValueSlot::Kind;

[[noreturn]] void Refuse(const std::string& message) { throw RuleError(message); }

double ReadNumber(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Also refused when characters follow the number, as in "12abc".
    if (text.empty() || *end != '\0') Refuse("not a number: " + Clip(text));
    return v;
}

// A whole number within [min, max]; the range is named when it is not.
long long ReadWhole(const ValueSlot& v, const std::string& text, long long min, long long max) {
    const double d = ReadNumber(text);
    // A NaN fails here as well, since it equals nothing; infinities pass this test and then fail
    // the range check.
    if (d != std::floor(d)) Refuse("not a whole number: " + Clip(text));
    if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)))
        Refuse(v.name + " holds " + std::to_string(min) + " to " + std::to_string(max) + ", not " + Clip(text));
    return static_cast<long long>(d);
}

// A text the table's range of `v` admits, as a saved game keeps it.
std::string ReadText(const ValueSlot& v, const std::string& word) {
    auto quoted = ReadQuotedText(word);
    if (!quoted) Refuse(v.name + " holds " + FormOf(PropertyKind::Text) + ", not " + Clip(word));
    std::string text = std::move(*quoted);
    const std::size_t chars = Characters(text);
    // A maxChars of 0 in the table means the general limit kMaxFieldText.
    const std::size_t most = v.maxChars ? v.maxChars : kMaxFieldText;
    if (chars > most)
        Refuse(v.name + " holds at most " + std::to_string(most) + " characters, not " + std::to_string(chars));
    if (!HoldsText(v, text)) Refuse(v.name + " holds " + RangeOf(v) + ", not " + Clip(word));
    return text;
}

bool ReadFlag(const ValueSlot& v, const std::string& word) {
    const auto b = ReadFlagText(word);
    if (!b) Refuse(v.name + " holds " + FormOf(PropertyKind::Flag) + ", not " + Clip(word));
    return *b;
}

void SetBoard(const ValueSlot& v, const std::string& word) {
    const Property p = v.board.property();
    // The pointer can be printed, and dump lists it, but a script may not write it.
    if (p == Property::MousePointer) Refuse(v.name + " is shown, not set");
    // Texts and tags also follow the rule of the value they carry.
    if (KindOf(p) == PropertyKind::Text) return v.board.SetText(ReadText(v, word));
    PropertyLimits limits = BoardFieldLimits(p);
    // Keeps the field's character limit but admits only 0 and 1.
    if (p == Property::Value) limits = {limits.maxChars, 0, 1};  // the board's one value is a check box
    if (const auto refused = SetPropertyText(v.board.field(), p, word, limits)) Refuse(v.name + " " + *refused);
}

std::string Get(const ValueSlot& v) {
    switch (v.kind) {
        case Kind::Integer: return std::to_string(v.GetInteger());
        case Kind::Money: return PrintMoney(*v.money);
        case Kind::Single: return PrintFloat(*v.single);
        case Kind::Flag: return FlagText(*v.flag);
        case Kind::Text: return QuotedText(*v.text);
        case Kind::Board: return PropertyText(v.board.field(), v.board.property());
    }
    return "";
}

void Set(const ValueSlot& v, const std::string& word) {
    switch (v.kind) {
        case Kind::Integer: {
            // ReadWhole checks the slot's min and max, and Holds then applies the table's own
            // rule. Example: "3.0" is read as 3, while "3.5" is refused as not whole.
            const long long n = ReadWhole(v, word, v.min, v.max);
            if (!Holds(v, n)) Refuse(v.name + " holds " + RangeOf(v) + ", not " + Clip(word));
            v.SetInteger(n);
            return;
        }
        case Kind::Money: {
            // Four decimals at most: a finer amount would be rounded silently.
            const auto dot = word.find('.');
            // Everything after the fourth decimal must be zeros: "1.23450" passes, "1.23456" is
            // refused.
            if (dot != std::string::npos && word.find_first_not_of('0', std::min(dot + 5, word.size())) != std::string::npos)
                Refuse(v.name + " holds amounts to four decimals, not " + Clip(word));
            try {
                *v.money = ReadPrintedMoney(word);
            } catch (const OverflowError&) {
                // An overflow is reported with the range of the raw 64-bit amount, printed as
                // amounts.
                Refuse(v.name + " holds an amount of " + PrintMoney(Money::FromRaw(INT64_MIN)) + " to " +
                       PrintMoney(Money::FromRaw(INT64_MAX)) + ", not " + Clip(word));
            } catch (const RuleError&) {
                Refuse("not an amount: " + Clip(word));
            }
            return;
        }
        case Kind::Single: {
            const double d = ReadNumber(word);
            // Written as a negated test so that NaN and infinities are refused along with
            // magnitudes beyond a float, such as 1e39.
            if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
                Refuse(v.name + " holds a single-precision number, not " + Clip(word));
            *v.single = static_cast<float>(d);
            return;
        }
        case Kind::Flag: *v.flag = ReadFlag(v, word); return;
        case Kind::Text: *v.text = ReadText(v, word); return;
        case Kind::Board: SetBoard(v, word); return;
    }
}

}  // namespace

struct NamedValues::Impl {
    explicit Impl(GameState& state) : s(state) {}
    GameState& s;
    // Pointers into the state's table of values, which stays their owner; a later slot with the
    // same name replaces an earlier one here.
    std::map<std::string, const ValueSlot*> byName;
    std::vector<std::string> moduleNames;  // sorted, as dump lists them
};

NamedValues::NamedValues(GameState& s) : impl_(std::make_unique<Impl>(s)) {
    for (const ValueSlot& v : s.Values()) {
        impl_->byName[v.name] = &v;
        // Board slots can be reached by name but are left out of Names; DumpGame lists the board
        // through the state's fields instead.
        if (v.kind != Kind::Board) impl_->moduleNames.push_back(v.name);
    }
    std::sort(impl_->moduleNames.begin(), impl_->moduleNames.end());
}

NamedValues::~NamedValues() = default;

std::optional<std::string> NamedValues::Get(const std::string& name) const {
    auto it = impl_->byName.find(name);
    // A name outside the table may still be a history value, and that lookup can throw.
    if (it == impl_->byName.end()) return HistoryValue(impl_->s, name);
    return korval::Get(*it->second);
}

bool NamedValues::Set(const std::string& name, const std::string& value) {
    auto it = impl_->byName.find(name);
    // History names are not in the index, so they report false, like an unknown name.
    if (it == impl_->byName.end()) return false;
    korval::Set(*it->second, value);
    return true;
}

std::vector<std::string> NamedValues::Names() const { return impl_->moduleNames; }

void DumpGame(GameState& s, std::uint64_t randomDraws, std::ostream& out) {
    // First what a replay must also reproduce, then the values by name and
    // the board's fields as they were always listed.
    out << "RandomDraws = " << randomDraws << "\n";
    const auto line = [&out](const std::string& name, const char* property, const Field& f, Property p) {
        out << "Form1." << name << property << " = " << PropertyText(f, p) << "\n";
    };
    for (const auto& [name, f] : s.BoardFields()) {
        line(name, ".ForeColor", *f, Property::ForeColor);
        line(name, ".Picture", *f, Property::Picture);
        line(name, ".MousePointer", *f, Property::MousePointer);
    }
    NamedValues named(s);
    // The names come from the same index Get searches, so the dereference always finds a value.
    for (const auto& name : named.Names()) out << name << " = " << *named.Get(name) << "\n";
    out << "Form1.Caption = " << PropertyText(s.Board, Property::Text) << "\n";
    out << "Form1.Tag = " << PropertyText(s.Board, Property::Tag) << "\n";
    for (const auto& [name, f] : s.BoardFields()) {
        line(name, "", *f, Property::Text);
        line(name, ".BackColor", *f, Property::BackColor);
        line(name, ".Tag", *f, Property::Tag);
        line(name, ".Enabled", *f, Property::Enabled);
        line(name, ".Visible", *f, Property::Visible);
        line(name, ".Value", *f, Property::Value);
    }
}

}  // namespace korval
