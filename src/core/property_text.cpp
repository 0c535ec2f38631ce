/*
 * Prints each kind of control property as text and reads it back strictly: a reader gives nothing
 * for any text that differs from its printer's form, never a nearby value. SetPropertyText joins
 * the pieces: KindOf picks the reader, PropertyLimits narrow what it accepts, and the field is
 * written only once a read succeeds. Otherwise the result is a refusal made from FormOf's form and
 * the clipped word. ReadWholeText also reads the digit runs inside ReadAmountText.
 */
#include "core/property_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

namespace korval {

namespace {

// The position of each name is the Pointer value it stands for, both when printing and when
// reading.
constexpr const char* kPointerNames[] = {"default", "hand", "busy", "custom"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Only the quote, the backslash and the newline are escaped; other control characters pass
// through. The text a"b prints as "a\"b".
std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::optional<std::string> ReadQuotedText(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
    std::string out;
    out.reserve(word.size() - 2);
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        const char c = word[i];
        if (c == '"') return std::nullopt;  // a quote inside must be escaped
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i + 2 >= word.size()) return std::nullopt;  // the closing quote escaped
        const char e = word[++i];
        if (e != '"' && e != '\\' && e != 'n') return std::nullopt;
        out.push_back(e == 'n' ? '\n' : e);
    }
    return out;
}

std::string ColorText(Color c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(7, '#');
    // Fills positions 6 down to 1 from the low four bits, shifting c right by four each step, so
    // 0xFFFFC0 gives "#FFFFC0". Only index 0 keeps the fill '#', and bits above the low 24 are not
    // printed.
    for (int i = 6; i >= 1; --i, c >>= 4) text[static_cast<std::size_t>(i)] = kHex[c & 0xF];
    return text;
}

std::optional<Color> ReadColorText(std::string_view word) {
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    Color c = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int d = HexDigit(word[i]);
        if (d < 0) return std::nullopt;
        // Digits build up left to right: "#0000FF" gives 255.
        c = c * 16 + static_cast<Color>(d);
    }
    return c;
}

std::string FlagText(bool b) { return b ? "True" : "False"; }

std::optional<bool> ReadFlagText(std::string_view word) {
    if (word == "True") return true;
    if (word == "False") return false;
    return std::nullopt;
}

std::string PointerText(Pointer p) {
    const auto i = static_cast<std::size_t>(p);
    // A value past the table prints as "default".
    return i < std::size(kPointerNames) ? kPointerNames[i] : kPointerNames[0];
}

std::optional<Pointer> ReadPointerText(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kPointerNames); ++i)
        if (word == kPointerNames[i]) return static_cast<Pointer>(i);
    return std::nullopt;
}

std::string WholeText(long long n) { return std::to_string(n); }

std::optional<long long> ReadWholeText(std::string_view word, long long least, long long most) {
    // strtoll alone would skip leading blanks and stop at a NUL.
    if (word.empty() || word.find('\0') != std::string_view::npos) return std::nullopt;
    // A leading blank, dot or letter is refused here, so " 12" fails while "+12" passes.
    if (!(word[0] == '-' || word[0] == '+' || (word[0] >= '0' && word[0] <= '9'))) return std::nullopt;
    // The copy gives strtoll a NUL-terminated text, which a string_view need not be.
    const std::string text(word);
    char* end = nullptr;
    // strtoll sets errno only on overflow, so errno is cleared first to tell a fresh ERANGE from
    // an old one.
    errno = 0;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // Refuses an overflow, a sign with no digits ("-"), trailing text ("12x") and anything outside
    // [least, most].
    if (errno == ERANGE || end == text.c_str() || *end != '\0' || n < least || n > most) return std::nullopt;
    return n;
}

std::string SingleText(float v) {
    char buf[64];
    // With no precision, fixed to_chars writes the shortest plain decimal that reads back to the
    // same float: 12.5f prints "12.5" and 1e10f prints "10000000000".
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::optional<float> ReadSingleText(std::string_view word) {
    float v = 0;
    // The fixed form stops at an exponent, so "1e5" leaves text unread and is refused; from_chars
    // also takes no leading '+' or blank.
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::fixed);
    // The finiteness test refuses an infinite or NaN result.
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string AmountText(Money m) {
    std::string text = FormatMoney(m, TextForm::PlainMoney);
    // Each comma of FormatMoney's plain text becomes a point, the only separator ReadAmountText
    // accepts.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::optional<Money> ReadAmountText(std::string_view word) {
    const bool negative = !word.empty() && word[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t dot = word.find('.');
    // The whole part runs from after the sign up to the point or the end: "-12.5" gives "12", with
    // decimals "5".
    const std::string_view whole = word.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const std::string_view decimals = dot == std::string_view::npos ? std::string_view{} : word.substr(dot + 1);
    const bool digits = whole.find_first_not_of("0123456789") == std::string_view::npos &&
                        decimals.find_first_not_of("0123456789") == std::string_view::npos;
    // These are refused: a second point or a '+' (not digits), ".5" or "-" (no whole part), "12."
    // (a point with no decimals) and "1.23456" (five decimals).
    if (!digits || whole.empty() || (dot != std::string_view::npos && decimals.empty()) || decimals.size() > 4)
        return std::nullopt;
    // The whole part is bounded so that units × kScale fits in int64; the check below then makes
    // room for the fraction on top.
    const auto units = ReadWholeText(whole, 0, std::numeric_limits<std::int64_t>::max() / Money::kScale);
    auto fraction = decimals.empty() ? std::optional<long long>(0) : ReadWholeText(decimals, 0, 9999);
    if (!units || !fraction) return std::nullopt;
    // Pads the decimals to four places: "0.05" reads 5 and becomes 500, and "12.5" reads 5 and
    // becomes 5000.
    for (std::size_t d = decimals.size(); d < 4; ++d) *fraction *= 10;
    if (*units > (std::numeric_limits<std::int64_t>::max() - *fraction) / Money::kScale) return std::nullopt;
    const std::int64_t raw = *units * Money::kScale + *fraction;
    // The sign is applied last, so "-12.5" gives -(12 × kScale + 5000) and "-0" gives zero.
    return Money::FromRaw(negative ? -raw : raw);
}

std::string ListText(const std::vector<std::string>& items) {
    std::string joined;
    // An empty list gives the quoted empty text; a '|' inside an item is joined as it is.
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "|" : "") + items[i];
    return QuotedText(joined);
}

std::string ClipWord(std::string_view word) {
    constexpr std::size_t kShown = 80;
    std::size_t chars = 0;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so only other bytes are counted.
    // The cut falls at the 81st character's first byte, and a word of exactly 80 characters comes
    // back whole.
    for (std::size_t end = 0; end < word.size(); ++end) {
        // Counted by characters, cut only before the first byte of one.
        if ((static_cast<unsigned char>(word[end]) & 0xC0) != 0x80 && chars++ == kShown)
            return std::string(word.substr(0, end)) + "...";
    }
    return std::string(word);
}

std::optional<Property> PropertyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Property> kNames[] = {
        {"Text", Property::Text},       {"Tag", Property::Tag},         {"BackColor", Property::BackColor},
        {"ForeColor", Property::ForeColor}, {"Enabled", Property::Enabled}, {"Visible", Property::Visible},
        {"Value", Property::Value},     {"Picture", Property::Picture}, {"MousePointer", Property::MousePointer}};
    // Names must match exactly, case included: "backcolor" finds nothing.
    for (const auto& [n, p] : kNames)
        if (n == name) return p;
    return std::nullopt;
}

PropertyKind KindOf(Property p) {
    switch (p) {
        case Property::Text:
        case Property::Tag: return PropertyKind::Text;
        case Property::BackColor:
        case Property::ForeColor: return PropertyKind::Color;
        case Property::Enabled:
        case Property::Visible: return PropertyKind::Flag;
        case Property::Value:
        case Property::Picture: return PropertyKind::Whole;
        case Property::MousePointer: break;
    }
    // Reached for MousePointer and for any value outside the listed ones.
    return PropertyKind::Pointer;
}

PropertyLimits BoardFieldLimits(Property p) {
    // Only Value and Picture are narrowed; every other property keeps the defaults, Text and Tag
    // included.
    PropertyLimits limits;
    if (p == Property::Value) {
        limits.least = kMinFieldValue;
        limits.most = kMaxFieldValue;
    } else if (p == Property::Picture) {
        limits.least = 0;
        limits.most = kMaxFieldPicture;
    }
    return limits;
}

std::string FormOf(PropertyKind kind, const PropertyLimits& limits) {
    switch (kind) {
        case PropertyKind::Text: return "a quoted text";
        case PropertyKind::Color: return "a colour #RRGGBB";
        case PropertyKind::Flag: return "True or False";
        case PropertyKind::Whole:
            return "a whole number of " + std::to_string(limits.least) + " to " + std::to_string(limits.most);
        case PropertyKind::Pointer: break;
    }
    return "one of default, hand, busy, custom";
}

std::string PropertyText(const Field& f, Property p) {
    switch (p) {
        case Property::Text: return QuotedText(f.text);
        case Property::Tag: return QuotedText(f.tag);
        case Property::BackColor: return ColorText(f.back);
        case Property::ForeColor: return ColorText(f.fore);
        case Property::Enabled: return FlagText(f.enabled);
        case Property::Visible: return FlagText(f.visible);
        case Property::Value: return WholeText(f.value);
        case Property::Picture: return WholeText(f.picture);
        case Property::MousePointer: break;
    }
    return PointerText(f.pointer);
}

std::optional<std::string> SetPropertyText(Field& f, Property p, std::string_view word, const PropertyLimits& limits) {
    const PropertyKind kind = KindOf(p);
    // The message is built only on a refusal, and ClipWord keeps a long word from flooding it.
    const auto refused = [&] { return "holds " + FormOf(kind, limits) + ", not " + ClipWord(word); };
    switch (kind) {
        case PropertyKind::Text: {
            auto text = ReadQuotedText(word);
            if (!text) return refused();
            // The limit applies to the characters of the unquoted text, not to the length of the
            // quoted word.
            if (const std::size_t chars = Characters(*text); chars > limits.maxChars)
                return "holds at most " + std::to_string(limits.maxChars) + " characters, not " + std::to_string(chars);
            (p == Property::Tag ? f.tag : f.text) = std::move(*text);
            return std::nullopt;
        }
        case PropertyKind::Color: {
            const auto c = ReadColorText(word);
            if (!c) return refused();
            (p == Property::BackColor ? f.back : f.fore) = *c;
            return std::nullopt;
        }
        case PropertyKind::Flag: {
            const auto b = ReadFlagText(word);
            if (!b) return refused();
            (p == Property::Enabled ? f.enabled : f.visible) = *b;
            return std::nullopt;
        }
        case PropertyKind::Whole: {
            // The limits are clamped to -2147483648..2147483647, so whatever limits are passed,
            // the value cast to int below lies in that range.
            const auto n = ReadWholeText(word, std::max(limits.least, -2147483648LL), std::min(limits.most, 2147483647LL));
            if (!n) return refused();
            (p == Property::Value ? f.value : f.picture) = static_cast<int>(*n);
            return std::nullopt;
        }
        case PropertyKind::Pointer: {
            const auto pointer = ReadPointerText(word);
            if (!pointer) return refused();
            f.pointer = *pointer;
            return std::nullopt;
        }
    }
    // Reached only for a kind outside the five handled ones; nothing is stored.
    return refused();
}

}  // namespace korval
