// A board value: one property of one board field, known by the name the
// rules give it (`PregaoCounter` is the text of Label17, `DebtPardonCount`
// its tag). The field stays what the window shows; the rules reach it only
// through these names.
#pragma once

#include <optional>
#include <string>

#include "core/field.h"
#include "core/money.h"
#include "core/parsed_text.h"

namespace korval {

// The property of a field that carries a value.
enum class Property { Text, Tag, BackColor, ForeColor, Enabled, Visible, Value, Picture, MousePointer };

class BoardValue {
public:
    BoardValue() = default;
    BoardValue(Field& field, Property property) : field_(&field), property_(property) {}

    // The text of a Text or Tag value.
    const std::string& Text() const { return property_ == Property::Tag ? field_->tag : field_->text; }
    void SetText(std::string text) const { (property_ == Property::Tag ? field_->tag : field_->text) = std::move(text); }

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
// every read parses the text back (once for each text) ---
inline Money ReadMoney(const BoardValue& v) { return v.parsed().AsMoney(v.Text()); }
inline double ReadReal(const BoardValue& v) { return v.parsed().AsReal(v.Text()); }
inline double ReadCount(const BoardValue& v) { return v.parsed().AsCount(v.Text()); }
// A cell that may hold a word: nothing then.
inline std::optional<Money> TryReadMoney(const BoardValue& v) { return v.parsed().TryAsMoney(v.Text()); }
inline std::optional<double> TryReadReal(const BoardValue& v) { return v.parsed().TryAsReal(v.Text()); }
inline void Write(BoardValue& v, Money m, TextForm form) {
    std::string text = FormatMoney(m, form);
    if (const auto back = ReadBack(m, form)) v.parsed().Learn(text, *back);
    v.SetText(std::move(text));
}
inline void WriteReal(BoardValue& v, double x, TextForm form) { v.SetText(FormatMoney(x, form)); }
// Whole counts (lots available, seconds left, the pregão number).
inline void WriteCount(BoardValue& v, double n) { v.SetText(FormatMoney(n, TextForm::PlainNumber)); }

}  // namespace korval
