// A board value: one property of one board field, known by the name the
// rules give it (`PregaoCounter` is the text of Label17, `DebtPardonCount`
// its tag). The field stays what the window shows; the rules reach it only
// through these names.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/field.h"
#include "core/money.h"
#include "core/number_text.h"
#include "core/parsed_text.h"
#include "core/short_text.h"

namespace korval {

// The property of a field that carries a value.
enum class Property { Text, Tag, BackColor, ForeColor, Enabled, Visible, Value, Picture, MousePointer };

class BoardValue {
public:
    BoardValue() = default;
    BoardValue(Field& field, Property property) : field_(&field), property_(property) {}

    // The text of a Text or Tag value.
    const std::string& Text() const { return property_ == Property::Tag ? field_->tag : field_->text; }
    // Written over the text in place when it is no longer than before (most
    // numbers keep their length from one pregão to the next): a number
    // written often allocates nothing and calls nothing.
    void SetText(std::string_view text) const {
        std::string& t = property_ == Property::Tag ? field_->tag : field_->text;
        const std::size_t n = text.size();
        if (n <= kShortText && n <= t.size()) {
            // Read before the length changes: the text may be this one's own.
            const ShortWords words(text.data(), n);
            t.erase(n);
            words.StoreTo(t.data());
            return;
        }
        t.assign(text.data(), n);  // a longer text: the library's copy, in the room the text has when it fits
    }

    // The parts one after another, put together in the text's own room: a
    // text made anew every pregão allocates nothing once it has room. No part
    // may lie in this text.
    void SetTextOf(std::initializer_list<std::string_view> parts) const {
        std::string& t = property_ == Property::Tag ? field_->tag : field_->text;
        t.clear();
        for (const std::string_view part : parts) t.append(part);
    }

    // The other value's text, with what it is known to read as.
    void CopyText(const BoardValue& from) {
        SetText(from.Text());
        parsed_ = from.parsed_;
    }

    Field& field() const { return *field_; }
    Property property() const { return property_; }
    // What its text last read as.
    const ParsedText& parsed() const { return parsed_; }

private:
    Field* field_ = nullptr;
    Property property_ = Property::Text;
    ParsedText parsed_;
};

// --- reading and writing board values: every write formats (and so rounds),
// every read parses the text back (once for each text; a write tells its cell
// what its text reads as wherever it knows) ---
inline Money ReadMoney(const BoardValue& v) { return v.parsed().AsMoney(v.Text()); }
inline double ReadReal(const BoardValue& v) { return v.parsed().AsReal(v.Text()); }
inline double ReadCount(const BoardValue& v) { return v.parsed().AsCount(v.Text()); }
// A cell that may hold a word: nothing then.
inline std::optional<Money> TryReadMoney(const BoardValue& v) { return v.parsed().TryAsMoney(v.Text()); }
inline std::optional<double> TryReadReal(const BoardValue& v) { return v.parsed().TryAsReal(v.Text()); }
// A FUNCAP share as the fund reads it: the real before its last character.
inline double ReadShare(const BoardValue& v) { return v.parsed().AsShare(v.Text()); }
// A rate shown as "4,39%", in percent (TryParsePercent).
inline std::optional<Money> TryReadPercent(const BoardValue& v) { return v.parsed().TryAsPercent(v.Text()); }
inline void Write(BoardValue& v, const NumberText& text) {
    v.parsed().Learn(text);
    v.SetText(text.Text());
}
inline void Write(BoardValue& v, Money m, TextForm form) { Write(v, FormatNumber(m, form)); }
inline void WriteReal(BoardValue& v, double x, TextForm form) { Write(v, FormatNumber(x, form)); }
// Whole counts (lots available, seconds left, the pregão number).
inline void WriteCount(BoardValue& v, double n) { Write(v, FormatNumber(n, TextForm::PlainNumber)); }

}  // namespace korval
