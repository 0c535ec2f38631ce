/*
 * Holds each window's controls and declared fields, and carries events into their handlers. Add
 * creates controls that the form owns in the order they are added, and indexes them by name for
 * Find and operator[]. Declare adds typed fields whose names no control may share. SetText and
 * Fire run the handlers set with On and OnClick. The default, cancel and close lookups choose
 * among controls by their current visibility.
 */
#include "ui/form.h"

#include <stdexcept>

#include "ui/session.h"

namespace korval {

Form::Form(Session& s, std::string name) : session(s), g(s.game), name_(std::move(name)) {}

// A name already used by a declared field is refused with logic_error. Each control sits behind
// its own unique_ptr, so the returned reference stays valid as more controls are added.
Control& Form::Add(ControlKind kind, const std::string& name, int l, int t, int w, int h, const std::string& text) {
    if (FindField(name)) throw std::logic_error("control " + name + " on " + name_ + " has the name of a field");
    auto c = std::make_unique<Control>();
    c->name = name;
    c->kind = kind;
    c->left = l;
    c->top = t;
    c->width = w;
    c->height = h;
    c->own.text = text;
    // Labels, text boxes and drop-downs start white. A label then takes the form's back colour as
    // it is at the moment of the Add.
    if (kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::ComboBox) c->own.back = colors::White;
    if (kind == ControlKind::Label) c->own.back = f->back;
    if (kind == ControlKind::Timer) c->own.enabled = false;
    // emplace leaves an existing key alone, so a later duplicate is never indexed; Find's scan
    // also meets the earlier one first.
    byName_.emplace(name, c.get());  // the first of a name is the one found
    controls_.push_back(std::move(c));
    return *controls_.back();
}

Control* Form::Find(const std::string& name) {
    const auto it = byName_.find(name);
    // The map entry counts only while that control still carries the name. Otherwise every control
    // is scanned in order.
    if (it != byName_.end() && it->second->name == name) return it->second;
    // A control renamed since it was added is still found by its new name.
    for (auto& c : controls_)
        if (c->name == name) return c.get();
    return nullptr;
}

Control& Form::operator[](const std::string& name) {
    if (Control* c = Find(name)) return *c;
    throw std::logic_error("no control " + name + " on " + name_);
}

// Kinds are compared by variant index, so an int64 initial value with float bounds is rejected.
// The name must be free among both controls and fields.
NamedField& Form::Declare(const std::string& name, NamedField::Value initial, NamedField::Value least,
                          NamedField::Value most) {
    if (Find(name) || FindField(name)) throw std::logic_error("field " + name + " on " + name_ + " is taken");
    if (initial.index() != least.index() || initial.index() != most.index())
        throw std::logic_error("field " + name + " on " + name_ + " has a range of another kind");
    fields_.push_back(std::make_unique<NamedField>(NamedField{name, initial, least, most}));
    return *fields_.back();
}

NamedField* Form::FindField(const std::string& name) {
    for (auto& field : fields_)
        if (field->name == name) return field.get();
    return nullptr;
}

NamedField& Form::Named(const std::string& field) {
    if (NamedField* found = FindField(field)) return *found;
    throw std::logic_error("no field " + field + " on " + name_);
}

// A form may hold a second set of buttons on a panel that covers the first
// (the bank's contract): the buttons shown are the ones Enter and Escape press.
Control* Form::DefaultButton() {
    for (auto& c : controls_)
        if (c->isDefault && c->f->visible) return c.get();
    return nullptr;
}

Control* Form::CancelButton() {
    for (auto& c : controls_)
        if (c->isCancel && c->f->visible) return c.get();
    return nullptr;
}

// A named closeControl that matches no control gives null, just as having neither a closeControl
// nor a visible cancel button does.
Control* Form::CloseControl() {
    if (!closeControl.empty()) return Find(closeControl);
    return CancelButton();
}

// An unchanged text returns at once, so a handler that writes back the same text fires nothing
// further.
void Form::SetText(Control& c, const std::string& text) {
    if (c.f->text == text) return;
    c.f->text = text;
    // A handler that keeps rewriting its own text must not recurse forever.
    if (changeDepth_ >= 16) return;
    // The depth is restored on both the normal and the exception path, so a throwing handler does
    // not leave later changes silenced.
    ++changeDepth_;
    try {
        Fire(c, Event::Change);
    } catch (...) {
        --changeDepth_;
        throw;
    }
    --changeDepth_;
}

void Form::On(const std::string& control, Event e, Handler h) { (*this)[control].on[static_cast<std::size_t>(e)] = std::move(h); }

void Form::OnClick(const std::string& control, std::function<void()> h) {
    On(control, Event::Click, [h = std::move(h)](const EventArgs&) { h(); });
}

// When no board form is open, the offsets count from the screen's corner.
void Form::PlaceFromBoard(int down, int right) {
    if (Form* board = session.FindOpen("Form1")) {
        top = board->top + down;
        left = board->left + right;
    } else {
        top = down;
        left = right;
    }
}

// Example: a screen 9000 twips high, a form 3000 high and extraHeight 600 give top = (9000 - 3000
// - 600) / 2 = 2700.
void Form::CentreOnScreen(int extraHeight, int extraWidth) {
    top = (session.ScreenHeightTwips() - height - extraHeight) / 2;
    left = (session.ScreenWidthTwips() - width + extraWidth) / 2;
}

void Fire(Control& c, Event e, const EventArgs& args) {
    const auto& h = c.on[static_cast<std::size_t>(e)];
    if (h) h(args);
}

std::string CutToMaxLength(const std::string& text, int maxLength) {
    if (maxLength <= 0) return text;
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. Example:
        // "ação" with maxLength 2 counts 'a' and the lead byte of 'ç', then skips its continuation
        // byte. At the lead byte of 'ã' the count reaches 3, so the first three bytes, "aç", are
        // returned.
        if ((c & 0xC0) != 0x80 && ++chars > maxLength) return text.substr(0, i);
    }
    return text;
}

}  // namespace korval
