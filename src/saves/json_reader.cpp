/*
 * Parses a saved game's JSON in one pass into an nlohmann::json value, or tells why it cannot.
 * Read calls Value, which picks Object, Array, String, Number or a literal by the first character.
 * Each of these consumes its text by advancing p_ and leaves p_ just past it. Any fault throws a
 * Stop that unwinds straight to Read, which drops the value. Nesting depth, the total count of
 * values and each object's key count are all bounded.
 */
#include "saves/json_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace korval {

namespace {

using Json = nlohmann::json;
using Fault = JsonReading::Fault;

// Thrown from any depth of the parse, so one catch in Read ends the whole parse.
struct Stop {
    Fault fault;
};

class Reader {
public:
    explicit Reader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    JsonReading Read() {
        JsonReading r;
        try {
            Blank();
            r.value = Value(0);
            Blank();
            // Anything but blanks after the top value is a syntax fault.
            if (p_ != end_) throw Stop{Fault::Syntax};
        } catch (const Stop& stop) {
            r.fault = stop.fault;
            r.value = nullptr;
            // path_ still holds the keys from the outermost object down to the repeated one,
            // because the throw comes before pop_back: "values" then "PlayerCount" gives
            // "values.PlayerCount".
            if (stop.fault == Fault::DuplicateKey)
                for (const std::string& key : path_) r.where += (r.where.empty() ? "" : ".") + key;
        }
        return r;
    }

private:
    [[noreturn]] static void Broken() { throw Stop{Fault::Syntax}; }

    bool At(char c) const { return p_ != end_ && *p_ == c; }
    bool AtDigit() const { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; }
    void Expect(char c) {
        if (!At(c)) Broken();
        ++p_;
    }
    void Blank() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    void Word(const char* word) {
        for (; *word; ++word) Expect(*word);
    }

    Json Value(std::size_t depth) {
        // Checked before each value is read, so every value, nested or not, adds one to values_.
        // The top value has depth 0, and each object or array adds one to the depth of its items.
        if (depth > kMaxJsonDepth || ++values_ > kMaxJsonValues) throw Stop{Fault::TooLarge};
        if (p_ == end_) Broken();
        switch (*p_) {
            case '{': return Object(depth);
            case '[': return Array(depth);
            // The opening quote is stepped over here, because String expects p_ just past it.
            case '"': ++p_; return String();
            case 't': Word("true"); return true;
            case 'f': Word("false"); return false;
            case 'n': Word("null"); return nullptr;
            // Any other first character lands here, and Number refuses it unless it starts a
            // number.
            default: return Number();
        }
    }

    Json Object(std::size_t depth) {
        ++p_;
        Json j(Json::value_t::object);
        // A reference into j's own map, so the members added below are in the returned value.
        auto& members = j.get_ref<Json::object_t&>();
        Blank();
        if (At('}')) {
            ++p_;
            return j;
        }
        while (true) {
            Blank();
            Expect('"');
            // The key is pushed before its value is read, so a duplicate deeper down reports the
            // full path through this key.
            path_.push_back(String());
            Blank();
            Expect(':');
            Blank();
            // Checked before each new member, so an object keeps at most kMaxJsonKeys members.
            if (members.size() >= kMaxJsonKeys) throw Stop{Fault::TooLarge};
            Json value = Value(depth + 1);
            // emplace keeps the first value and returns false when the key is already there. path_
            // still names that key when the Stop leaves.
            if (!members.emplace(path_.back(), std::move(value)).second) throw Stop{Fault::DuplicateKey};
            path_.pop_back();
            Blank();
            if (At('}')) {
                ++p_;
                return j;
            }
            // A trailing comma fails at the next Expect('"').
            Expect(',');
        }
    }

    Json Array(std::size_t depth) {
        ++p_;
        Json j(Json::value_t::array);
        auto& items = j.get_ref<Json::array_t&>();
        Blank();
        if (At(']')) {
            ++p_;
            return j;
        }
        while (true) {
            Blank();
            // A trailing comma makes Value see ']', which Number refuses.
            items.push_back(Value(depth + 1));
            Blank();
            if (At(']')) {
                ++p_;
                return j;
            }
            Expect(',');
        }
    }

    unsigned Hex4() {
        unsigned v = 0;
        // The header's ++p_ steps past each digit once it is taken. Digits come most significant
        // first: "00e9" gives 0xE9.
        for (int i = 0; i < 4; ++i, ++p_) {
            if (p_ == end_) Broken();
            const char c = *p_;
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else Broken();
        }
        return v;
    }

    // CodePoint yields at most 0x10FFFF, so four bytes suffice. For example, 0xE9 takes the
    // two-byte form C3 A9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // After a "\u": one character, a surrogate pair taken whole.
    unsigned CodePoint() {
        const unsigned first = Hex4();
        // A lone low surrogate is refused. A high one must be followed by an escaped low one.
        if (first >= 0xDC00 && first <= 0xDFFF) Broken();
        if (first < 0xD800 || first > 0xDBFF) return first;
        Expect('\\');
        Expect('u');
        const unsigned second = Hex4();
        if (second < 0xDC00 || second > 0xDFFF) Broken();
        // For example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // One UTF-8 character of two to four bytes, checked as the standard
    // wants it: no overlong forms, no surrogates, nothing above U+10FFFF.
    void CopyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(*p_);
        int more = 0;
        unsigned cp = 0, least = 0;
        // Leads C0, C1 and F5 or above fail here. least is the smallest code point that each
        // length may carry.
        if (lead >= 0xC2 && lead <= 0xDF) more = 1, cp = lead & 0x1Fu, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF) more = 2, cp = lead & 0x0Fu, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4) more = 3, cp = lead & 0x07u, least = 0x10000;
        else Broken();
        // more continuation bytes must follow the lead, so the distance from p_ to end_ must
        // exceed more.
        if (end_ - p_ <= more) Broken();
        for (int i = 1; i <= more; ++i) {
            const auto c = static_cast<unsigned char>(p_[i]);
            if ((c & 0xC0) != 0x80) Broken();
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // E0 80 80 builds cp 0, below least 0x800: an overlong form.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Broken();
        // Copied as the bytes stand, since they were just checked.
        out.append(p_, static_cast<std::size_t>(more + 1));
        p_ += more + 1;
    }

    // After the opening quote, up to and past the closing one.
    std::string String() {
        std::string out;
        while (true) {
            if (p_ == end_) Broken();
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return out;
            }
            // Raw control characters must be written as escapes.
            if (c < 0x20) Broken();
            if (c >= 0x80) {
                CopyUtf8(out);
                continue;
            }
            ++p_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (p_ == end_) Broken();
            // p_ is already past the backslash, and this step takes the escape letter too.
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': AppendUtf8(out, CodePoint()); break;
                default: Broken();
            }
        }
    }

    // Whole numbers as the JSON library keeps them: unsigned when not
    // negative, signed when negative, a real number when beyond 64 bits.
    Json Number() {
        const char* start = p_;
        // start keeps the sign, so from_chars reads it with the digits.
        const bool negative = At('-');
        if (negative) ++p_;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // fails on the 2.
        if (At('0')) {
            ++p_;
        } else {
            if (!AtDigit()) Broken();
            while (AtDigit()) ++p_;
        }
        bool whole = true;
        if (At('.')) {
            whole = false;
            ++p_;
            if (!AtDigit()) Broken();
            while (AtDigit()) ++p_;
        }
        if (At('e') || At('E')) {
            whole = false;
            ++p_;
            if (At('+') || At('-')) ++p_;
            if (!AtDigit()) Broken();
            while (AtDigit()) ++p_;
        }
        // from_chars fails on a whole number that does not fit 64 bits, such as
        // 18446744073709551616, and the code falls through to a double.
        if (whole) {
            if (negative) {
                std::int64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) return n;
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) return n;
            }
        }
        // Beyond what a double holds: an infinity, which the checks refuse.
        double d = 0;
        if (std::from_chars(start, p_, d).ec != std::errc())
            d = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return d;
    }

    const char* p_;
    const char* end_;
    // Counts values across the whole text, not per object.
    std::size_t values_ = 0;
    // The keys of the objects being read, outermost first.
    std::vector<std::string> path_;
};

}  // namespace

// A fresh Reader on each call, so every count starts at zero.
JsonReading ReadJson(const std::string& text) { return Reader(text).Read(); }

}  // namespace korval
