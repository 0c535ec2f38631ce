#include "script/named_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "core/value_ranges.h"
#include "script/history_values.h"
#include "script/printed_forms.h"
#include "ui/words.h"

namespace korval {

std::string PrintMoney(Money m) {
    std::string text = FormatMoney(m, TextForm::PlainMoney);
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::string PrintFloat(float v) {
    char buf[64];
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
    if (text.empty() || *end != '\0') Refuse("not a number: " + Clip(text));
    return v;
}

// A whole number within [min, max]; the range is named when it is not.
long long ReadWhole(const ValueSlot& v, const std::string& text, long long min, long long max) {
    const double d = ReadNumber(text);
    if (d != std::floor(d)) Refuse("not a whole number: " + Clip(text));
    if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)))
        Refuse(v.name + " holds " + std::to_string(min) + " to " + std::to_string(max) + ", not " + Clip(text));
    return static_cast<long long>(d);
}

// A text the table's range of `v` admits, as a saved game keeps it.
std::string ReadText(const ValueSlot& v, const std::string& word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') Refuse("not a text: " + Clip(word));
    std::string text = Unquote(word);
    const std::size_t chars = Characters(text);
    const std::size_t most = v.maxChars ? v.maxChars : kMaxFieldText;
    if (chars > most)
        Refuse(v.name + " holds at most " + std::to_string(most) + " characters, not " + std::to_string(chars));
    if (!HoldsText(v, text)) Refuse(v.name + " holds " + RangeOf(v) + ", not " + Clip(word));
    return text;
}

bool ReadFlag(const std::string& word) {
    if (word != "True" && word != "False") Refuse("not a flag: " + Clip(word));
    return word == "True";
}

Color ReadColor(const std::string& word) {
    const bool hex = word.size() == 7 && word[0] == '#' &&
                     word.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) Refuse("not a colour #RRGGBB: " + Clip(word));
    return static_cast<Color>(std::strtoul(word.c_str() + 1, nullptr, 16));
}

std::string GetBoard(const BoardValue& b) {
    const Field& f = b.field();
    switch (b.property()) {
        case Property::Text:
        case Property::Tag: return Quote(b.Text());
        case Property::BackColor: return Hex(f.back);
        case Property::ForeColor: return Hex(f.fore);
        case Property::Enabled: return Bool(f.enabled);
        case Property::Visible: return Bool(f.visible);
        case Property::Value: return std::to_string(f.value);
        case Property::Picture: return std::to_string(f.picture);
        case Property::MousePointer: return PointerName(f.pointer);
    }
    return "";
}

void SetBoard(const ValueSlot& v, const std::string& word) {
    Field& f = v.board.field();
    switch (v.board.property()) {
        case Property::Text:
        case Property::Tag: v.board.SetText(ReadText(v, word)); return;
        case Property::BackColor: f.back = ReadColor(word); return;
        case Property::ForeColor: f.fore = ReadColor(word); return;
        case Property::Enabled: f.enabled = ReadFlag(word); return;
        case Property::Visible: f.visible = ReadFlag(word); return;
        case Property::Value: f.value = static_cast<int>(ReadWhole(v, word, 0, 1)); return;  // a check box
        case Property::Picture: f.picture = static_cast<int>(ReadWhole(v, word, 0, kMaxFieldPicture)); return;
        case Property::MousePointer: Refuse(v.name + " is shown, not set");
    }
}

std::string Get(const ValueSlot& v) {
    switch (v.kind) {
        case Kind::Integer: return std::to_string(v.GetInteger());
        case Kind::Money: return PrintMoney(*v.money);
        case Kind::Single: return PrintFloat(*v.single);
        case Kind::Flag: return Bool(*v.flag);
        case Kind::Text: return Quote(*v.text);
        case Kind::Board: return GetBoard(v.board);
    }
    return "";
}

void Set(const ValueSlot& v, const std::string& word) {
    switch (v.kind) {
        case Kind::Integer: {
            const long long n = ReadWhole(v, word, v.min, v.max);
            if (!Holds(v, n)) Refuse(v.name + " holds " + RangeOf(v) + ", not " + Clip(word));
            v.SetInteger(n);
            return;
        }
        case Kind::Money: {
            // Four decimals at most: a finer amount would be rounded silently.
            const auto dot = word.find('.');
            if (dot != std::string::npos && word.find_first_not_of('0', std::min(dot + 5, word.size())) != std::string::npos)
                Refuse(v.name + " holds amounts to four decimals, not " + Clip(word));
            try {
                *v.money = ReadPrintedMoney(word);
            } catch (const OverflowError&) {
                Refuse(v.name + " holds an amount of " + PrintMoney(Money::FromRaw(INT64_MIN)) + " to " +
                       PrintMoney(Money::FromRaw(INT64_MAX)) + ", not " + Clip(word));
            } catch (const RuleError&) {
                Refuse("not an amount: " + Clip(word));
            }
            return;
        }
        case Kind::Single: {
            const double d = ReadNumber(word);
            if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
                Refuse(v.name + " holds a single-precision number, not " + Clip(word));
            *v.single = static_cast<float>(d);
            return;
        }
        case Kind::Flag: *v.flag = ReadFlag(word); return;
        case Kind::Text: *v.text = ReadText(v, word); return;
        case Kind::Board: SetBoard(v, word); return;
    }
}

}  // namespace

struct NamedValues::Impl {
    explicit Impl(GameState& state) : s(state) {}
    GameState& s;
    std::map<std::string, const ValueSlot*> byName;
    std::vector<std::string> moduleNames;  // sorted, as dump lists them
};

NamedValues::NamedValues(GameState& s) : impl_(std::make_unique<Impl>(s)) {
    for (const ValueSlot& v : s.Values()) {
        impl_->byName[v.name] = &v;
        if (v.kind != Kind::Board) impl_->moduleNames.push_back(v.name);
    }
    std::sort(impl_->moduleNames.begin(), impl_->moduleNames.end());
}

NamedValues::~NamedValues() = default;

std::optional<std::string> NamedValues::Get(const std::string& name) const {
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return HistoryValue(impl_->s, name);
    return korval::Get(*it->second);
}

bool NamedValues::Set(const std::string& name, const std::string& value) {
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return false;
    korval::Set(*it->second, value);
    return true;
}

std::vector<std::string> NamedValues::Names() const { return impl_->moduleNames; }

void DumpGame(GameState& s, std::uint64_t randomDraws, std::ostream& out) {
    // First what a replay must also reproduce, then the values by name and
    // the board's fields as they were always listed.
    out << "RandomDraws = " << randomDraws << "\n";
    for (const auto& [name, f] : s.BoardFields()) {
        out << "Form1." << name << ".ForeColor = " << Hex(f->fore) << "\n";
        out << "Form1." << name << ".Picture = " << f->picture << "\n";
        out << "Form1." << name << ".MousePointer = " << PointerName(f->pointer) << "\n";
    }
    NamedValues named(s);
    for (const auto& name : named.Names()) out << name << " = " << *named.Get(name) << "\n";
    out << "Form1.Caption = " << Quote(s.WindowTitle.Text()) << "\n";
    out << "Form1.Tag = " << Quote(s.TypedKeys.Text()) << "\n";
    for (const auto& [name, f] : s.BoardFields()) {
        out << "Form1." << name << " = " << Quote(f->text) << "\n";
        out << "Form1." << name << ".BackColor = " << Hex(f->back) << "\n";
        out << "Form1." << name << ".Tag = " << Quote(f->tag) << "\n";
        out << "Form1." << name << ".Enabled = " << Bool(f->enabled) << "\n";
        out << "Form1." << name << ".Visible = " << Bool(f->visible) << "\n";
        out << "Form1." << name << ".Value = " << f->value << "\n";
    }
}

}  // namespace korval
